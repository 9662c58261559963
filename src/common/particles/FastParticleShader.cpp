/*
 * Picks a particle technique from the textures and the record, then translates the record into
 * that program's constants. The constructor settles the technique index and texture scale first,
 * because the filter's name, the mask binding and the frame constants depend on them. Later init
 * calls rewrite the constants but never the technique. Constants are packed four to a vector, and
 * two of those vectors also carry the live clock and scale, which updateLiveParams refreshes one
 * component at a time.
 */
#include "common/particles/FastParticleShader.h"

#include "common/particles/ParticleInteractivePart.h"
#include "common/particles/ParticlePrograms.h"
#include "engine/scene/Technique.h"
#include "engine/scene/Texture3D.h"

#include <array>

namespace quor::common {

namespace {

using Mode = ParticlePrograms::Mode;
using Format = ParticlePrograms::Format;
using Flags = ParticleFlags;

/// What the program reads as "the spin never decays".
constexpr double NoSpinDecayTime = 1e37;
constexpr int Axes = 3;
// Makes rotationAxis 1 the unshifted case: (1 + 2) % 3 is 0.
constexpr int AxisShuffleOffset = 2;
// The z of drag_oodrag_t_rotDragTime; writeMotion reads the same component back.
constexpr int ClockComponent = 2;
// The w of frameAnim_Scale, which writeFrames fills with the record's systemScale until the first
// live update.
constexpr int ScaleComponent = 3;

// Any format other than the two block-compressed ones counts as uncompressed.
Format formatOf(const scene::Texture3D& texture)
{
    switch (texture.format()) {
    case scene::Texture3D::Format::Bc3:
        return Format::Dxt5;
    case scene::Texture3D::Format::Bc1:
        return Format::Dxt1;
    case scene::Texture3D::Format::Rgba:
        break;
    }
    return Format::Uncompressed;
}

// Only a positive axis value draws oriented squares: the channel hands a camera-facing matrix to
// every other, so a negative one must get the camera-facing program too.
Mode modeOf(const ParticleInteractivePart& record, bool authoringMode)
{
    if (record.rotationAxis > 0) {
        // For oriented squares rotationAxis2 picks the variant: 0 is fixed, 1 follows velocity,
        // any other value tumbles. UV animation plays no part in this choice.
        if (record.rotationAxis2 == 0) {
            return Mode::AxisFixed;
        }
        return record.rotationAxis2 == 1 ? Mode::AxisVelocity : Mode::AxisTumble;
    }
    // Authoring mode takes the animated program even when the record has no animation.
    return authoringMode || record.hasUVAnimation ? Mode::UvAnimated : Mode::Plain;
}

int chooseTechnique(const scene::Texture3D& texture, const scene::Texture3D* mask,
    const ParticleInteractivePart& record, bool authoringMode)
{
    const Format format = formatOf(texture);
    // A technique has a single format that covers both textures, so a mismatched pair has no index
    // to choose.
    if (mask && formatOf(*mask) != format) {
        throw std::runtime_error("not supported");
    }
    const bool noMip = texture.mipMode() == scene::Texture3D::MipMode::None;
    return ParticlePrograms::indexOf(mask != nullptr, noMip, modeOf(record, authoringMode), format);
}

bool has(std::uint32_t word, std::uint32_t flag)
{
    return (word & flag) != 0;
}

/// A frame count as the record's initialize leaves it (0 reads as 1).
double frameCount(double frames)
{
    return frames == 0 ? 1 : frames;
}

} // namespace

FastParticleShader::FastParticleShader(std::shared_ptr<scene::Texture3D> texture,
    std::shared_ptr<scene::Texture3D> mask, const ParticleInteractivePart& record, bool authoringMode,
    double creationTimeMs)
{
    if (!texture) {
        throw std::invalid_argument("a particle program needs a texture");
    }
    // Must come before the filter is made, so that the library already holds the technique it is
    // named after.
    registerTechniques();
    // Fixed for the life of the object: a record that changes its axis or animation later needs a
    // new shader to get another program.
    _index = chooseTechnique(*texture, mask.get(), record, authoringMode);
    // Other textures keep a scale of 1, which leaves the frame constants unscaled.
    if (texture->compressedFile()) {
        _su = texture->su();
        _sv = texture->sv();
    }
    _filter = std::make_shared<scene::Filter>(techniqueName());
    init(texture, mask, record, creationTimeMs);
}

void FastParticleShader::init(const std::shared_ptr<scene::Texture3D>& texture,
    const std::shared_ptr<scene::Texture3D>& mask, const ParticleInteractivePart& record, double /*creationTimeMs*/)
{
    if (texture) {
        _filter->setTexture("texture1", texture);
    }
    // A mask handed to a shader that was built without one is ignored, since its technique has no
    // mask step.
    if (mask && (_index & ParticlePrograms::MaskStep) != 0) {
        _filter->setTexture("texture2", mask);
    }
    writeMotion(record);
    writeLook(record);
    writeFrames(record);
    // Only programs that declare the orientation constants get them; the others have nowhere to
    // put them.
    if (_filter->declares("special1_x")) {
        writeOrientation(record);
    }
}

void FastParticleShader::writeMotion(const ParticleInteractivePart& record)
{
    const bool spinDecays = has(record.flags, Flags::USEROTDRAG);
    // setConstant replaces all four components, so the running clock is saved and put back.
    // Otherwise a record change in mid-life would disturb the particles' ages until the next live
    // update.
    const double clock = _filter->constant("drag_oodrag_t_rotDragTime").z;
    _filter->setConstant("k0xyz_velDelay", {record.k0, record.velocityDelay});
    _filter->setConstant("drag_oodrag_t_rotDragTime",
        {record.drag, record.oneOverDrag(), clock, spinDecays ? record.rotDragTime : NoSpinDecayTime});
    // Without USEROTDRAG the deceleration is 0 and the decay time huge, so the spin stays constant
    // whatever the record holds.
    _filter->setConstant("rotDec_sizeDdelta_ain0_alpha0",
        {spinDecays ? record.rotationDeceleration : 0, record.size_deltaDelta, record.alphaIn0, record.rGBA0_Alpha});
}

void FastParticleShader::writeLook(const ParticleInteractivePart& record)
{
    _filter->setConstant("offsetUV_scaleUV", {record.offsetU, record.offsetV, record.scaleU, record.scaleV});
    _filter->setConstant("rgb0_life", {record.rGB0_r, record.rGB0_g, record.rGB0_b, record.particleLifetime});
    _filter->setConstant("rgbdelta", {record.rGB_delta_r, record.rGB_delta_g, record.rGB_delta_b, record.alphaInRate});
    _filter->setConstant("rgbmin", {record.rGBmin_r, record.rGBmin_g, record.rGBmin_b, record.rGBAMin_Alpha});
    _filter->setConstant("rgbmax", {record.rGBmax_r, record.rGBmax_g, record.rGBmax_b, record.rGBAMax_Alpha});
    const bool premultiplied = has(record.flags2, Flags::TEXTURE_USEPREMULTIPLIEDALPHA);
    _filter->setConstant("notpremultiplied_yplane", {premultiplied ? 0.0 : 1.0, record.collisionYPlane, 0, 0});
}

void FastParticleShader::writeFrames(const ParticleInteractivePart& record)
{
    const double columns = frameCount(record.nbFramesU);
    const double rows = frameCount(record.nbFramesV);
    // With 4 columns, 2 rows, _su 0.5 and _sv 1 this is {2, 2, 0.125, 0.5}. The last two are the
    // size of one frame; frameCount keeps them from dividing by 0.
    _filter->setConstant("framesUV", {columns * _su, rows * _sv, _su / columns, _sv / rows});
    _filter->setConstant("uvAnim", {record.animSpeedU, record.animSpeedV, record.uvanimPeriod, record.uvanimOOPeriod});
    const bool smooth = has(record.flags2, Flags::SMOOTHUVANIMATION);
    _filter->setConstant("frameAnim_Scale",
        {record.randomFirstFrameMultiplier, record.uvStartFrame, smooth ? 1.0 : 0.0, record.systemScale});
}

void FastParticleShader::writeOrientation(const ParticleInteractivePart& record)
{
    const auto rotation = scene::eulerRotation(record.particle3dYaw, record.particle3dPitch, record.particle3dRoll);
    static const std::array<std::string, Axes> slots{"special1_x", "special1_y", "special1_z"};
    // The axis value picks which of x, y and z each component of the orientation axes lands on.
    const int shift = ((record.rotationAxis + AxisShuffleOffset) % Axes + Axes) % Axes;
    for (int axis = 0; axis < Axes; ++axis) {
        const auto& column = rotation[axis];
        // The fourth component stays 0.
        scene::Vec4 stored{0.0};
        for (int component = 0; component < Axes; ++component) {
            // Axis 2 gives shift 1, so x is stored in y, y in z and z in x; axis 3 gives shift 2.
            stored[(shift + component) % Axes] = column[component];
        }
        _filter->setConstant(slots[static_cast<std::size_t>(axis)], stored);
    }
}

// Touches single components, so the record's values beside them survive. The owner calls this on
// each update that gets as far as placing the channel.
void FastParticleShader::updateLiveParams(double time, double scale)
{
    _filter->setConstantComponent("drag_oodrag_t_rotDragTime", ClockComponent, time);
    _filter->setConstantComponent("frameAnim_Scale", ScaleComponent, scale);
}

const std::string& FastParticleShader::techniqueName() const
{
    return ParticlePrograms::nameAt(_index);
}

const std::string& FastParticleShader::techniqueNameAt(int index)
{
    return ParticlePrograms::nameAt(index);
}

void FastParticleShader::registerTechniques()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the loop, so a nested call during registration returns at once.
    registered = true;
    for (auto& recipe : ParticlePrograms::techniques()) {
        scene::ProgramLibrary::add(std::move(recipe));
    }
}

} // namespace quor::common
