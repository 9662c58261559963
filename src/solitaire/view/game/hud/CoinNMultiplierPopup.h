#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"

#include <memory>

namespace quor {
class Timer;
}

namespace quor::solitaire {

/// The cash-out popup of the coin bar: the points earned, the multiplier, the total and the bank,
/// over three backdrops that blink in turn for as long as the popup lives, hidden or not. The bar
/// owns it, fills its labels and listens to its button.
class CoinNMultiplierPopup : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.game.hud::CoinNMultiplierPopup";
    static constexpr const char* TOTAL_KEY = "cashout_total";
    static constexpr const char* BANK_KEY = "coin_bank";
    static constexpr const char* EARNED_RIGHT_CONSTANT = "cashout_popup_earned_yright";
    static constexpr const char* PAD_RIGHT_CONSTANT = "cashout_popup_padright";
    static constexpr int BACKDROP_COUNT = 3;

    std::shared_ptr<common::QuorLabel> popupCoinsEarnedAmount;
    std::shared_ptr<common::QuorLabel> popupMultiplier;
    std::shared_ptr<common::QuorLabel> popupTotalLabel;
    std::shared_ptr<common::QuorLabel> popupTotalAmount;
    std::shared_ptr<common::QuorLabel> popupYourCoinsLabel;
    std::shared_ptr<common::QuorLabel> popupYourCoinsAmount;
    std::shared_ptr<common::QuorAtlasImage> popupSpriteBg;
    std::shared_ptr<common::QuorAtlasImage> popupSpriteBg2;
    std::shared_ptr<common::QuorAtlasImage> popupSpriteBg3;
    std::shared_ptr<common::QuorButton> popupNextButton;
    /// The blink period, in milliseconds.
    double blinkRate = 1000.0 / 3.0;

    QUOR_FIELDS(CoinNMultiplierPopup, (common::QuorComponent),
        (popupCoinsEarnedAmount, popupMultiplier, popupTotalLabel, popupTotalAmount, popupYourCoinsLabel,
            popupYourCoinsAmount, popupSpriteBg, popupSpriteBg2, popupSpriteBg3, popupNextButton, blinkRate))

    static void registerClass();

    /// Places the amounts by their right edges, for the widths they have now.
    void rightJustifyLabels();
    /// The backdrop shown now, 0 to 2.
    int backdropIndex() const { return _backdropIndex; }

    void markFields(common::FieldMarks& marks) const override;

protected:
    void initialize() override;
    void draw() override;
    void onDispose() override;

private:
    void blink();
    static void placeRight(common::QuorLabel* label, double right);

    int _backdropIndex = 0;
    std::shared_ptr<Timer> _blinkTimer;
};

} // namespace quor::solitaire
