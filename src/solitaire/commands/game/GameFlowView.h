#pragma once

#include "engine/runtime/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quor::display {
class DisplayObject;
}

namespace quor::solitaire {

class PopupModel;

/// What the game-flow commands need of the interface beyond their table: popups, pictures for
/// them, the gem tray, the slot machine, the quest popup and the deck screen. The default one
/// (made on first use of installed()) works over the view root; tests install their own.
class GameFlowView {
public:
    using Callback = std::function<void()>;
    using Widget = std::shared_ptr<display::DisplayObject>;

    virtual ~GameFlowView() = default;

    /// Gives the popup's id, or 0 when there is no view root to show it on.
    virtual std::int32_t showPopup(const std::shared_ptr<PopupModel>& popup) = 0;
    /// A new picture of the catalogue's images, or null when it has none of that id.
    virtual Widget image(const std::string& id) = 0;
    /// A new atlas picture of the catalogue, or null when it has none of that id.
    virtual Widget atlasImage(const std::string& id) = 0;
    /// A new button of that catalogue style with that text, or null.
    virtual Widget button(const std::string& style, const std::string& text) = 0;
    /// A character picture of the catalogue with the other player's picture framed on top; the
    /// frame stays empty without a URL.
    virtual Widget invitePicture(const std::string& imageId, const std::optional<std::string>& pictureUrl) = 0;
    /// The coin bar's picture of a multiplier value.
    virtual Widget multiplierIcon(std::int32_t multiplier, std::int32_t scoreForRun) = 0;
    /// The icon of a gem, by gem id.
    virtual Widget gemIcon(std::int32_t gemId) = 0;

    /// Shows the gem tray tagged with the page, or removes the one shown.
    virtual void showGems(const std::string& page) = 0;
    virtual void showGemTrayForAFewSeconds() = 0;
    /// Dispatched each time a gem tray is removed.
    virtual Signal<>& onHideGemTray() = 0;
    /// The bank's gem counter points at that gem for a moment.
    virtual void showGem(std::int32_t gemId) = 0;

    /// Goes to the slot machine with that many free spins added (taken away when negative);
    /// onLeave runs once, when the player leaves it. False, and onLeave not kept, when the game has no slot machine.
    virtual bool openSlotMachine(std::int32_t freeSpins, Callback onLeave) = 0;

    virtual void showAchievementPopup(std::int32_t deckIndex, std::int32_t pieceIndex, Callback onComplete) = 0;
    virtual void showDeckBack(std::int32_t deckIndex, std::int32_t pieceIndex) = 0;

    /// The one slot; assign to replace the implementation.
    static std::shared_ptr<GameFlowView>& installed();
};

} // namespace quor::solitaire
