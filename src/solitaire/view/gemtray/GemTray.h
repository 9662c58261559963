#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorQuad.h"
#include "common/ui/widgets/BlueBadge.h"
#include "engine/controls/Button.h"
#include "engine/runtime/Signal.h"
#include "solitaire/view/gemtray/GemDescription.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace quor {
class Tween;
}

namespace quor::solitaire {

class CurrencyModel;

/// The in-game tray of the four suit gems with the wallet's count of each. A tap on a gem opens
/// its description, whose go button uses the gem on the current game, first buying it for coins
/// (or through the store's coin pack with that gem) when the wallet holds none. A tap outside
/// the tray closes it. The view root builds it with the tag of the page that opened it, holds at
/// most one and disposes it when it is hidden.
class GemTray : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.gemtray::GemTray";
    static constexpr const char* CATEGORY = "ui-gemtray";
    static constexpr std::int32_t GEM_PRICE_COINS = 100;
    static constexpr double PANEL_MOVE_SECONDS = 0.3;
    static constexpr double SKIN_SIDE = 100;
    static constexpr std::uint32_t BLACK = 0x000000;

    std::shared_ptr<common::QuorQuad> trayBg;
    std::shared_ptr<common::QuorButton> gemSpades;
    std::shared_ptr<common::QuorButton> gemHearts;
    std::shared_ptr<common::QuorButton> gemDiamonds;
    std::shared_ptr<common::QuorButton> gemClubs;
    std::shared_ptr<GemDescription> description;
    std::shared_ptr<common::BlueBadge> spadesCount;
    std::shared_ptr<common::BlueBadge> heartsCount;
    std::shared_ptr<common::BlueBadge> clubsCount;
    std::shared_ptr<common::BlueBadge> diamondsCount;
    std::shared_ptr<common::QuorAtlasImage> littleGemSpades;
    std::shared_ptr<common::QuorAtlasImage> littleGemHearts;
    std::shared_ptr<common::QuorAtlasImage> littleGemDiamonds;
    std::shared_ptr<common::QuorAtlasImage> littleGemClubs;

    /// How far above the screen's bottom the tray ends: it sits on the lower bar.
    double bottomMargin = 80;
    double bgAlpha = 0.15;
    double bgOverAlpha = 0.35;
    double trayAlpha = 0.25;
    double descXSpades = 10;
    double descArrowXSpades = 10;
    double descXHearts = 20;
    double descArrowXHearts = 20;
    double descXDiamonds = 40;
    double descArrowXDiamonds = 40;
    double descXClubs = 60;
    double descArrowXClubs = 60;
    std::string spadesName = "gemtray_spades";
    std::string heartsName = "gemtray_hearts";
    std::string diamondsName = "gemtray_diamonds";
    std::string clubsName = "gemtray_clubs";
    std::string spadesDesc = "gemtray_spades_desc";
    std::string heartsDesc = "gemtray_hearts_desc";
    std::string diamondsDesc = "gemtray_diamonds_desc";
    std::string clubsDesc = "gemtray_clubs_desc";

    QUOR_FIELDS(GemTray, (common::QuorComponent),
        (trayBg, gemSpades, gemHearts, gemDiamonds, gemClubs, description, spadesCount, heartsCount, clubsCount,
            diamondsCount, littleGemSpades, littleGemHearts, littleGemDiamonds, littleGemClubs, bottomMargin, bgAlpha,
            bgOverAlpha, trayAlpha, descXSpades, descArrowXSpades, descXHearts, descArrowXHearts, descXDiamonds,
            descArrowXDiamonds, descXClubs, descArrowXClubs, spadesName, heartsName, diamondsName, clubsName,
            spadesDesc, heartsDesc, diamondsDesc, clubsDesc))

    explicit GemTray(std::string fromPage);

    static void registerClass();

    const std::string& fromPage() const { return _fromPage; }
    /// The plain button behind the tray whose release closes it.
    const std::shared_ptr<Button>& backgroundButton() const { return _backgroundButton; }

    /// Opens the description of that gem, as a tap on its button does.
    void showGem(std::int32_t gemId);
    /// The go button's step for that gem; does nothing without a current game.
    void useGem(std::int32_t gemId);

    void markFields(common::FieldMarks& marks) const override;

protected:
    void onCreate() override;
    void initialize() override;
    void draw() override;
    void onDispose() override;

private:
    struct GemSlot;
    static const std::array<GemSlot, 4>& slots();
    const GemSlot* slotOf(std::int32_t gemId) const;
    void connectButtons();
    void dressBackground();
    void applyWallet();
    static void hide();

    std::string _fromPage;
    std::shared_ptr<Button> _backgroundButton;
    std::shared_ptr<Tween> _panelMove;
    Connection _walletChange;
};

} // namespace quor::solitaire
