#pragma once

#include "engine/scene/Technique.h"

#include <string>
#include <vector>

namespace quor::common {

/// The two particle programs and their 60 techniques. Particles are written once, at birth; these
/// programs compute everything else from the birth values, the channel clock and the channel's
/// constants (FastParticleShader fills them). The camera-facing program draws squares that face
/// the camera; the axis program draws squares with an orientation in the channel's space.
///
/// A technique name is "normal" or "dual" (with a mask), then "_nomip", then the mode ("", "_uv",
/// "_uv_3d", "_uv_3d_2", "_uv_3d_3"), then the format ("", "_dxt5", "_dxt1"). Mip use and format
/// are texture state in GL, so techniques that differ only in them share one GL program.
class ParticlePrograms {
public:
    /// How many techniques there are, and the index steps of each part of a name.
    static constexpr int TechniqueCount = 60;
    static constexpr int MaskStep = 1;
    static constexpr int NoMipStep = 2;
    static constexpr int ModeStep = 4;
    static constexpr int FormatStep = 20;

    enum class Mode { Plain, UvAnimated, AxisFixed, AxisVelocity, AxisTumble };
    enum class Format { Uncompressed, Dxt5, Dxt1 };

    static const scene::ProgramSource& cameraFacing();
    static const scene::ProgramSource& axis();

    /// The name at an index 0..59 (std::out_of_range otherwise).
    static const std::string& nameAt(int index);
    /// The index of a combination of the name's parts.
    static int indexOf(bool mask, bool noMip, Mode mode, Format format);
    /// Every technique, in index order, with the program, switches, constants and textures it uses.
    static std::vector<scene::TechniqueRecipe> techniques();
};

} // namespace quor::common
