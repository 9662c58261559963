#pragma once

namespace quor::common::shaders {

/// GLSL ES 3.00 pieces of the particle programs (see ParticlePrograms): the vertex stage's common
/// part, the main functions of the camera-facing and the axis programs, and the one fragment
/// stage. Switches: UV_ANIM (texture frames), DUAL (a mask), AXIS_FIXED / AXIS_VELOCITY /
/// AXIS_TUMBLE (the axis variants).
extern const char* const VertexCommon;
extern const char* const CameraFacingMain;
extern const char* const AxisMain;
extern const char* const Fragment;

} // namespace quor::common::shaders
