/*
 * Checks how a record and its textures select one of the particle techniques, and which constants
 * the shader then hands to the GPU program. Most tests initialize a record, build a
 * FastParticleShader from it and read the technique name or the constants back from its filter,
 * without drawing a frame. The others walk through the whole list of names and compile every
 * program.
 */
#include "ParticleGlFixture.h"

#include "common/particles/ParticlePrograms.h"
#include "engine/scene/Technique.h"

#include <cmath>
#include <functional>
#include <set>

namespace quor::common::testing {
namespace {

using Record = ParticleInteractivePart;
using Mip = scene::Texture3D::MipMode;

// The kinds of texture that lead to different technique names: Dxt1 is made from Bc1 data, Dxt5
// from Bc3, and a bitmap adds no suffix.
enum class Kind { Bitmap, Dxt1, Dxt5 };

// The inputs of one choice and the name it must lead to. An empty mask means that no mask texture
// is passed; authoring comes last with a default, so that rows can leave it out.
struct ChoiceCase {
    const char* expected;
    Kind texture;
    bool noMip;
    std::optional<Kind> mask;
    std::function<void(Record&)> setUp;
    bool authoring = false;
};

class ParticleTechnique : public ParticleGlFixture {
protected:
    static std::shared_ptr<scene::Texture3D> texture(Kind kind)
    {
        switch (kind) {
        case Kind::Dxt1:
            return compressedTexture(display::AtfFormat::Bc1);
        case Kind::Dxt5:
            return compressedTexture(display::AtfFormat::Bc3);
        case Kind::Bitmap:
            break;
        }
        return bitmapTexture();
    }

    static Record initialized(const std::function<void(Record&)>& setUp)
    {
        Record record;
        setUp(record);
        record.initialize();
        return record;
    }
};

TEST_F(ParticleTechnique, IsChosenByMaskMipmapsModeAndFormat)
{
    const std::vector<ChoiceCase> cases{
        {"normal", Kind::Bitmap, false, std::nullopt, [](Record&) {}},
        {"dual_nomip_uv_3d_2_dxt1", Kind::Dxt1, true, Kind::Dxt1,
            [](Record& r) {
                // The first axis only has to be positive to select a 3d program; the second picks
                // the variant: 0 gives the plain one, 1 gives _2, and 7 gives _3.
                r.rotationAxis = 2;
                r.rotationAxis2 = 1;
            }},
        {"normal_uv_3d_3", Kind::Bitmap, false, std::nullopt,
            [](Record& r) {
                r.rotationAxis = 1;
                r.rotationAxis2 = 7;
            }},
        {"normal_nomip_uv_3d", Kind::Bitmap, true, std::nullopt, [](Record& r) { r.rotationAxis = 4; }},
        {"normal_uv_dxt5", Kind::Dxt5, false, std::nullopt, [](Record& r) { r.nbFramesU = 4; }},
        {"dual_nomip", Kind::Bitmap, true, Kind::Bitmap, [](Record&) {}},
        {"normal_uv", Kind::Bitmap, false, std::nullopt, [](Record&) {}, true},
        // The channel draws a negative axis value camera-facing, so the program must be too.
        {"normal", Kind::Bitmap, false, std::nullopt, [](Record& r) { r.rotationAxis = -1; }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.expected);
        auto main = texture(each.texture);
        // Set before the shader is built, because the mipmap mode is part of the name chosen
        // there.
        main->setMipMode(each.noMip ? Mip::None : Mip::Linear);
        auto mask = each.mask ? texture(*each.mask) : nullptr;
        const FastParticleShader shader(main, mask, initialized(each.setUp), each.authoring, 0);
        // The shader's own name, its filter's technique and the name looked up by index must all
        // agree.
        EXPECT_EQ(shader.techniqueName(), each.expected);
        EXPECT_EQ(shader.m_filter()->technique(), each.expected);
        EXPECT_EQ(FastParticleShader::techniqueNameAt(shader.techniqueIndex()), each.expected);
    }
}

TEST_F(ParticleTechnique, RefusesAMaskOfAnotherFormatAndAMissingTexture)
{
    const Record record;
    try {
        // The two refusals have different types: this one is a runtime_error, the missing texture
        // below an invalid_argument, which this handler would not catch.
        FastParticleShader(texture(Kind::Dxt1), texture(Kind::Bitmap), record, false, 0);
        FAIL() << "a bitmap mask on a compressed texture was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "not supported");
    }
    EXPECT_THROW(FastParticleShader(nullptr, nullptr, record, false, 0), std::invalid_argument);
}

TEST(ParticleTechniqueNames, AreTheSixtyCombinationsInIndexOrder)
{
    std::set<std::string> distinct;
    for (int index = 0; index < ParticlePrograms::TechniqueCount; ++index) {
        distinct.insert(FastParticleShader::techniqueNameAt(index));
    }
    // The set drops duplicates, so a size of 60 proves the names distinct: 3 formats × 5 modes ×
    // mask or none × mipmaps or none.
    EXPECT_EQ(distinct.size(), 60u);
    // Mask and missing mipmaps together add 3, each step of mode adds 4 and each step of format
    // 20. So 7 is 4 + 3, 32 is 20 + 3 × 4, and 59 is 2 × 20 + 4 × 4 + 3.
    EXPECT_EQ(FastParticleShader::techniqueNameAt(7), "dual_nomip_uv");
    EXPECT_EQ(FastParticleShader::techniqueNameAt(32), "normal_uv_3d_2_dxt5");
    EXPECT_EQ(FastParticleShader::techniqueNameAt(59), "dual_nomip_uv_3d_3_dxt1");
    EXPECT_EQ(
        ParticlePrograms::indexOf(true, true, ParticlePrograms::Mode::AxisVelocity, ParticlePrograms::Format::Dxt1),
        55);
    EXPECT_THROW(FastParticleShader::techniqueNameAt(60), std::out_of_range);
}

TEST_F(ParticleTechnique, EveryOneCompilesAndLinksOnTheGpu)
{
    for (int index = 0; index < ParticlePrograms::TechniqueCount; ++index) {
        const auto& name = FastParticleShader::techniqueNameAt(index);
        // A missing name ends the test here, before the library is asked to compile it.
        ASSERT_NE(scene::ProgramLibrary::find(name), nullptr) << name;
        EXPECT_NO_THROW(scene::ProgramLibrary::program(name)) << name;
    }
    // Mipmaps and formats are texture state: 4 camera-facing and 6 axis programs serve all 60.
    EXPECT_EQ(scene::ProgramLibrary::compiledCount(), 10);
}

TEST_F(ParticleTechnique, FramesMapIntoThePictureOfAPaddedTexture)
{
    auto padded = compressedTexture(display::AtfFormat::Bc3, 200, 100);
    auto record = initialized([](Record& r) {
        r.nbFramesU = 4;
        r.nbFramesV = 2;
    });
    FastParticleShader shader(padded, nullptr, record, false, 0);
    // The picture of 200 by 100 sits in a texture of 256 by 128, so both scales are 200 / 256 =
    // 100 / 128 = 0.78125.
    EXPECT_DOUBLE_EQ(shader.su(), 0.78125);
    EXPECT_DOUBLE_EQ(shader.sv(), 0.78125);
    // The first two values are frame count times scale, 4 × 0.78125 and 2 × 0.78125; the last two
    // are the size of one frame, 0.78125 / 4 and 0.78125 / 2.
    EXPECT_EQ(shader.m_filter()->constant("framesUV"), scene::Vec4(3.125, 1.5625, 0.1953125, 0.390625));

    // A refresh from a changed record keeps the texture, its scale and the clock.
    shader.updateLiveParams(3.5, 2);
    record.nbFramesU = 1;
    record.initialize();
    // Null textures here mean keeping the present ones, unlike in the constructor, which refuses a
    // null main texture.
    shader.init(nullptr, nullptr, record, 0);
    EXPECT_EQ(shader.m_filter()->texture("texture1"), padded);
    EXPECT_EQ(shader.m_filter()->constant("framesUV"), scene::Vec4(0.78125, 1.5625, 0.78125, 0.390625));
    EXPECT_EQ(shader.m_filter()->constant("drag_oodrag_t_rotDragTime").z, 3.5);
}

TEST_F(ParticleTechnique, SpinDecayConstantsAreInertWithoutTheFlag)
{
    auto still = initialized([](Record&) {});
    ASSERT_EQ(still.rotDragTime, 1000000);
    FastParticleShader plain(bitmapTexture(), nullptr, still, false, 0);
    // The record does hold a decay time of 1000000, but without USEROTDRAG the shader replaces it
    // with a huge one and sets the deceleration to 0.
    EXPECT_EQ(plain.m_filter()->constant("drag_oodrag_t_rotDragTime").w, 1e37);
    EXPECT_EQ(plain.m_filter()->constant("rotDec_sizeDdelta_ain0_alpha0").x, 0);

    auto decaying = initialized([](Record& r) {
        r.flags = ParticleFlags::USEROTDRAG;
        r.rotDragTime = 2;
    });
    FastParticleShader slowing(bitmapTexture(), nullptr, decaying, false, 0);
    EXPECT_EQ(slowing.m_filter()->constant("drag_oodrag_t_rotDragTime").w, 2);
    EXPECT_EQ(slowing.m_filter()->constant("rotDec_sizeDdelta_ain0_alpha0").x, 0.25);
}

TEST_F(ParticleTechnique, ConstantsCarryTheRecord)
{
    auto record = initialized([](Record& r) {
        r.wind_X = 3;
        r.velocityDelay = 0.5;
        r.drag = 0.25;
        r.alphaInRate = 0.75;
        r.rGBAMin_Alpha = 0.125;
        r.collisionYPlane = -40;
        r.flags2 = ParticleFlags::TEXTURE_USEPREMULTIPLIEDALPHA | ParticleFlags::SMOOTHUVANIMATION;
        r.systemScale = 1.5;
        r.particleLifetime = 4;
    });
    FastParticleShader shader(bitmapTexture(), nullptr, record, false, 0);
    // A reference to the shader's own filter, so the later updateLiveParams() call is visible
    // through it.
    const auto& filter = *shader.m_filter();
    EXPECT_EQ(filter.constant("k0xyz_velDelay"), scene::Vec4(3, 0, 0, 0.5));
    // Drag, its reciprocal 1 / 0.25 = 4, the clock at 0, and the inert decay time.
    EXPECT_EQ(filter.constant("drag_oodrag_t_rotDragTime"), scene::Vec4(0.25, 4, 0, 1e37));
    EXPECT_EQ(filter.constant("rgb0_life"), scene::Vec4(1, 1, 1, 4));
    EXPECT_EQ(filter.constant("rgbdelta").w, 0.75);
    EXPECT_EQ(filter.constant("rgbmin").w, 0.125);
    // The premultiplied flag turns the first value to 0; the second is the collision plane.
    EXPECT_EQ(filter.constant("notpremultiplied_yplane"), scene::Vec4(0, -40, 0, 0));
    EXPECT_EQ(filter.constant("frameAnim_Scale"), scene::Vec4(0, 0, 1, 1.5));
    // The orientation axes exist only in the axis programs, and this record selects a
    // camera-facing one.
    EXPECT_FALSE(filter.declares("special1_x"));

    shader.updateLiveParams(7.25, 0.5);
    EXPECT_EQ(filter.constant("drag_oodrag_t_rotDragTime").z, 7.25);
    // The live scale replaces the record's 1.5 and is not multiplied by it, which would give 0.75.
    EXPECT_EQ(filter.constant("frameAnim_Scale").w, 0.5);
}

TEST_F(ParticleTechnique, OrientationAxesAreShuffledByTheAxisValue)
{
    // A quarter turn about z: the x axis points along y, the y axis along -x.
    const double quarter = std::acos(0.0);
    // Each row lists the expected x, y and z slots. Axis 1 passes the turned axes through; axis 2
    // puts z first, then the negated x and y; axis 3 puts the negated y and z first, then x.
    const std::vector<std::pair<int, std::array<scene::Vec4, 3>>> cases{
        {1, {{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}}}},
        {2, {{{0, 0, 1, 0}, {0, -1, 0, 0}, {1, 0, 0, 0}}}},
        {3, {{{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}}}},
    };
    for (const auto& [axis, expected] : cases) {
        SCOPED_TRACE(axis);
        auto record = initialized([&, axis = axis](Record& r) {
            r.rotationAxis = axis;
            r.particle3dRoll = quarter;
        });
        FastParticleShader shader(bitmapTexture(), nullptr, record, false, 0);
        const char* slots[] = {"special1_x", "special1_y", "special1_z"};
        for (int i = 0; i < 3; ++i) {
            const auto actual = shader.m_filter()->constant(slots[i]);
            for (int c = 0; c < 4; ++c) {
                // Compared with a margin because the cosine of the computed quarter turn is tiny
                // but not exactly 0.
                EXPECT_NEAR(actual[c], expected[static_cast<std::size_t>(i)][c], 1e-12) << slots[i] << "[" << c << "]";
            }
        }
    }
}

} // namespace
} // namespace quor::common::testing
