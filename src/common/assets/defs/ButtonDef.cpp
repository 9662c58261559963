/*
 * Answers for a button state which skin, icon and label style the record names, and makes the
 * matching pictures and formats. Each lookup goes through one table of member pointers indexed by
 * the state; pictures then come from AtlasSkin, captions and their formats from the installed
 * views.
 */
#include "common/assets/defs/ButtonDef.h"

#include "common/assets/defs/AtlasSkin.h"
#include "common/assets/defs/IDefViews.h"
#include "common/assets/defs/LabelDef.h"
#include "engine/display/DisplayObject.h"

#include <array>

namespace quor::common {

namespace {

using Member = std::string ButtonDef::*;

// Holds pointers to members, not values, so one constant table serves every ButtonDef.
struct StateFields {
    Member skin;
    Member icon;
    Member label;
};

constexpr std::size_t stateCount = 7;

/// In the order of ButtonState.
constexpr std::array<StateFields, stateCount> stateFields = {{
    {&ButtonDef::defaultSkin, &ButtonDef::defaultIcon, &ButtonDef::defaultLabelId},
    {&ButtonDef::upSkin, &ButtonDef::upIcon, &ButtonDef::upLabelId},
    {&ButtonDef::downSkin, &ButtonDef::downIcon, &ButtonDef::downLabelId},
    {&ButtonDef::disabledSkin, &ButtonDef::disabledIcon, &ButtonDef::disabledLabelId},
    {&ButtonDef::defaultSelectedSkin, &ButtonDef::defaultSelectedIcon, &ButtonDef::defaultSelectedLabelId},
    {&ButtonDef::selectedUpSkin, &ButtonDef::selectedUpIcon, &ButtonDef::selectedUpLabelId},
    {&ButtonDef::selectedDownSkin, &ButtonDef::selectedDownIcon, &ButtonDef::selectedDownLabelId},
}};

const StateFields& fieldsOf(ButtonState state)
{
    // The enumerator's value is the index: Disabled is 3 and finds the fourth row. A new state
    // needs a row at its own position and a larger stateCount; at() throws for a value beyond the
    // table.
    return stateFields.at(static_cast<std::size_t>(state));
}

} // namespace

const std::string& ButtonDef::skinName(ButtonState state) const
{
    return this->*fieldsOf(state).skin;
}

const std::string& ButtonDef::iconName(ButtonState state) const
{
    return this->*fieldsOf(state).icon;
}

const std::string& ButtonDef::labelId(ButtonState state) const
{
    return this->*fieldsOf(state).label;
}

std::shared_ptr<display::DisplayObject> ButtonDef::getSkin(ButtonState state) const
{
    return AtlasSkin::make(atlas, skinName(state), skinWidth, skinHeight);
}

std::shared_ptr<display::DisplayObject> ButtonDef::getIcon(ButtonState state) const
{
    // Icons take the skin's size too; the record has no separate icon size.
    return AtlasSkin::make(atlas, iconName(state), skinWidth, skinHeight);
}

std::optional<TextFormat> ButtonDef::getTextFormat(ButtonState state) const
{
    const auto& label = labelId(state);
    const auto views = IDefViews::installed();
    // No other state stands in here: a style with only defaultLabelId gives no format for Down.
    if (label.empty() || !views) {
        return std::nullopt;
    }
    const auto style = views->labelStyle(label);
    if (!style) {
        return std::nullopt;
    }
    return style->getBitmapFontTextFormat();
}

std::string ButtonDef::defaultLabelStyle() const
{
    // The order decides: with defaultLabelId empty, defaultSelectedLabelId wins over upLabelId.
    // The labels for disabled, selected up and selected down are not considered.
    for (const auto* candidate : {&defaultLabelId, &defaultSelectedLabelId, &upLabelId, &downLabelId}) {
        if (!candidate->empty()) {
            return *candidate;
        }
    }
    return std::string(FALLBACK_LABEL);
}

std::shared_ptr<display::DisplayObject> ButtonDef::getDefaultLabel() const
{
    const auto views = IDefViews::installed();
    return views ? views->label(defaultLabelStyle()) : nullptr;
}

} // namespace quor::common
