#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace quor::scene {

/// The scene computes in 64-bit reals; what goes to the GPU is converted to 32-bit floats there.
using Vec3 = glm::dvec3;
using Vec4 = glm::dvec4;
using Mat4 = glm::dmat4;

/// The rotation of Euler angles in radians: about X by x, then about Y by y, then about Z by z
/// (a column vector is turned about X first). All three 0 gives the identity.
Mat4 eulerRotation(double x, double y, double z);
/// translation * rotation(Euler x, y, z) * scale.
Mat4 composeTransform(const Vec3& position, const Vec3& eulerAngles, const Vec3& scale);

} // namespace quor::scene
