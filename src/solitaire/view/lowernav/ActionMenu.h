#pragma once

#include "common/ui/QuorComponent.h"
#include "engine/runtime/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quor::common {
class QuorAtlasImage;
class QuorButton;
} // namespace quor::common

namespace quor::solitaire {

/// The small menu that the lower bar slides up above itself: the store and the settings, then the
/// entries that the screen on display asks for. It builds and places its children itself on its
/// first arrival on the stage. The store and settings entries open their screens themselves.
class ActionMenu : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.lowernav::ActionMenu";
    static constexpr const char* BACKGROUND_ID = "ingame-ui_optionsbg";
    static constexpr const char* ENTRY_BUTTON_ID = "ingame_bbar_optionsitem";
    static constexpr const char* STORE_KEY = "game_store";
    static constexpr const char* SETTINGS_KEY = "settings";
    /// What onCustomMenuSelect carries for the menu's own entries.
    static constexpr int OWN_ENTRY = -1;
    static constexpr double MIN_WIDTH = 64;
    static constexpr double MIN_HEIGHT = 100;

    std::int32_t PAD_TOP = 9;
    std::int32_t PAD_LEFT = 20;
    std::int32_t PAD_RIGHT = 14;
    std::int32_t SPACING = 13;
    std::int32_t PAD_BOTTOM = 30;
    std::int32_t HEIGHT_OFFSET = 20;

    QUOR_FIELDS(ActionMenu, (common::QuorComponent), (PAD_TOP, PAD_LEFT, PAD_RIGHT, SPACING, PAD_BOTTOM, HEIGHT_OFFSET))

    /// Sent when an entry is released: a screen entry's place among the screen's entries from 0,
    /// or OWN_ENTRY for the store and the settings, before their screen opens.
    Signal<int> onCustomMenuSelect;

    explicit ActionMenu(std::vector<std::string> customEntries = {});

    static void registerClass();
    /// The atlas image shown in an entry for its string key; empty for none.
    static std::string iconFor(const std::string& key);

    /// The background's height less HEIGHT_OFFSET: how far the bar raises the menu.
    int getDisplayHeight() const;
    const std::vector<std::string>& customEntries() const { return _customEntries; }
    const std::vector<std::shared_ptr<common::QuorButton>>& entryButtons() const { return _entries; }

    void markFields(common::FieldMarks& marks) const override;

protected:
    void initialize() override;
    void draw() override;
    void onDispose() override;

private:
    void addEntry(const std::string& key, int position);
    void release(int position);
    void placeEntries();

    std::vector<std::string> _customEntries;
    std::shared_ptr<common::QuorAtlasImage> _background;
    std::vector<std::shared_ptr<common::QuorButton>> _entries;
};

} // namespace quor::solitaire
