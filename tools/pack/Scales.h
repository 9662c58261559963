#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quor::pack {

/// One of the display scales every picture is drawn at, with the marks the game's asset records use for it.
struct Scale {
    double factor;
    std::string_view suffix;
    std::string_view md5Field;
};

inline constexpr std::array<Scale, 3> Scales = {{{1.0, "", "md5"}, {1.5, "@1_5x", "md5_15x"}, {2.0, "@2x", "md5_2x"}}};

/// The file name of an asset id at a scale: the scale's mark goes before the ".".
inline std::string variantName(const std::string& assetId, const Scale& scale)
{
    const auto dot = assetId.rfind('.');
    return assetId.substr(0, dot) + std::string(scale.suffix) + assetId.substr(dot);
}

} // namespace quor::pack
