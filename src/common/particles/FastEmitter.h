#pragma once

#include "common/particles/FastParticleData.h"
#include "common/particles/ParticleFlags.h"
#include "common/particles/VertexArrayPool.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor {
class Sound;
class SoundChannel;
} // namespace quor
namespace quor::scene {
class ParticleMaterial;
class Scene;
class Surface;
class Texture3D;
} // namespace quor::scene

namespace quor::common {

class AbstractAssetItem;
class FastParticleShader;
class ParticleInteractivePart;

/// One channel of a particle effect: a ring of particle slots whose birth values are written on
/// the CPU when particles are born and whose motion the particle program computes from the
/// channel time, so that a frame without births sends nothing to the GPU and the whole live ring
/// is one draw call. The channel's record may be shared with channels of other effects.
/// Make it with std::make_shared, set name, then initPIP(); its texture, mask and sound arrive
/// through the asset manager (at once when they are loaded). It is drawn by the scene it hangs
/// under, or, on the interface path, by whoever gives it a scene with setContext() around draw().
class FastEmitter : public scene::Node, public ParticleFlags {
public:
    static constexpr int MAXPARTICLES = 2000;
    static constexpr double DRAG_E = 2.71828;
    static constexpr double DRAG_B = 0.329752981;
    static constexpr double DRAG_C = -0.035761128;
    static constexpr double DRAG_BOO3 = DRAG_B / 3;
    static constexpr double DRAG_COO4 = DRAG_C / 4;
    static constexpr int PAUSE_OFF = 0;
    static constexpr int PAUSE_ON = 1;
    static constexpr int PAUSE_ON_SOFTKILL = 2;
    static constexpr int DrawLayer = 30;
    static constexpr int SlotStep = 16;
    static constexpr int FloatsPerParticle = FastParticleData::FloatsPerParticle;
    static constexpr int FloatsPerVertex = FastParticleData::FloatsPerVertex;

    FastEmitter();
    ~FastEmitter() override;

    /// The channel name; die-burst targets name their source by it.
    std::optional<std::string> name;
    /// PAUSE_OFF, PAUSE_ON or PAUSE_ON_SOFTKILL, written by the effect.
    int pauseParticleBurst = PAUSE_OFF;

    const std::shared_ptr<ParticleInteractivePart>& pIP() const { return _pIP; }
    /// (Re)initialises the channel from a record and requests its files. Throws
    /// std::runtime_error for a null record or one whose problem() is not empty.
    void initPIP(std::shared_ptr<ParticleInteractivePart> record);
    void restart();

    /// The capacity the record asks for, 0 to MAXPARTICLES; may lower the record's systemPool.
    int optimizeMaxParticles();
    /// Takes a vertex array large enough for the capacity, from the pool when one fits.
    void initVertexBuffer();
    /// Gives the vertex array back to the pool and drops the GPU buffers.
    void clearVertexBuffer();

    void loadParticleTextureAndSound(const std::optional<std::string>& texture,
        const std::optional<std::string>& mask = std::nullopt, const std::optional<std::string>& sound = std::nullopt);
    /// Sets depth and blend state and makes the particle program; without a texture, nothing.
    void buildMaterial(const std::shared_ptr<scene::Texture3D>& texture, const std::shared_ptr<scene::Texture3D>& mask);
    /// Makes and fills the GPU buffers; true when the channel can be drawn.
    bool upload(scene::Scene* scene);
    /// A new surface and program over the same CPU array, after the GPU context was made anew.
    void updateVertexAndIndexBufferForNewGeneration(scene::Scene& scene);
    /// The scene that draws the channel while it is not under one (null clears it).
    void setContext(scene::Scene* scene) { _context = scene; }

    bool updatable() const override { return true; }
    bool drawable() const override { return true; }
    int drawLayer() const override { return DrawLayer; }
    bool wantsFrames() const override { return isLive(); }
    /// Channels are never culled.
    bool inView() const { return true; }
    void update(int ticks) override;
    void draw(scene::Scene& scene) override;
    /// Draws through the scene given by setContext(), else the one it is under.
    void draw();

    /// What a draw sends for a ring of capacity slots holding the particles of counts started to
    /// emited - 1: the live slots in order, or every slot when the live range wraps past the end.
    struct DrawRange {
        int firstIndex = 0;
        int triangles = 0;
        bool operator==(const DrawRange&) const = default;
    };
    static DrawRange drawRange(std::int64_t started, std::int64_t emited, int capacity);

    /// The motion of the particle whose first vertex starts at float i0 of v, at age t.
    void getParticlePosition(
        const std::vector<float>& v, std::size_t i0, double t, scene::Vec3& pos, scene::Vec3& vel) const;
    bool allChannelsReady() const;
    /// Gives every channel among node's direct children the pause mode.
    static void setPauseParticleBurst(const scene::Node& node, int mode);

    void updateBurst();
    double getBurstPeriod() const;
    /// A die-burst into this channel at pos with velocity vel.
    void burstParticles(const scene::Vec3& pos, const scene::Vec3& vel);
    void initializeBurstOnChannelDie();
    /// Births of nbParticles particles (at most the free slots) born at t0 channel seconds.
    void addBurst(int nbParticles, double t0);
    void computeDispersionPositionAndVelocity(FastParticleData& particleData, double p, double dP);

    void dispose() override;

    /// Whether the channel still has something to show or to start: false once it has ended, is
    /// hidden for good, has no capacity, or waits with nothing live (paused, soft-killed, past its
    /// last burst). Its effect's display stops asking for frames when no channel is live.
    bool isLive() const;

    int m_maxParticles() const { return _maxParticles; }
    /// Particles born and retired since the latest (re)start; slot = count mod capacity.
    std::int64_t emitedCount() const { return _emited; }
    std::int64_t startedCount() const { return _started; }
    int liveCount() const { return static_cast<int>(_emited - _started); }
    double m_startTime() const { return _startTime; }
    double m_currentTime() const { return _currentTime; }
    double m_timeToNextBurst() const { return _timeToNextBurst; }
    double m_LastDispersion() const { return _lastDispersion; }
    double m_BurstParticleCountRemainder() const { return _burstParticleCountRemainder; }
    double m_lastDt() const { return _lastDt; }
    bool m_drawDone() const { return _drawDone; }
    bool visible() const { return _visible; }
    /// (runtime clock - creation time) x 0.001 x the record's timeScale.
    double channelTime() const;
    const std::vector<float>* vertices() const { return _vertices.get(); }
    FastParticleShader* shader() const { return _shader.get(); }
    const std::shared_ptr<scene::Texture3D>& texture() const { return _texture; }
    const std::shared_ptr<scene::Texture3D>& mask() const { return _mask; }
    const std::shared_ptr<scene::Surface>& surface() const { return _surface; }
    const std::shared_ptr<SoundChannel>& soundChannel() const { return _soundChannel; }
    std::size_t dieBurstTargetCount() const { return m_DieBurstChannels.size(); }
    std::int32_t generationInitId() const { return _generationInitId; }
    /// Draw calls this channel has made, for diagnostics.
    int drawCalls() const { return _drawCalls; }

protected:
    void onRemovedFromScene(scene::Scene& scene) override;

private:
    void drawWith(scene::Scene* scene);
    bool siblingsHavePrograms() const;
    /// The channel's local transform from its offset, turn and scale.
    void placeChannel();
    void retireParticles();
    void collideWithGround(double deadline, std::int64_t last);
    void dieBurstAt(const scene::Vec3& pos, const scene::Vec3& vel);
    void newStartValues(double p, double dp, double t0, const scene::Mat4& fromClip);
    void orientToDirection(const scene::Mat4& fromClip);
    void playBurstSound();
    void textureArrived(const std::shared_ptr<scene::Texture3D>& texture);
    void maskArrived(const std::shared_ptr<scene::Texture3D>& mask);
    void soundArrived(std::shared_ptr<Sound> sound);
    void stopSound(bool drop);
    void listenForContext(scene::Scene& scene);
    void contextCreated();
    void newSurface();
    void markUnusedSlots();
    void growVertexArray(int slots);
    bool makeBuffers(scene::Scene& scene);
    scene::Scene* cameraScene() const;
    scene::Vec3 globalOrigin() const;
    double birthTime(std::int64_t count) const;
    std::size_t slotOffset(std::int64_t count) const;
    float* slotAt(std::int64_t count);
    bool has(std::uint32_t flag) const;
    bool has2(std::uint32_t flag) const;

    std::shared_ptr<ParticleInteractivePart> _pIP;
    int _maxParticles = 0;
    // Counts of 64 bits: a busy channel could pass 2^31 births in a long session.
    std::int64_t _emited = 0;
    std::int64_t _started = 0;
    double m_CreationTime = 0;
    double _currentTime = 0;
    double _startTime = -1;
    double _timeToNextBurst = 0;
    double _burstParticleCountRemainder = 0;
    double _lastDt = 0;
    double m_yaw = 0;
    double m_pitch = 0;
    double m_roll = 0;
    double m_scale = 1;
    double m_scaleRate = 0;
    double m_currRadius = 0;
    double m_currRadiusSpeed = 0;
    double m_oneOverDrag = 1;
    double _lastDispersion = 0;
    double m_OODispersionInc = 0;
    double m_OODispersionIncRange = 0;
    scene::Vec3 _particleOffset{0.0};
    scene::Vec3 _particleVelAdd{0.0};
    scene::Vec3 m_previousPos{0.0};
    double _lastAngle = 0;
    double _lastSpin = 0;
    bool _visible = false;
    bool _drawDone = false;
    bool m_vertexBufferUploaded = false;
    bool _uploaded = false;
    std::size_t _uploadedLength = 0;
    std::int32_t _generationInitId = 0;
    std::int32_t _generationRestartId = 0;
    std::uint64_t _uploadGeneration = 0;
    bool m_is3d = false;
    int _drawCalls = 0;

    std::shared_ptr<scene::Texture3D> _texture;
    std::shared_ptr<scene::Texture3D> _mask;
    std::unique_ptr<FastParticleShader> _shader;
    std::shared_ptr<Sound> _sound;
    std::shared_ptr<SoundChannel> _soundChannel;
    std::shared_ptr<AbstractAssetItem> _textureItem;
    std::shared_ptr<AbstractAssetItem> _maskItem;
    std::shared_ptr<AbstractAssetItem> _soundItem;
    FastParticleData _particle;
    std::shared_ptr<scene::Surface> _surface;
    VertexArrayPool::Array _vertices;
    std::vector<std::weak_ptr<FastEmitter>> m_DieBurstChannels;

    scene::Scene* _context = nullptr;
    std::weak_ptr<scene::Node> _uploadScene;
    Connection _contextListener;
};

} // namespace quor::common
