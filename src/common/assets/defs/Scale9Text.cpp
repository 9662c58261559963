/*
 * Compares the text exactly when deciding whether a grid is given, so zeros written with spaces
 * count as one.
 */
#include "common/assets/defs/Scale9Text.h"

#include "core/utils/StringUtil.h"

namespace quor::common {

namespace {

constexpr std::string_view noGrid = "0,0,0,0";

} // namespace

bool Scale9Text::given(const std::string& text)
{
    return !text.empty() && text != noGrid;
}

display::Rectangle Scale9Text::rectangle(const std::string& text)
{
    return core::StringUtil::toRectangle(text);
}

} // namespace quor::common
