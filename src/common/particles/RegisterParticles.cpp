/*
 * Turns the content of an effect file into a display, choosing the reader by the form the content
 * has, and installs that function as the widget's maker. Bytes are tried first, then a decoded
 * value.
 */
#include "common/particles/RegisterParticles.h"

#include "common/particles/FastParticleShader.h"
#include "common/particles/Vfx.h"
#include "common/particles/VfxDisplay.h"
#include "common/ui/IVfxDisplay.h"

#include <stdexcept>

namespace quor::common {

namespace {

std::shared_ptr<IVfxDisplay> makeDisplay(const core::CacheContent& source)
{
    if (auto bytes = source.bytes()) {
        // readAMF stores the bytes in the effect itself, so just the JSON branch has to set the
        // source.
        return create<VfxDisplay>(Vfx::readAMF(std::move(bytes)));
    }
    if (const auto* value = source.value()) {
        auto effect = Vfx::createVFXFromJsonObject(*value);
        // The widget hands out its own content; keep that very object as the source.
        effect->jsonObject = source;
        return create<VfxDisplay>(std::move(effect));
    }
    throw std::runtime_error("an effect file is neither AMF3 bytes nor a JSON object");
}

} // namespace

void registerParticles()
{
    Vfx::registerAliases();
    FastParticleShader::registerTechniques();
    IVfxDisplay::installMaker(&makeDisplay);
}

} // namespace quor::common
