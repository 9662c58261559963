#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace quor::scene {
class Filter;
class Texture3D;
} // namespace quor::scene

namespace quor::common {

class ParticleInteractivePart;

/// The per-channel particle program: it picks one of the 60 techniques of the two particle
/// programs for its textures and record, binds the texture (and mask), and fills the program's
/// constants from the record; each update it refreshes the clock and the scale.
class FastParticleShader {
public:
    /// Throws std::invalid_argument without a texture, and std::runtime_error("not supported") when
    /// the mask's format differs from the texture's. A negative rotationAxis draws camera-facing
    /// squares, as channels draw such records.
    FastParticleShader(std::shared_ptr<scene::Texture3D> texture, std::shared_ptr<scene::Texture3D> mask,
        const ParticleInteractivePart& record, bool authoringMode, double creationTimeMs);

    /// Binds the textures given (null leaves a slot as it was) and writes every constant from the
    /// record; the texture scale stays the one found at construction.
    void init(const std::shared_ptr<scene::Texture3D>& texture, const std::shared_ptr<scene::Texture3D>& mask,
        const ParticleInteractivePart& record, double creationTimeMs);
    /// The clock t (channel seconds) and the live scale.
    void updateLiveParams(double time, double scale);

    /// The technique's name, one of the 60.
    const std::string& techniqueName() const;
    /// The technique's index 0..59 in the order of the names.
    int techniqueIndex() const { return _index; }
    double su() const { return _su; }
    double sv() const { return _sv; }
    /// The program object the channel's material draws with.
    const std::shared_ptr<scene::Filter>& m_filter() const { return _filter; }

    /// The 60 names, in index order.
    static const std::string& techniqueNameAt(int index);
    /// Registers the two particle programs and their 60 techniques with the scene's program
    /// library (once; later calls do nothing).
    static void registerTechniques();

private:
    void writeMotion(const ParticleInteractivePart& record);
    void writeLook(const ParticleInteractivePart& record);
    void writeFrames(const ParticleInteractivePart& record);
    void writeOrientation(const ParticleInteractivePart& record);

    std::shared_ptr<scene::Filter> _filter;
    int _index = 0;
    double _su = 1;
    double _sv = 1;
};

} // namespace quor::common
