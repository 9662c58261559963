/*
 * Gives a text field its fixed sizes, padding, text format and atlas skins, all before the base
 * initialization runs.
 */
#include "common/ui/QuorTextInput.h"

#include "common/assets/defs/AtlasSkin.h"
#include "common/assets/defs/IDefViews.h"

#include <string>

namespace quor::common {

namespace {

constexpr const char* SkinAtlas = "ingame";
constexpr const char* Skin = "inset_skin";
constexpr const char* DisabledSkin = "inset_disabled_skin";

} // namespace

void QuorTextInput::initialize()
{
    setMinWidth(MIN_SIDE);
    setMinHeight(MIN_SIDE);
    setPadding(PADDING, PADDING, PADDING, PADDING);
    TextFormat format;
    format.size = FONT_SIZE;
    format.color = TEXT_COLOUR;
    // Without installed views the format keeps its default font, and setFont and setFormat below
    // both receive that same value.
    if (const auto views = IDefViews::installed()) {
        format.font = views->font(std::string(FONT), FONT_SIZE, false);
    }
    setFont(format.font);
    setFormat(format);
    setBackgroundSkin(AtlasSkin::make(SkinAtlas, Skin, SKIN_WIDTH, SKIN_HEIGHT));
    setDisabledSkin(AtlasSkin::make(SkinAtlas, DisabledSkin, SKIN_WIDTH, SKIN_HEIGHT));
    TextInput::initialize();
}

} // namespace quor::common
