/*
 * Splits a picture id into atlas and region on first use, keeps both with the shared key and the
 * parsed grid, and registers the AMF3 aliases.
 */
#include "common/assets/defs/AtlasImageDef.h"

#include "common/assets/defs/Scale9Text.h"
#include "core/utils/DeviceUtil.h"
#include "engine/serial/ClassRegistry.h"

#include <mutex>

namespace quor::common {

namespace {

constexpr char separator = '-';

} // namespace

bool AtlasImageDef::namesDefault() const
{
    return id == DEFAULT_REGION || id.find(separator) == std::string::npos;
}

const std::string& AtlasImageDef::getAtlasId() const
{
    if (!_atlasId) {
        // The first "-" separates, so "ui-btn-red" is region "btn-red" of atlas "ui".
        _atlasId = namesDefault() ? std::string(DEFAULT_ATLAS) : id.substr(0, id.find(separator));
    }
    return *_atlasId;
}

const std::string& AtlasImageDef::getTextureId() const
{
    if (_textureId) {
        return *_textureId;
    }
    std::string texture = namesDefault() ? std::string(DEFAULT_REGION) : id.substr(id.find(separator) + 1);
    // Also applies to "ui-default", where the id itself names the region. Since the result is
    // kept, the key built from it ends in "-" outside debugger runtimes.
    if (texture == DEFAULT_REGION && !core::DeviceUtil::isDebugger()) {
        texture.clear();
    }
    _textureId = std::move(texture);
    return *_textureId;
}

const std::string& AtlasImageDef::getKey() const
{
    if (!_key) {
        _key = getAtlasId() + separator + getTextureId();
    }
    return *_key;
}

bool AtlasImageDef::hasScale9() const
{
    return Scale9Text::given(scale9);
}

const display::Rectangle& AtlasImageDef::getScale9() const
{
    if (!_grid) {
        _grid = Scale9Text::rectangle(scale9);
    }
    return *_grid;
}

void AtlasImageDef::initializeAMF()
{
    static std::once_flag once;
    // Concurrent callers wait here until both aliases are registered.
    std::call_once(once, [] {
        serial::ClassRegistry::addAlias<AtlasFileImageDef>("quor.AtlasImageDef");
        serial::ClassRegistry::addAlias<AtlasFileDef>("quor.AtlasDef");
    });
}

} // namespace quor::common
