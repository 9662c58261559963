#pragma once

#include "common/assets/defs/AtlasDef.h"
#include "common/assets/defs/KeyedDef.h"
#include "engine/display/Geometry.h"

#include <optional>
#include <string>

namespace quor::common {

/// A picture inside an atlas, by the id "atlas-region". Only pictures with a nine-slice grid need
/// a record; any other region is reached through the default record a lookup gives. "default",
/// or an id without "-", names the region "default" of the atlas "ingame", which shows only in
/// debugger runtimes: elsewhere its region is the empty name, which names nothing.
class AtlasImageDef : public KeyedDef {
public:
    static constexpr std::string_view DEFAULT_ATLAS = "ingame";
    static constexpr std::string_view DEFAULT_REGION = "default";

    /// In pixels of the 1x picture set.
    std::string scale9;

    AtlasImageDef() = default;
    explicit AtlasImageDef(std::string imageId) { id = std::move(imageId); }
    explicit AtlasImageDef(const serial::XmlElement& element) { parse(element); }

    const std::string& getAtlasId() const;
    const std::string& getTextureId() const;
    /// "atlas-texture": under it picture widgets share one atlas texture.
    const std::string& getKey() const;
    bool hasScale9() const;
    /// Throws std::invalid_argument for a grid that is not four comma-separated numbers.
    const display::Rectangle& getScale9() const;

    /// Registers the aliases that the atlas region files in AMF3 carry, once per process: their
    /// records read as AtlasFileImageDef and AtlasFileDef.
    static void initializeAMF();

    QUOR_FIELDS(AtlasImageDef, (KeyedDef), (scale9))

private:
    bool namesDefault() const;

    mutable std::optional<std::string> _atlasId;
    mutable std::optional<std::string> _textureId;
    mutable std::optional<std::string> _key;
    mutable std::optional<display::Rectangle> _grid;
};

/// The same records under the aliases that the atlas region files in AMF3 carry. A class has
/// one alias, and the configuration's own records keep theirs, so these files read into these.
class AtlasFileImageDef : public AtlasImageDef {
public:
    QUOR_FIELDS(AtlasFileImageDef, (AtlasImageDef), ())
};

class AtlasFileDef : public AtlasDef {
public:
    QUOR_FIELDS(AtlasFileDef, (AtlasDef), ())
};

} // namespace quor::common
