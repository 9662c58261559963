#pragma once

#include "IconSet.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace quor::pack {

/// Turns an SVG source into the text the renderer draws. A source may be a template whose
/// "{{name}}" marks take the picture's parameters, and may name illustrations of an icon set as
/// <use href="icon:PREFIX:NAME" x y width height/>, which are put in place. Every error names the
/// source file.
class SvgSource {
public:
    /// Fills the marks. A mark without a parameter and a parameter without a mark are both errors,
    /// either being a misspelling: the first is reported against the template, the second against
    /// the file that gave the parameters.
    static std::string expand(const std::string& text, const std::map<std::string, std::string>& params,
        const std::filesystem::path& file, const std::filesystem::path& declaredIn);

    /// Puts the illustrations in, and refuses what the renderer would silently get wrong: an unknown
    /// font family (it would draw another font) and feDropShadow (it would drop the element).
    static std::string prepare(const std::string& text, const std::filesystem::path& file, IconSet& icons,
        const std::set<std::string>& families);

    /// Whether the text names any illustration, so that the icon sets feed the cache key.
    static bool usesIcons(const std::string& text);
};

} // namespace quor::pack
