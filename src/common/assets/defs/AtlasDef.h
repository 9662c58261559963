#pragma once

#include "common/assets/defs/KeyedDef.h"

#include <string>
#include <vector>

namespace quor::common {

/// A texture atlas: its texture and its region data, both asset ids. Region names are used in a
/// normal form (lower case, "_" for "-"), by atlas picture ids and code alike.
class AtlasDef : public KeyedDef {
public:
    std::string imageUrl;
    std::string dataUrl;
    bool generateMacros = false;
    /// The normalised region names, sorted; filled by parseNames, not stored in the file.
    std::vector<std::string> names;

    AtlasDef() = default;
    explicit AtlasDef(const serial::XmlElement& element) { parse(element); }

    /// Collects the names of the SubTexture children of the atlas's XML region data. The region
    /// reader normalises the names it keeps with normaliseName, so both agree.
    void parseNames(const serial::XmlElement& data);
    static std::string normaliseName(const std::string& name);

    QUOR_FIELDS(AtlasDef, (KeyedDef), (imageUrl, dataUrl, generateMacros))
};

} // namespace quor::common
