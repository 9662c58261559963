/*
 * Draws one particle with the real GPU program and compares where it lands with the same motion
 * worked out on the CPU. The fixture's bear() builds a shader from an initialized record and puts
 * a OneParticle node in the scene; drawAt() then sets the channel time, renders a frame and
 * reduces its pixels to a Spot. The time reaches the program as a shader constant, not through the
 * engine's clock, so a test may ask for times in any order. Records come from moving(), which
 * initializes them, because both the shader and expectedPosition() need the derived k0.
 */
#include "ParticleGlFixture.h"

#include "common/particles/FastParticleData.h"
#include "engine/scene/Material.h"
#include "engine/scene/Surface.h"

#include <array>
#include <cmath>
#include <limits>

namespace quor::common::testing {
namespace {

using Record = ParticleInteractivePart;

/// The motion the program must compute, in doubles: the start position moves by the terminal
/// velocity for the time past the delay, plus the start velocity's difference from it times the
/// drag curve, which levels off at x = 2.71828.
scene::Vec3 expectedPosition(const Record& record, const scene::Vec3& start, const scene::Vec3& velocity, double age)
{
    // Clamped at 0, so a particle younger than its delay stays at the start position.
    const double tau = std::max(0.0, age - record.velocityDelay);
    const double x = std::min(tau * record.drag, 2.71828);
    // This is the integral of 1 - x + 0.3298x² - 0.0358x³, whose value falls to zero at x =
    // 2.71828, so the cap joins without a jump in speed. The drag must not be 0 here. With drag
    // 0.4 at age 4, x is 1.6 and g about 1.78, which takes a particle from x = -30 at speed 20 to
    // about 5.6 when k0 is zero.
    const double g = (x - x * x / 2 + 0.329752981 / 3 * x * x * x - 0.035761128 / 4 * x * x * x * x) / record.drag;
    return start + record.k0 * tau + (velocity - record.k0) * g;
}

/// Bright at the centre, falling off linearly to the edges: the drawn spot's weighted centre
/// then moves smoothly with the particle, not a whole pixel at a time.
std::shared_ptr<scene::Texture3D> tentTexture()
{
    constexpr int Side = 32;
    auto bitmap = std::make_shared<display::Bitmap>(Side, Side);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            // Sampled at pixel centres: column 0 gives 0.03125, columns 15 and 16 give 0.96875,
            // and a whole row averages one half. The product of both directions therefore averages
            // a quarter, which is where Coverage gets its divisor.
            const auto tent = [](int i) { return 1 - std::abs(2.0 * (i + 0.5) / Side - 1); };
            const auto red = static_cast<std::uint32_t>(std::lround(255 * tent(x) * tent(y)));
            bitmap->setPixel(x, y, red << 24 | 0xffu);
        }
    }
    return scene::Texture3D::fromBitmap(bitmap);
}

/// One particle slot drawn by a channel's program: the slot starts as a channel makes it (never
/// used), then one birth is written into it.
class OneParticle : public scene::Node {
public:
    // Corner x and y in turn for four vertices: right bottom, left bottom, right top, left top.
    static constexpr std::array<float, 8> Corners{1, -1, -1, -1, 1, 1, -1, 1};

    OneParticle(scene::Scene& scene, std::shared_ptr<FastParticleShader> shader)
        : _shader(std::move(shader)), _surface({3, 4, 4, 4, 4}), _vertices(FastParticleData::FloatsPerParticle, 0.0f)
    {
        // The corner values are laid down once, before any birth; the rest of the slot starts at
        // zero.
        for (int vertex = 0; vertex < FastParticleData::VerticesPerParticle; ++vertex) {
            float* at = _vertices.data() + vertex * FastParticleData::FloatsPerVertex;
            at[3] = Corners[static_cast<std::size_t>(vertex * 2)];
            at[4] = Corners[static_cast<std::size_t>(vertex * 2 + 1)];
            at[5] = 1;
        }
        // The surface is handed the address of _vertices, so the array has to stay in place as
        // long as the surface uses it.
        _surface.setVertices(&_vertices);
        _surface.setVertexBuffer(scene.createVertexBuffer(4, FastParticleData::FloatsPerVertex));
        auto indices = scene.createIndexBuffer(6);
        // Two triangles that share the edge between vertices 1 and 2 and wind the same way round.
        const std::array<std::uint16_t, 6> quad{0, 1, 2, 3, 2, 1};
        indices->upload(quad.data(), quad.size());
        _surface.setIndexBuffer(indices);
        auto material = std::make_shared<scene::ParticleMaterial>();
        material->setFilters({_shader->m_filter()});
        material->build();
        _surface.material = material;
    }

    // Rewrites the CPU copy of the slot and uploads it whole. The constructor uploads no vertices,
    // so this has to come before the first frame.
    void bear(const FastParticleData& birth, bool uvAnimation)
    {
        birth.writeSlot(_vertices.data(), uvAnimation);
        _surface.vertexBuffer()->upload(_vertices.data(), _vertices.size());
    }

    bool drawable() const override { return true; }
    /// Camera-facing programs take the view; axis programs go straight to clip space.
    void draw(scene::Scene& scene) override
    {
        const auto& camera = scene.camera();
        drawn = _surface.draw(scene, 0, 2, oriented ? camera.viewProjection() : camera.view());
    }

    // Must match the shader's program: the fixture sets it for a rotationAxis above 0, before the
    // first draw.
    bool oriented = false;
    // What the surface's latest draw returned. Tests that expect an empty frame rely on it, since
    // it shows that the program ran and a weight of 0 is not just a skipped draw.
    bool drawn = false;

private:
    std::shared_ptr<FastParticleShader> _shader;
    scene::Surface _surface;
    std::vector<float> _vertices;
};

// A frame summed up: weight and green are the red and green levels added over the pixels, with a
// full pixel counting as 1. The position is weighted by red alone, so it stays at 0, 0 when no red
// was drawn.
struct Spot {
    double weight = 0;
    double green = 0;
    double x = 0;
    double y = 0;
};

class ParticleMotionOnGpu : public ParticleGlFixture {
protected:
    static constexpr double Size = 12;
    // In points, which are also pixels on this stage, so positions are checked to less than a
    // pixel.
    static constexpr double Tolerance = 0.3;
    /// What the tent texture leaves of the square's area.
    static constexpr double Coverage = Size * Size / 4;

    void bear(const Record& initializedRecord, const scene::Vec3& start, const scene::Vec3& velocity, double angle = 0,
        std::shared_ptr<scene::Texture3D> texture = tentTexture())
    {
        // The earlier particle leaves the scene first; otherwise its pixels would be added to
        // those of the new one.
        if (particle) {
            particle->setParent(nullptr);
        }
        // Kept as a member because expectFlight() works out the expected path from it.
        record = initializedRecord;
        shader = std::make_shared<FastParticleShader>(texture, nullptr, record, false, 0);
        particle = std::make_shared<OneParticle>(*scene, shader);
        particle->oriented = record.rotationAxis > 0;
        particle->setParent(scene);
        FastParticleData birth;
        birth.pos0_x = start.x;
        birth.pos0_y = start.y;
        birth.pos0_z = start.z;
        birth.velocity0_x = velocity.x;
        birth.velocity0_y = velocity.y;
        birth.velocity0_z = velocity.z;
        birth.size0 = Size;
        birth.maxSize = Size;
        // Born at channel time 0, so the time given to drawAt() is also the particle's age.
        birth.time0 = 0;
        birth.angle0 = angle;
        birth.animSpeedScale = 1;
        // Copied at birth: a test that changes stopAge has to do so before calling bear().
        birth.maxUvAnimTime = stopAge;
        particle->bear(birth, record.hasUVAnimation);
    }

    /// The frame at a channel time: the weighted centre of what was drawn, in points from the
    /// stage's centre, y up.
    Spot drawAt(double time)
    {
        shader->updateLiveParams(time, 1);
        engine->advance(0);
        engine->render();
        EXPECT_TRUE(particle->drawn);
        const auto frame = engine->readFrame();
        Spot spot;
        for (int y = 0; y < frame->height(); ++y) {
            for (int x = 0; x < frame->width(); ++x) {
                const double red = (frame->pixel(x, y) >> 24) & 0xff;
                spot.weight += red;
                spot.green += static_cast<double>((frame->pixel(x, y) >> 16) & 0xff) / 255;
                // Pixel centres lie at half points, so a spot covering columns 63 and 64 evenly
                // averages 64, which becomes 0 from the centre.
                spot.x += red * (x + 0.5);
                spot.y += red * (y + 0.5);
            }
        }
        // An empty frame would divide by zero. The centre is taken before the weight is scaled,
        // since both sums still count red from 0 to 255.
        if (spot.weight > 0) {
            spot.x = spot.x / spot.weight - Side / 2.0;
            spot.y = Side / 2.0 - spot.y / spot.weight;
        }
        spot.weight /= 255;
        return spot;
    }

    /// The spot at each time lies where the motion says, and covers the particle's square.
    void expectFlight(const scene::Vec3& start, const scene::Vec3& velocity, std::initializer_list<double> times)
    {
        for (double time : times) {
            SCOPED_TRACE(::testing::Message() << "at " << time << " s");
            const auto expected = expectedPosition(record, start, velocity, time);
            const auto spot = drawAt(time);
            EXPECT_NEAR(spot.weight, Coverage, Coverage / 8);
            EXPECT_NEAR(spot.x, expected.x, Tolerance);
            EXPECT_NEAR(spot.y, expected.y, Tolerance);
        }
    }

    double stopAge = std::numeric_limits<double>::max();
    Record record;
    std::shared_ptr<FastParticleShader> shader;
    std::shared_ptr<OneParticle> particle;
};

// The life of 10 s is set before the caller's set-up, which may shorten it, and initialize() comes
// last so that the derived values follow the final fields.
Record moving(const std::function<void(Record&)>& setUp)
{
    Record record;
    record.particleLifetime = 10;
    setUp(record);
    record.initialize();
    return record;
}

TEST_F(ParticleMotionOnGpu, AParticleFollowsItsStartVelocityAndDrag)
{
    bear(moving([](Record& r) { r.drag = 0.4; }), {-30, 10, 0}, {20, -8, 0});
    expectFlight({-30, 10, 0}, {20, -8, 0}, {0, 0.5, 1.25, 2.5, 4});
}

TEST_F(ParticleMotionOnGpu, AParticleHoldsStillThroughItsVelocityDelay)
{
    bear(moving([](Record& r) {
        r.drag = 0.2;
        r.velocityDelay = 1.5;
    }),
        {10, -20, 0}, {-12, 16, 0});
    expectFlight({10, -20, 0}, {-12, 16, 0}, {0.25, 1.0, 1.5, 2.5, 4.0});
    // Checked against the plain start value as well, independently of expectedPosition().
    EXPECT_NEAR(drawAt(1.4).x, 10, Tolerance);
}

TEST_F(ParticleMotionOnGpu, DragBringsAParticleToTheTerminalVelocity)
{
    // k0 = wind + acceleration / drag = (6, 0) + (0, -4) / 0.5 = (6, -8); the curve levels off
    // after 2.71828 / 0.5 s, and from then on the particle moves at exactly k0.
    bear(moving([](Record& r) {
        r.drag = 0.5;
        r.wind_X = 6;
        r.accel_Y = -4;
    }),
        {-40, 30, 0}, {0, 20, 0});
    ASSERT_EQ(record.k0, scene::Vec3(6, -8, 0));
    // The cap is reached at about 5.44 s, so 1 and 3 test the curve and the later times the
    // straight flight after it.
    expectFlight({-40, 30, 0}, {0, 20, 0}, {1, 3, 5.5, 6.5, 8});
    const auto late = drawAt(7);
    const auto later = drawAt(9);
    EXPECT_NEAR(later.x - late.x, 12, Tolerance);
    EXPECT_NEAR(later.y - late.y, -16, Tolerance);
}

TEST_F(ParticleMotionOnGpu, NothingIsDrawnOutsideAParticlesLife)
{
    // Life is half open: the particle still shows at 1.99 s and is gone at exactly 2 s.
    bear(moving([](Record& r) { r.particleLifetime = 2; }), {0, 0, 0}, {5, 0, 0});
    EXPECT_NEAR(drawAt(1.99).weight, Coverage, Coverage / 8);
    EXPECT_EQ(drawAt(2).weight, 0);
    EXPECT_EQ(drawAt(30).weight, 0);
    EXPECT_EQ(drawAt(-0.5).weight, 0) << "a particle not yet born";
}

TEST_F(ParticleMotionOnGpu, ASlotThatNeverHeldAParticleDrawsNothing)
{
    bear(moving([](Record&) {}), {0, 0, 0}, {0, 0, 0});
    // Only position and velocity are filled in; the other fields keep their defaults, and those
    // must leave the slot invisible. It replaces a birth at time 0 that would have been alive at
    // 0.5 s.
    FastParticleData never;
    never.pos0_x = never.pos0_y = never.pos0_z = 0;
    never.velocity0_x = never.velocity0_y = never.velocity0_z = 0;
    particle->bear(never, false);
    EXPECT_EQ(drawAt(0.5).weight, 0);
}

/// Two frames side by side: red, then green.
std::shared_ptr<scene::Texture3D> twoFrames()
{
    constexpr int Width = 32;
    constexpr int Height = 16;
    auto bitmap = std::make_shared<display::Bitmap>(Width, Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            bitmap->setPixel(x, y, x < Width / 2 ? 0xff0000ffu : 0x00ff00ffu);
        }
    }
    return scene::Texture3D::fromBitmap(bitmap);
}

TEST_F(ParticleMotionOnGpu, TextureFramesPlayInTurnFromTheFirstFrameAndStopOnRequest)
{
    const auto frames = [](double startFrame) {
        return moving([startFrame](Record& r) {
            r.nbFramesU = 2;
            r.startFrame = startFrame;
        });
    };
    const auto showsGreen = [this](double time) {
        const auto spot = drawAt(time);
        // Compares the two colour sums, so it needs no threshold for pixels blended at the border
        // between the frames.
        return spot.green > spot.weight;
    };
    bear(frames(0), {0, 0, 0}, {0, 0, 0}, 0, twoFrames());
    ASSERT_EQ(shader->techniqueName(), "normal_uv");
    // At the default speed the two frames take 1 s, half a second each: 0.2 is in the red one, 0.7
    // in the green one, and 1.2 is back at 0.2.
    EXPECT_FALSE(showsGreen(0.2));
    EXPECT_TRUE(showsGreen(0.7));
    EXPECT_FALSE(showsGreen(1.2)) << "the animation loops";

    // The second of two frames starts at its middle, 1.5 / 2 = 0.75. At 0.2 s the animation stands
    // at 0.95, still green, and at 0.7 s it has wrapped to 0.45, red.
    bear(frames(2), {0, 0, 0}, {0, 0, 0}, 0, twoFrames());
    EXPECT_TRUE(showsGreen(0.2)) << "it starts on the second frame";
    EXPECT_FALSE(showsGreen(0.7));

    // Without the stop, 1.2 s would show red, as the first run did.
    stopAge = 0.7;
    bear(frames(0), {0, 0, 0}, {0, 0, 0}, 0, twoFrames());
    EXPECT_TRUE(showsGreen(1.2)) << "it holds the frame it stopped on";
}

TEST_F(ParticleMotionOnGpu, AnOrientedParticleFliesTheSameWayAndTumblesOutOfItsPlane)
{
    const auto oriented = [](int variant) {
        return moving([variant](Record& r) {
            r.drag = 0.4;
            r.rotationAxis = 1;
            r.rotationAxis2 = variant;
        });
    };
    bear(oriented(0), {-30, 10, 0}, {20, -8, 0});
    ASSERT_EQ(shader->techniqueName(), "normal_uv_3d");
    expectFlight({-30, 10, 0}, {20, -8, 0}, {0, 1.25, 4});

    // A quarter turn about its own right axis shows the square edge on: next to nothing.
    const double quarter = std::acos(0.0);
    // Both records get the same quarter turn and differ only in rotationAxis2, so the change in
    // drawn area comes from the variant's choice of axis.
    bear(oriented(2), {0, 0, 0}, {0, 0, 0}, quarter);
    ASSERT_EQ(shader->techniqueName(), "normal_uv_3d_3");
    EXPECT_LT(drawAt(0.5).weight, Coverage / 8);
    bear(oriented(0), {0, 0, 0}, {0, 0, 0}, quarter);
    EXPECT_NEAR(drawAt(0.5).weight, Coverage, Coverage / 8) << "turned within its plane it shows whole";
}

} // namespace
} // namespace quor::common::testing
