#pragma once

namespace quor::common {

/// Makes particle effects available to the interface: installs the effect widget's display maker
/// (AMF3 bytes are read as AMF3, a decoded JSON object as a JSON effect, each wrapped in a
/// VfxDisplay), registers the effect file's AMF3 class aliases and the particle techniques.
/// Calling it again changes nothing.
void registerParticles();

} // namespace quor::common
