/*
 * Checks the camera's distance, projection and depth range, and the order in which the maths
 * helpers combine rotations, scale and movement. Camera tests set the pixel scale and viewport
 * first, since the matrices follow from them, and then project scene points to pixels and compare
 * positions. The matrix tests turn known vectors and look at where they end up.
 */
#include "engine/scene/Camera.h"
#include "engine/scene/Math3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace quor::scene::testing {
namespace {

constexpr double Tolerance = 1e-9;

/// Where a scene point lands, in pixels from the viewport's top-left corner, and its depth.
struct Landing {
    double x;
    double y;
    double depth;
};

// Does by hand what the GPU does after the vertex stage: divides by w to get -1 to 1, then
// stretches that over the viewport. GL's y points up and pixel rows run down, hence 1 - y. The
// viewport's own offset is left out, so a shifted viewport gives the same numbers.
Landing land(const Camera& camera, const gpu::PixelRect& viewport, const Vec3& point)
{
    const Vec4 clip = camera.viewProjection() * Vec4(point, 1.0);
    const Vec3 ndc = Vec3(clip) / clip.w;
    return {(ndc.x + 1) / 2 * viewport.width, (1 - ndc.y) / 2 * viewport.height, ndc.z};
}

TEST(Camera, StandsWhereOneUnitAtZeroIsOneStagePoint)
{
    const struct {
        gpu::PixelRect viewport;
        double pixelsPerPoint;
    } cases[] = {{{0, 0, 640, 1136}, 2}, {{0, 0, 320, 568}, 1}, {{-100, 300, 200, 90}, 3}};
    for (const auto& each : cases) {
        Camera camera;
        camera.setPixelsPerPoint(each.pixelsPerPoint);
        camera.setViewport(each.viewport);
        // Half the height in points divided by the tangent of half the view angle. For 1136 pixels
        // at 2 a point, that is 568 points and a half height of 284.
        const double expected = each.viewport.height / each.pixelsPerPoint / 2 / std::tan(Camera::FieldOfView / 2);
        EXPECT_NEAR(camera.distance(), expected, Tolerance);
        // The first index picks the column, so [3][2] is the z part of the translation.
        EXPECT_NEAR(camera.view()[3][2], expected, Tolerance) << "the view moves the scene along +Z";

        const Landing centre = land(camera, each.viewport, {0, 0, 0});
        EXPECT_NEAR(centre.x, each.viewport.width / 2.0, Tolerance);
        EXPECT_NEAR(centre.y, each.viewport.height / 2.0, Tolerance);

        const Landing moved = land(camera, each.viewport, {10, 20, 0});
        EXPECT_NEAR(moved.x - centre.x, 10 * each.pixelsPerPoint, 1e-6) << "x points to the right";
        EXPECT_NEAR(centre.y - moved.y, 20 * each.pixelsPerPoint, 1e-6) << "y points up";
    }
}

TEST(Camera, DepthRunsFromTheNearPlaneToFarBeyondTheStage)
{
    Camera camera;
    camera.setViewport({0, 0, 640, 1136});
    const double d = camera.distance();
    const gpu::PixelRect v{0, 0, 640, 1136};
    // The view adds d to z, so this point ends up exactly Near in front of the eye, which is depth
    // -1 in GL.
    EXPECT_NEAR(land(camera, v, {0, 0, Camera::Near - d}).depth, -1, 1e-9);
    EXPECT_GT(land(camera, v, {0, 0, 0}).depth, -1);
    EXPECT_LT(land(camera, v, {0, 0, 0}).depth, 1);
    EXPECT_LT(land(camera, v, {0, 0, 0}).depth, land(camera, v, {0, 0, 100}).depth) << "farther is deeper";
    EXPECT_LT(land(camera, v, {0, 0, 5 * d}).depth, 1) << "well behind the stage is still drawn";
}

TEST(Camera, AMovedViewportKeepsItsProjectionAndAGivenOneIsKept)
{
    Camera camera;
    camera.setPixelsPerPoint(2);
    camera.setViewport({0, 0, 128, 64});
    const Mat4 atOrigin = camera.projection();
    camera.setViewport({-37, 90, 128, 64});
    // The projection depends on the viewport's size and not its position, so exact equality is
    // expected after a move. Changing the width to 64 does alter it.
    EXPECT_EQ(camera.projection(), atOrigin);
    camera.setViewport({0, 0, 64, 64});
    EXPECT_NE(camera.projection(), atOrigin);

    camera.setProjection(atOrigin);
    camera.clearViewport();
    EXPECT_FALSE(camera.viewport());
    EXPECT_EQ(camera.projection(), atOrigin) << "clearing the viewport does not recompute";

    // Sizes that give no picture keep the last projection.
    camera.setViewport({0, 0, 0, 64});
    // NaN compares false with everything, so a check for values at or below zero would let it
    // through; it has to be turned away in its own right.
    camera.setPixelsPerPoint(std::nan(""));
    camera.setPixelsPerPoint(0);
    EXPECT_EQ(camera.projection(), atOrigin);
    EXPECT_EQ(camera.pixelsPerPoint(), 2);
}

TEST(Math3D, EulerAnglesTurnAboutXThenYThenZ)
{
    const double quarter = std::numbers::pi / 2;
    EXPECT_EQ(eulerRotation(0, 0, 0), Mat4{1.0});
    // A w of 0 marks a direction, which a translation in the matrix would not move.
    const auto turned = [](const Mat4& m, const Vec3& v) { return Vec3(m * Vec4(v, 0.0)); };
    const Vec3 up{0, 1, 0};
    const Vec3 aboutXOnly = turned(eulerRotation(quarter, 0, 0), up);
    EXPECT_NEAR(aboutXOnly.z, 1, Tolerance);
    // About X first takes up to +Z, and then about Y takes +Z to +X; the other order leaves +Z.
    const Vec3 both = turned(eulerRotation(quarter, quarter, 0), up);
    EXPECT_NEAR(both.x, 1, Tolerance);
    EXPECT_NEAR(both.y, 0, Tolerance);
    EXPECT_NEAR(both.z, 0, Tolerance);
    const Vec3 all = turned(eulerRotation(quarter, quarter, quarter), up);
    EXPECT_NEAR(all.y, 1, Tolerance) << "then about Z takes +X to +Y";
}

TEST(Math3D, ATransformScalesThenTurnsThenMoves)
{
    // Traced for the point (1, 0, 0): scaling gives (2, 0, 0), the quarter turn about Z gives (0,
    // 2, 0), and the move gives (5, 2, 0). Moving before turning would put it elsewhere.
    const Mat4 m = composeTransform({5, 0, 0}, {0, 0, std::numbers::pi / 2}, {2, 3, 1});
    const Vec3 p = Vec3(m * Vec4(1, 0, 0, 1));
    EXPECT_NEAR(p.x, 5, Tolerance);
    EXPECT_NEAR(p.y, 2, Tolerance);
    EXPECT_NEAR(p.z, 0, Tolerance);
}

} // namespace
} // namespace quor::scene::testing
