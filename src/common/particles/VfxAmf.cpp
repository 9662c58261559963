/*
 * Reads an effect from AMF3 bytes. The decoded root becomes a file record holding the placement
 * and a still untyped channel list; each item of that list is filled into a channel record, whose
 * particle record is initialised, checked and passed to addChannel. The placement is copied to the
 * effect last. readAMF registers the class aliases itself before decoding, so its callers need no
 * earlier call.
 */
#include "common/particles/FastEmitter.h"
#include "common/particles/ParticleInteractivePart.h"
#include "common/particles/Vfx.h"
#include "core/logging/Log.h"
#include "engine/serial/Amf3.h"
#include "engine/serial/ClassRegistry.h"
#include "engine/serial/Errors.h"

#include <stdexcept>

namespace quor::common {

namespace {

// The classes of an effect's AMF3 object graph, read by member name.

class VfxFileRecord : public serial::Reflected {
public:
    double posx = 0;
    double posy = 0;
    double posz = 0;
    double yaw = 0;
    double pitch = 0;
    double roll = 0;

    QUOR_FIELDS(VfxFileRecord, (), (posx, posy, posz, yaw, pitch, roll))

    static void describeFields(serial::FieldTableBuilder<VfxFileRecord>& fields)
    {
        // Bound through a getter and a setter because the name in the data differs from the
        // private member's. The list stays a plain Value here, which lets channelItems accept more
        // than one form.
        fields.property("_fastEmitterList", &VfxFileRecord::channels, &VfxFileRecord::setChannels);
    }
    serial::Value channels() const { return _channels; }
    void setChannels(const serial::Value& channels) { _channels = channels; }

private:
    serial::Value _channels;
};

/// The typed vector of channels; it has no members of its own.
class FastEmitterListRecord : public serial::Reflected {
public:
    QUOR_FIELDS(FastEmitterListRecord, (), ())
};

/// One channel: its record and its name. The members every node of the 3D engine carried in the
/// authoring tool are read and have no effect on particles.
class FastEmitterFileRecord : public serial::Reflected {
public:
    std::shared_ptr<ParticleInteractivePart> pIP;
    std::optional<std::string> name;
    serial::Value components;
    serial::Value animationEnabled;
    serial::Value blendValue;
    serial::Value lastBlendFrame;
    serial::Value animationMode;

    QUOR_FIELDS(
        FastEmitterFileRecord, (), (pIP, name, components, animationEnabled, blendValue, lastBlendFrame, animationMode))
};

// Accepts a typed vector or a plain array. Null or undefined counts as an effect without channels,
// while any other value is refused with its text in the message.
const serial::Array& channelItems(const serial::Value& list)
{
    static const serial::Array none;
    if (const auto* vector = list.getIf<std::shared_ptr<serial::TypedVector>>(); vector && *vector) {
        return (*vector)->items;
    }
    if (list.isArray()) {
        return list.asArray();
    }
    if (!list.isNullish()) {
        throw std::runtime_error("Vfx: the channel list is " + list.toText());
    }
    return none;
}

FastEmitterFileRecord channelOf(const serial::Value& item)
{
    if (!item.isObject()) {
        throw std::runtime_error("Vfx: a channel is " + item.toText() + ", not an object");
    }
    FastEmitterFileRecord channel;
    serial::FieldTable::of<FastEmitterFileRecord>().fill(channel, item.asObject());
    if (!channel.pIP) {
        // A channel without a record gets a default one, which then passes through the same
        // initialisation and check as a record that was read.
        channel.pIP = std::make_shared<ParticleInteractivePart>();
    }
    return channel;
}

} // namespace

void Vfx::registerAliases()
{
    // The initialiser of a local static runs once, on the first call, so repeated calls do not add
    // the aliases again.
    static const bool registered = [] {
        serial::ClassRegistry::addAlias<VfxFileRecord>("quor.Vfx");
        serial::ClassRegistry::addAlias<FastEmitterListRecord>("quor.V.FastEmitter");
        serial::ClassRegistry::addAlias<FastEmitterFileRecord>("quor.FastEmitter");
        serial::ClassRegistry::addAlias<ParticleInteractivePart>("quor.PiP");
        return true;
    }();
    // Marks the variable as used; it exists just for its initialiser.
    static_cast<void>(registered);
}

std::shared_ptr<Vfx> Vfx::readAMF(std::shared_ptr<const core::Bytes> bytes)
{
    registerAliases();
    if (!bytes) {
        throw std::runtime_error("Vfx: no bytes");
    }
    std::size_t position = 0;
    const auto root = serial::Amf3::decodeAt(*bytes, position);
    const auto file = std::dynamic_pointer_cast<VfxFileRecord>(serial::ClassRegistry::makeRecord(root));
    if (!file) {
        throw std::runtime_error("Vfx: the bytes do not hold an effect");
    }
    auto effect = create<Vfx>();
    // From here on an effect exists, so a failure has to dispose it along with the channels added
    // so far. The exceptions above have nothing to release.
    try {
        for (const auto& item : channelItems(file->channels())) {
            auto channel = channelOf(item);
            // Initialise first, then ask for problems, in the same order as recordFor. Unlike
            // there, the record is not put into the shared cache.
            channel.pIP->initialize();
            if (auto problem = channel.pIP->problem(); !problem.empty()) {
                throw std::runtime_error("channel [" + channel.name.value_or("") + "]: " + problem);
            }
            effect->addChannel(channel.name, channel.pIP);
        }
    } catch (const std::exception& error) {
        effect->dispose();
        core::Log::error("Vfx refused: ", error.what());
        throw std::runtime_error(std::string("Vfx refused: ") + error.what());
    }
    // Moved only now, because decoding reads through this pointer.
    effect->jsonObject = core::CacheContent::bytes(std::move(bytes));
    effect->posx = file->posx;
    effect->posy = file->posy;
    effect->posz = file->posz;
    effect->yaw = file->yaw;
    effect->pitch = file->pitch;
    effect->roll = file->roll;
    // Reads the six values from the effect, so it must follow their assignment.
    effect->initializePivotParentPosition();
    return effect;
}

} // namespace quor::common
