#pragma once

#include "common/assets/defs/KeyedDef.h"
#include "engine/display/Geometry.h"

#include <string>

namespace quor::common {

/// A plain picture widget: its file (an asset id or a full URL) and an optional nine-slice grid in
/// pixels of the file actually loaded.
class ImageDef : public KeyedDef {
public:
    std::string url;
    std::string scale9;

    ImageDef() = default;
    ImageDef(std::string imageId, std::string fileUrl) : url(std::move(fileUrl)) { id = std::move(imageId); }
    explicit ImageDef(const serial::XmlElement& element) { parse(element); }

    bool hasScale9() const;
    /// Worked out on every call; throws std::invalid_argument for a grid that is not four
    /// comma-separated numbers.
    display::Rectangle getScale9() const;

    QUOR_FIELDS(ImageDef, (KeyedDef), (url, scale9))
};

} // namespace quor::common
