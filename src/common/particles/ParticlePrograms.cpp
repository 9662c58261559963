/*
 * Builds the table of particle techniques by decoding each index into mask, mip use, mode and
 * format, and gives every entry one of two shared shader sources. Names, recipes and indexOf()
 * rest on the same index arithmetic, so the step constants, the enum orders and the tables here
 * must change together. Names and sources are function statics built on first use, which keeps the
 * source pointers in the recipes valid after techniques() returns.
 */
#include "common/particles/ParticlePrograms.h"

#include "common/particles/ParticleShaderSources.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace quor::common {

namespace {

struct ModePart {
    ParticlePrograms::Mode mode;
    std::string_view suffix;
    /// The axis variant's switch, or empty for the camera-facing program.
    std::string_view axisSwitch;
};

// Rows are looked up by the mode's number, so they must keep the order of the Mode enum. A
// non-empty switch also selects the axis program; AXIS_TUMBLE needs one for that, though the
// shader reaches its variant through a plain #else.
constexpr std::array<ModePart, 5> Modes{{
    {ParticlePrograms::Mode::Plain, "", ""},
    {ParticlePrograms::Mode::UvAnimated, "_uv", ""},
    {ParticlePrograms::Mode::AxisFixed, "_uv_3d", "AXIS_FIXED"},
    {ParticlePrograms::Mode::AxisVelocity, "_uv_3d_2", "AXIS_VELOCITY"},
    {ParticlePrograms::Mode::AxisTumble, "_uv_3d_3", "AXIS_TUMBLE"},
}};

constexpr std::array<std::string_view, 3> FormatSuffixes{"", "_dxt5", "_dxt1"};

// The spelling must match the uniforms declared in the shader sources.
const std::vector<std::string>& commonConstants()
{
    static const std::vector<std::string> names{"k0xyz_velDelay", "drag_oodrag_t_rotDragTime",
        "rotDec_sizeDdelta_ain0_alpha0", "offsetUV_scaleUV", "rgb0_life", "rgbdelta", "rgbmin", "rgbmax", "framesUV",
        "uvAnim", "frameAnim_Scale", "notpremultiplied_yplane"};
    return names;
}

const std::vector<std::string>& names()
{
    static const std::vector<std::string> all = [] {
        std::vector<std::string> built(ParticlePrograms::TechniqueCount);
        for (int index = 0; index < ParticlePrograms::TechniqueCount; ++index) {
            // Both larger steps are multiples of 4, so the two low bits hold mask and mip use
            // whatever the mode and format. Index 47 is format 2 and mode 1 (47 % 20 / 4) with
            // both bits set: dual_nomip_uv_dxt1.
            const int format = index / ParticlePrograms::FormatStep;
            const int mode = index % ParticlePrograms::FormatStep / ParticlePrograms::ModeStep;
            const bool noMip = (index & ParticlePrograms::NoMipStep) != 0;
            const bool mask = (index & ParticlePrograms::MaskStep) != 0;
            auto& name = built[static_cast<std::size_t>(index)];
            name = mask ? "dual" : "normal";
            name += noMip ? "_nomip" : "";
            name += Modes[static_cast<std::size_t>(mode)].suffix;
            name += FormatSuffixes[static_cast<std::size_t>(format)];
        }
        return built;
    }();
    return all;
}

// The common part goes first because GLSL needs its functions and uniforms declared before main
// uses them.
scene::ProgramSource makeSource(std::string name, const char* main)
{
    return {std::move(name), std::string(shaders::VertexCommon) + main, shaders::Fragment};
}

} // namespace

const scene::ProgramSource& ParticlePrograms::cameraFacing()
{
    static const scene::ProgramSource source = makeSource("particles", shaders::CameraFacingMain);
    return source;
}

const scene::ProgramSource& ParticlePrograms::axis()
{
    static const scene::ProgramSource source = makeSource("particles_axis", shaders::AxisMain);
    return source;
}

const std::string& ParticlePrograms::nameAt(int index)
{
    // Tested while still signed, since the cast below would turn -1 into a huge index.
    if (index < 0 || index >= TechniqueCount) {
        throw std::out_of_range("no particle technique " + std::to_string(index));
    }
    return names()[static_cast<std::size_t>(index)];
}

int ParticlePrograms::indexOf(bool mask, bool noMip, Mode mode, Format format)
{
    return (mask ? MaskStep : 0) + (noMip ? NoMipStep : 0) + static_cast<int>(mode) * ModeStep
        + static_cast<int>(format) * FormatStep;
}

std::vector<scene::TechniqueRecipe> ParticlePrograms::techniques()
{
    std::vector<scene::TechniqueRecipe> recipes;
    recipes.reserve(TechniqueCount);
    for (int index = 0; index < TechniqueCount; ++index) {
        const auto& mode = Modes[static_cast<std::size_t>(index % FormatStep / ModeStep)];
        const bool axisProgram = !mode.axisSwitch.empty();
        const bool mask = (index & MaskStep) != 0;

        scene::TechniqueRecipe recipe;
        recipe.name = nameAt(index);
        recipe.source = axisProgram ? &axis() : &cameraFacing();
        // Only mode and mask affect the switches, so the 60 recipes hold 10 distinct pairings of
        // source and switches, each shared by 6 names.
        if (mode.mode != Mode::Plain) {
            recipe.defines.emplace_back("UV_ANIM");
        }
        if (axisProgram) {
            recipe.defines.emplace_back(mode.axisSwitch);
        }
        if (mask) {
            recipe.defines.emplace_back("DUAL");
        }
        recipe.constants = commonConstants();
        // Only the axis program declares these three uniforms.
        if (axisProgram) {
            recipe.constants.insert(recipe.constants.end(), {"special1_x", "special1_y", "special1_z"});
        }
        recipe.textures
            = mask ? std::vector<std::string>{"texture1", "texture2"} : std::vector<std::string>{"texture1"};
        recipes.push_back(std::move(recipe));
    }
    return recipes;
}

} // namespace quor::common
