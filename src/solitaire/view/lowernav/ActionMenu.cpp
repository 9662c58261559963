/*
 * Builds a column of buttons over a background when the menu is initialized, and lays the column
 * out again on each draw. Each button carries the position it was added with, and release() needs
 * only that number to tell the store and the settings from a screen entry. Placement follows the
 * adding of entries, because the background's size, and so getDisplayHeight(), comes from theirs.
 */
#include "solitaire/view/lowernav/ActionMenu.h"

#include "common/assets/AssetManager.h"
#include "common/assets/Localization.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "core/logging/Log.h"
#include "solitaire/view/SolitaireView.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace quor::solitaire {

namespace {
constexpr int STORE_POSITION = 0;
constexpr int SETTINGS_POSITION = 1;
constexpr int OWN_ENTRIES = 2;
constexpr const char* STORE_TAB = "coins";
} // namespace

ActionMenu::ActionMenu(std::vector<std::string> customEntries) : _customEntries(std::move(customEntries))
{
}

void ActionMenu::registerClass()
{
    common::ComponentRegistry::add<ActionMenu>(NAME);
}

std::string ActionMenu::iconFor(const std::string& key)
{
    static const std::map<std::string, std::string> icons = {
        {STORE_KEY, "ingame-icon_small_optionbar_shop"},
        {SETTINGS_KEY, "ingame-icon_small_optionbar_option"},
        {"pass", "ingame-icon_small_optionbar_pass"},
        {"quit", "ingame-icon_small_optionbar_exit"},
        {"new_game", "ingame-icon_small_optionbar_exit"},
    };
    const auto found = icons.find(key);
    return found == icons.end() ? std::string() : found->second;
}

int ActionMenu::getDisplayHeight() const
{
    // Until initialize() has fetched a background, MIN_HEIGHT stands in, which gives 100 - 20 =
    // 80.
    const double height = _background ? _background->height() : MIN_HEIGHT;
    return static_cast<int>(height) - HEIGHT_OFFSET;
}

void ActionMenu::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    marks.exposed("PAD_TOP")
        .exposed("PAD_LEFT")
        .exposed("PAD_RIGHT")
        .exposed("SPACING")
        .exposed("PAD_BOTTOM")
        .exposed("HEIGHT_OFFSET");
}

void ActionMenu::initialize()
{
    common::QuorComponent::initialize();
    _background = common::AssetManager::getAtlasImage(BACKGROUND_ID);
    if (_background) {
        // It goes in before the entries so that they are drawn over it.
        addChild(_background);
    }
    addEntry(STORE_KEY, STORE_POSITION);
    addEntry(SETTINGS_KEY, SETTINGS_POSITION);
    for (std::size_t i = 0; i < _customEntries.size(); ++i) {
        addEntry(_customEntries[i], OWN_ENTRIES + static_cast<int>(i));
    }
    placeEntries();
}

void ActionMenu::draw()
{
    common::QuorComponent::draw();
    placeEntries();
}

void ActionMenu::onDispose()
{
    onCustomMenuSelect.removeAll();
    common::QuorComponent::onDispose();
}

void ActionMenu::addEntry(const std::string& key, int position)
{
    auto button = common::AssetManager::getButton(ENTRY_BUTTON_ID);
    // The position is passed in rather than counted from _entries, so a button that cannot be made
    // does not shift the numbers of the entries after it.
    if (!button) {
        return;
    }
    button->setLabel(common::Localization::getString(key));
    if (const auto icon = iconFor(key); !icon.empty()) {
        button->setDefaultIcon(common::AssetManager::getAtlasImage(icon));
    }
    button->onRelease.add(*this, [this, position] { release(position); });
    addChild(button);
    _entries.push_back(std::move(button));
}

void ActionMenu::release(int position)
{
    if (position == STORE_POSITION) {
        core::Log::info("ActionMenu: onStore");
        // The dispatch comes first so that a listener can close the menu before the store opens.
        onCustomMenuSelect.dispatch(OWN_ENTRY);
        SolitaireView::showStore(STORE_TAB);
        return;
    }
    if (position == SETTINGS_POSITION) {
        onCustomMenuSelect.dispatch(OWN_ENTRY);
        SolitaireView::showSettings();
        return;
    }
    // Position 3 is the screen's second entry and goes out as 3 - 2 = 1.
    onCustomMenuSelect.dispatch(position - OWN_ENTRIES);
}

void ActionMenu::placeEntries()
{
    double top = PAD_TOP;
    double right = 0;
    for (const auto& entry : _entries) {
        top += SPACING;
        entry->setX(PAD_LEFT);
        entry->setY(top);
        const double width = std::isnan(entry->width()) ? 0 : entry->width();
        // A NaN height would spread through top to the y of every later entry, so it counts as
        // zero.
        const double height = std::isnan(entry->height()) ? 0 : entry->height();
        top += height;
        right = std::max(right, PAD_LEFT + width);
    }
    if (!_background) {
        return;
    }
    // Two entries 50 wide and 40 high give top = 9 + 13 + 40 + 13 + 40 = 115 and right = 20 + 50 =
    // 70, so the background becomes 84 by 145.
    _background->setWidth(std::max(MIN_WIDTH, right + PAD_RIGHT));
    _background->setHeight(std::max(MIN_HEIGHT, top + PAD_BOTTOM));
}

} // namespace quor::solitaire
