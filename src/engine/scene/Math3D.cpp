/*
 * Builds rotation and local transform matrices for column vectors from glm's basic ones.
 */
#include "engine/scene/Math3D.h"

#include <glm/gtc/matrix_transform.hpp>

namespace quor::scene {

namespace {

const Vec3 XAxis{1, 0, 0};
const Vec3 YAxis{0, 1, 0};
const Vec3 ZAxis{0, 0, 1};

} // namespace

Mat4 eulerRotation(double x, double y, double z)
{
    const Mat4 identity{1.0};
    // The rightmost factor turns a column vector first.
    return glm::rotate(identity, z, ZAxis) * glm::rotate(identity, y, YAxis) * glm::rotate(identity, x, XAxis);
}

Mat4 composeTransform(const Vec3& position, const Vec3& eulerAngles, const Vec3& scale)
{
    const Mat4 identity{1.0};
    // Scale acts first and translation last: with no rotation, scale 2 and position (5, 0, 0), the
    // point (1, 0, 0) lands on (7, 0, 0).
    return glm::translate(identity, position) * eulerRotation(eulerAngles.x, eulerAngles.y, eulerAngles.z)
        * glm::scale(identity, scale);
}

} // namespace quor::scene
