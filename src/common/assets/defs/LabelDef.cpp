/*
 * Turns a label style into a text format whose size is in scaled pixels, while the font service is
 * asked with the unscaled design size.
 */
#include "common/assets/defs/LabelDef.h"

#include "common/assets/defs/IDefViews.h"
#include "core/utils/AppUtil.h"
#include "engine/serial/Value.h"

#include <cmath>

namespace quor::common {

int LabelDef::scaledSize() const
{
    // At a scale of 1.5, size 12 gives 18, and size 13 gives 19.5, which rounds to 20.
    return serial::toInt32(std::round(size * core::AppUtil::scale()));
}

TextFormat LabelDef::getBitmapFontTextFormat() const
{
    TextFormat format;
    format.size = static_cast<float>(scaledSize());
    format.color = color;
    format.letterSpacing = static_cast<float>(letterSpacing);
    if (const auto views = IDefViews::installed()) {
        format.font = views->font(font, size, numbersOnly);
    }
    return format;
}

} // namespace quor::common
