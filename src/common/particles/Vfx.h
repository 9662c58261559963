#pragma once

#include "core/platform/CacheContent.h"
#include "engine/runtime/Object.h"
#include "engine/serial/Value.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::scene {
class Node;
class Scene;
} // namespace quor::scene

namespace quor::common {

class FastEmitter;
class ParticleInteractivePart;

/// A particle effect: a named set of emitter channels under one container node that carries the
/// effect's position and rotation, built from an effect file (a JSON object or AMF3 bytes).
/// Building attaches nothing; setParent() hangs it under the scene (which then updates and draws
/// its channels) or under a node of the interface path, where render() updates and draws them.
/// Channels built from JSON share their records by effect name and channel name for the whole run
/// (an effect object without "name" shares the records of the name ""); AMF3 reads make new ones.
class Vfx : public Object {
public:
    using ChannelRecords = std::map<std::string, std::shared_ptr<ParticleInteractivePart>>;

    double posx = 0;
    double posy = 0;
    double posz = 0;
    /// Euler angles in radians about X, Y and Z.
    double yaw = 0;
    double pitch = 0;
    double roll = 0;
    /// What the effect was built from (the JSON object or the AMF3 bytes), for further copies.
    core::CacheContent jsonObject;

    /// With onlyChannel, only the channel of that name is built. Throws std::runtime_error for a
    /// value that is not an object, a channel that is not an object or a record with a problem
    /// (the message names it); no effect is made then and no refused record is cached.
    static std::shared_ptr<Vfx> createVFXFromJsonObject(
        const serial::Value& json, std::optional<std::string> onlyChannel = std::nullopt);
    /// Throws std::runtime_error (serial::ParseError for bytes that are not AMF3) for bytes that
    /// hold no effect or a record with a problem.
    static std::shared_ptr<Vfx> readAMF(std::shared_ptr<const core::Bytes> bytes);
    /// Registers the effect file's four AMF3 class aliases (once; later calls do nothing).
    static void registerAliases();

    /// The scene every effect draws through; null before the GPU context exists.
    static scene::Scene* sScene();
    static void setScene(std::shared_ptr<scene::Scene> scene);
    /// The record cache: effect name, then channel name. Never emptied.
    static const std::map<std::string, ChannelRecords>& pipDictionary();

    Vfx();
    ~Vfx() override;

    void play();
    /// Stops updates on the interface path only; under the scene nothing changes.
    void stop();
    void pause(bool paused);
    /// Soft: no more bursts, each channel leaves once its particles are gone. Hard: the channels
    /// and the container are detached at once.
    void kill(bool softKill = true);
    void restart();
    bool playing() const { return _playing; }

    /// Hangs the container under node and the channels under the container; null detaches them.
    void setParent(const std::shared_ptr<scene::Node>& node);
    std::shared_ptr<scene::Node> parent() const;
    const std::vector<std::shared_ptr<FastEmitter>>& emitters() const { return _fastEmitterList; }
    const std::shared_ptr<scene::Node>& getPivotContainer() const { return _container; }
    /// Takes posx ... roll from the object's keys of those names (absent: 0) and places the container.
    void setVFXProperties(const serial::Value& json);
    void initializePivotParentPosition();

    /// One update (while playing) and draw of every channel, through the scene, on the interface path.
    void render();
    /// Whether a channel still has something to show or start (see FastEmitter::isLive).
    bool hasLiveChannel() const;

protected:
    void onDispose() override;

private:
    void addChannel(const std::optional<std::string>& name, std::shared_ptr<ParticleInteractivePart> record);
    static std::shared_ptr<ParticleInteractivePart> recordFor(
        ChannelRecords& records, const std::string& channel, const serial::Value& fields);

    std::vector<std::shared_ptr<FastEmitter>> _fastEmitterList;
    std::shared_ptr<scene::Node> _container;
    bool _playing = true;
};

} // namespace quor::common
