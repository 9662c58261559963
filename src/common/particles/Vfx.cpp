/*
 * Builds effects from JSON and passes playback, attachment and drawing on to their channels.
 * createVFXFromJsonObject fetches a record for each wanted channel from a process-wide cache, has
 * addChannel make an emitter from it and then places the container. The scene that render lends to
 * the channels sits beside that cache in one static object, so setScene acts on all effects at
 * once. Disposal empties the channel list and drops the container, which is why several methods
 * test the container first.
 */
#include "common/particles/Vfx.h"

#include "common/particles/FastEmitter.h"
#include "common/particles/FastParticleShader.h"
#include "common/particles/ParticleInteractivePart.h"
#include "core/logging/Log.h"
#include "engine/display/Engine2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Technique.h"

#include <stdexcept>

namespace quor::common {

namespace {

struct Statics {
    std::shared_ptr<scene::Scene> scene;
    // Subscription to the held scene's context event. setScene ends it before taking another
    // scene, so that a replaced scene no longer triggers warming.
    Connection contextCreated;
    std::map<std::string, Vfx::ChannelRecords> records;
};

Statics& statics()
{
    static Statics made;
    return made;
}

// Reads an absent or null key as 0.
double numberOf(const serial::Value& json, const std::string& key)
{
    const auto value = json.get(key);
    return value.isNullish() ? 0 : value.toNumber();
}

} // namespace

scene::Scene* Vfx::sScene()
{
    return statics().scene.get();
}

void Vfx::setScene(std::shared_ptr<scene::Scene> scene)
{
    auto& held = statics();
    held.contextCreated.disconnect();
    held.scene = std::move(scene);
    // Null is allowed: it drops the held scene and leaves nothing subscribed.
    if (!held.scene) {
        return;
    }
    // The particle programs are compiled while the game starts (and again in a new GPU context),
    // one a frame, rather than when an effect first shows in the middle of play.
    FastParticleShader::registerTechniques();
    const auto warm = [] {
        if (const auto engine = display::Engine2D::current()) {
            scene::ProgramLibrary::warm(engine->jobs());
        }
    };
    // Called once directly, for a context that may already exist; the subscription covers later
    // ones. Without a current engine the call does nothing.
    warm();
    held.contextCreated = held.scene->onContextCreated.add(warm);
}

const std::map<std::string, Vfx::ChannelRecords>& Vfx::pipDictionary()
{
    return statics().records;
}

Vfx::Vfx() : _container(std::make_shared<scene::Node>())
{
}

Vfx::~Vfx() = default;

// The first record accepted under a channel name wins. If two effect files named "fire" both have
// a channel "smoke", the second gets the first one's record and its own fields are not read. A new
// record is stored only after it has been initialised and reports no problem.
std::shared_ptr<ParticleInteractivePart> Vfx::recordFor(
    ChannelRecords& records, const std::string& channel, const serial::Value& fields)
{
    if (auto found = records.find(channel); found != records.end()) {
        return found->second;
    }
    auto record = std::make_shared<ParticleInteractivePart>();
    record->assignFromJson(fields);
    record->initialize();
    if (auto problem = record->problem(); !problem.empty()) {
        throw std::runtime_error("channel [" + channel + "]: " + problem);
    }
    records.emplace(channel, record);
    return record;
}

std::shared_ptr<Vfx> Vfx::createVFXFromJsonObject(const serial::Value& json, std::optional<std::string> onlyChannel)
{
    if (!json.isObject()) {
        throw std::runtime_error("Vfx: an effect file holds " + json.toText() + ", not an object");
    }
    auto effect = create<Vfx>();
    effect->jsonObject = core::CacheContent::value(json);
    const auto name = json.get("name");
    const std::string effectName = name.isNullish() ? std::string() : name.toText();
    // This makes the effect's entry even if the build fails later, and records accepted before the
    // failing channel stay cached.
    auto& records = statics().records[effectName];
    const auto channels = json.get("channels");
    try {
        // A missing channel list, or one that is not an object, gives an effect without channels
        // rather than an error. The same happens when onlyChannel matches no key.
        if (channels.isObject()) {
            for (const auto& [key, fields] : channels.asObject().members) {
                if (onlyChannel && *onlyChannel != key) {
                    continue;
                }
                effect->addChannel(key, recordFor(records, key, fields));
            }
        }
    } catch (const std::exception& error) {
        effect->dispose();
        core::Log::error("Vfx [", effectName, "] refused: ", error.what());
        throw std::runtime_error("Vfx [" + effectName + "] refused: " + error.what());
    }
    effect->setVFXProperties(json);
    return effect;
}

void Vfx::addChannel(const std::optional<std::string>& name, std::shared_ptr<ParticleInteractivePart> record)
{
    auto channel = std::make_shared<FastEmitter>();
    channel->name = name;
    // Listed first, so that a channel whose initialisation throws is released with the effect.
    _fastEmitterList.push_back(channel);
    channel->initPIP(std::move(record));
}

void Vfx::setVFXProperties(const serial::Value& json)
{
    posx = numberOf(json, "posx");
    posy = numberOf(json, "posy");
    posz = numberOf(json, "posz");
    yaw = numberOf(json, "yaw");
    pitch = numberOf(json, "pitch");
    roll = numberOf(json, "roll");
    initializePivotParentPosition();
}

// A group of three zeros is skipped and leaves the node's current value alone. With yaw 0.5 and
// posx 10, the rotation branch puts the container at the origin and turns it, then the position
// branch moves it to (10, 0, 0); the position must therefore come second.
void Vfx::initializePivotParentPosition()
{
    if (yaw != 0 || pitch != 0 || roll != 0) {
        _container->setPosition(scene::Vec3(0.0));
        _container->setRotation({yaw, pitch, roll});
    }
    if (posx != 0 || posy != 0 || posz != 0) {
        _container->setPosition({posx, posy, posz});
    }
}

void Vfx::play()
{
    _playing = true;
    for (const auto& channel : _fastEmitterList) {
        // Pause and soft kill share this one field, so play lifts either of them.
        channel->pauseParticleBurst = FastEmitter::PAUSE_OFF;
    }
}

void Vfx::stop()
{
    _playing = false;
}

void Vfx::pause(bool paused)
{
    for (const auto& channel : _fastEmitterList) {
        channel->pauseParticleBurst = paused ? FastEmitter::PAUSE_ON : FastEmitter::PAUSE_OFF;
    }
}

void Vfx::kill(bool softKill)
{
    if (softKill) {
        for (const auto& channel : _fastEmitterList) {
            channel->pauseParticleBurst = FastEmitter::PAUSE_ON_SOFTKILL;
        }
        return;
    }
    // The channels are detached but stay in the list, so a later setParent can attach them again.
    for (const auto& channel : _fastEmitterList) {
        channel->setParent(nullptr);
    }
    if (_container) {
        _container->setParent(nullptr);
    }
}

void Vfx::restart()
{
    for (const auto& channel : _fastEmitterList) {
        channel->restart();
    }
}

void Vfx::setParent(const std::shared_ptr<scene::Node>& node)
{
    if (!_container) {
        return;
    }
    if (!node) {
        _container->setParent(nullptr);
        for (const auto& channel : _fastEmitterList) {
            channel->setParent(nullptr);
        }
        return;
    }
    // The channels hang under the container, not under node directly, so the effect's position and
    // rotation reach them.
    _container->setParent(node);
    for (const auto& channel : _fastEmitterList) {
        channel->setParent(_container);
    }
}

std::shared_ptr<scene::Node> Vfx::parent() const
{
    return _container ? _container->parent() : nullptr;
}

void Vfx::render()
{
    auto* scene = sScene();
    for (const auto& channel : _fastEmitterList) {
        // A stopped effect is still drawn in its last state; just the step forward is left out.
        if (_playing) {
            channel->update(1);
        }
        // The scene is lent to the channel for this one draw and taken back right after it.
        channel->setContext(scene);
        channel->draw();
        channel->setContext(nullptr);
    }
}

bool Vfx::hasLiveChannel() const
{
    for (const auto& channel : _fastEmitterList) {
        if (channel->isLive()) {
            return true;
        }
    }
    return false;
}

void Vfx::onDispose()
{
    for (const auto& channel : _fastEmitterList) {
        channel->setParent(nullptr);
        channel->dispose();
    }
    _fastEmitterList.clear();
    if (_container) {
        _container->dispose();
        _container.reset();
    }
}

} // namespace quor::common
