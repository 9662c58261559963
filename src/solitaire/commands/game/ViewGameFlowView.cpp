/*
 * Implements the game-flow interface by forwarding to the view root, the asset catalogue and the
 * bank animations. Calls that need the view root look it up anew each time and fall back to doing
 * nothing, to 0, to false or to a private signal, so commands can run with no interface up. Calls
 * that only make pictures, and the one that points at a gem, do not check for the view root. The
 * single instance sits in a replaceable slot created on first use.
 */
#include "solitaire/commands/game/GameFlowView.h"

#include "common/assets/AssetManager.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorImage.h"
#include "core/logging/Log.h"
#include "engine/display/Sprite.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/bank/BankAnimManager.h"
#include "solitaire/view/game/hud/CoinNMultiplier.h"
#include "solitaire/view/game/table/InviteImage.h"
#include "solitaire/view/slotmachine/SlotMachineView.h"

#include <cstdlib>
#include <utility>

namespace quor::solitaire {

namespace {

/// The game-flow commands' interface over the view root; with no view root up, nothing shows.
class ViewGameFlowView final : public GameFlowView {
public:
    std::int32_t showPopup(const std::shared_ptr<PopupModel>& popup) override
    {
        return SolitaireView::instance() ? SolitaireView::showPopup(popup) : 0;
    }

    Widget image(const std::string& id) override { return common::AssetManager::getImage(id); }

    Widget atlasImage(const std::string& id) override { return common::AssetManager::getAtlasImage(id); }

    // An unknown style gives null back, and the label is set only on a button that was made, so
    // callers must check the result before using it.
    Widget button(const std::string& style, const std::string& text) override
    {
        auto made = common::AssetManager::getButton(style);
        if (made) {
            made->setLabel(text);
        }
        return made;
    }

    // Child order is what puts the frame over the character, since later children draw on top.
    // Each picture is optional: a missing character or friend picture is left out, and the caller
    // still gets a sprite holding the frame, never null.
    Widget invitePicture(const std::string& imageId, const std::optional<std::string>& pictureUrl) override
    {
        auto picture = std::make_shared<display::Sprite>();
        if (const auto character = common::AssetManager::getImage(imageId)) {
            picture->addChild(character);
        }
        const auto frame = create<InviteImage>();
        if (pictureUrl) {
            if (const auto friendPicture = common::AssetManager::getImage(*pictureUrl)) {
                frame->imageContainer->addChild(friendPicture);
            }
        }
        picture->addChild(frame);
        return picture;
    }

    Widget multiplierIcon(std::int32_t multiplier, std::int32_t scoreForRun) override
    {
        return CoinNMultiplier::getMultiplierIcon(multiplier, scoreForRun);
    }

    Widget gemIcon(std::int32_t gemId) override { return GameModel::getIconGemImageFromGemId(gemId); }

    void showGems(const std::string& page) override
    {
        if (const auto view = SolitaireView::instance()) {
            view->showGems(page);
        }
    }

    void showGemTrayForAFewSeconds() override
    {
        if (const auto view = SolitaireView::instance()) {
            view->showGemTrayForAFewSeconds();
        }
    }

    // Returns a reference, so there has to be a signal even with no view root; _noTray fills that
    // role and nothing in this class dispatches it. A listener added to it is not carried over to
    // a view root that comes up later.
    Signal<>& onHideGemTray() override
    {
        const auto view = SolitaireView::instance();
        return view ? view->onHideGemTray : _noTray;
    }

    void showGem(std::int32_t gemId) override { BankAnimManager::instance().showGem(gemId); }

    bool openSlotMachine(std::int32_t freeSpins, Callback onLeave) override
    {
        const auto view = SolitaireView::instance();
        if (!view || !view->navigator() || !view->navigator()->hasScreen(SolitaireView::SLOTMACHINE)) {
            core::Log::info("not built yet: SlotMachineView");
            return false;
        }
        // The navigation comes before the lookup of the machine, so a false from the check below
        // is returned after the screen change was already requested. The earlier check returns
        // before anything has changed.
        view->genericGoToScreen(SolitaireView::SLOTMACHINE);
        const auto machine = SlotMachineView::instance();
        if (!machine) {
            core::Log::info("not built yet: SlotMachineView");
            return false;
        }
        // The sign picks the direction and the size the number of calls: 3 calls setIsFree(true)
        // three times, -2 calls setIsFree(false) twice, and 0 makes no call.
        const bool add = freeSpins > 0;
        for (std::int32_t spin = 0; spin < std::abs(freeSpins); ++spin) {
            machine->setIsFree(add);
        }
        machine->setBackCallBack(std::move(onLeave));
        return true;
    }

    void showAchievementPopup(std::int32_t deckIndex, std::int32_t pieceIndex, Callback onComplete) override
    {
        SolitaireView::showAchievementPopup(deckIndex, pieceIndex, std::move(onComplete));
    }

    void showDeckBack(std::int32_t deckIndex, std::int32_t pieceIndex) override
    {
        SolitaireView::showDeckBack(deckIndex, pieceIndex);
    }

private:
    Signal<> _noTray;
};

} // namespace

// The function-local static is built on the first call, whatever the caller then does with it, so
// a test that assigns its own view replaces the default one. The result is a reference to the
// slot; copy the pointer to keep one implementation alive across a replacement.
std::shared_ptr<GameFlowView>& GameFlowView::installed()
{
    static std::shared_ptr<GameFlowView> view = std::make_shared<ViewGameFlowView>();
    return view;
}

} // namespace quor::solitaire
