#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"
#include "common/ui/QuorVFX.h"
#include "engine/display/Sprite.h"
#include "solitaire/view/game/hud/CoinNMultiplierPopup.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace quor {
class Timer;
}
namespace quor::core {
class DelayedCall;
}
namespace quor::display {
class DisplayObject;
class DisplayObjectContainer;
class Image;
} // namespace quor::display

namespace quor::solitaire {

class GameModel;

/// The coin bar of the table's top bar: a row of coins that fills as the run scores (one coin for
/// every two points) and the icon of the multiplier that applies to the run. cashOut() opens its
/// popup, which counts the bank up coin by coin; once the player closes it the bar empties and
/// sends the bubbling EVENT_CASHOUT_COMPLETE. The coins are made once, when their pictures are
/// there, and only shown, hidden and faded after that.
class CoinNMultiplier : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.game.hud::CoinNMultiplier";
    /// The record type of the bar's plain containers (the coin rows, the icon's holder).
    static constexpr const char* CONTAINER_NAME = "quorvane.solitaire.view.game.hud::Container";
    static constexpr const char* EVENT_CASHOUT_COMPLETE = "eventCashoutComplete";
    static constexpr const char* CASHOUT_EFFECT_ID = "cashout_1x";
    static constexpr int POINTS_PER_COIN = 2;
    static constexpr double PART_LIT_ALPHA = 0.35;
    static constexpr double COIN_FADE_SECONDS = 0.3;
    static constexpr double COUNT_PERIOD_MS = 1000.0 / 10.0;
    static constexpr double POPUP_FADE_DELAY = 0.3;
    static constexpr double POPUP_FADE_SECONDS = 0.5;
    static constexpr double CLOSE_WAIT_SECONDS = 0.3;
    static constexpr double ZERO_MULTIPLIER_COIN_X = 5;

    /// The plate behind the coins, the score and the icon.
    std::shared_ptr<common::QuorAtlasImage> bg;
    std::shared_ptr<common::QuorAtlasImage> coinImage;
    std::shared_ptr<common::QuorAtlasImage> coinImageGrey;
    std::shared_ptr<display::Sprite> coinsSprite;
    std::shared_ptr<display::Sprite> coinsGreySprite;
    std::shared_ptr<common::QuorLabel> scoreLabel;
    std::shared_ptr<display::Sprite> multiplier;
    std::shared_ptr<common::QuorVFX> coinVFX;
    std::shared_ptr<CoinNMultiplierPopup> popup;
    double coinStartX = 0;
    double spaceBetweenCoins = 0;
    std::int32_t NUM_COINS = 35;
    /// Seconds before each coin takes its new state; 0 waits for the end of the present event.
    std::int32_t COIN_DELAY = 0;

    QUOR_FIELDS(CoinNMultiplier, (common::QuorComponent),
        (bg, coinImage, coinImageGrey, coinsSprite, coinsGreySprite, scoreLabel, multiplier, coinVFX, popup, coinStartX,
            spaceBetweenCoins, NUM_COINS, COIN_DELAY))

    /// Registers the popup and the container kind as well.
    static void registerClass();

    /// A new picture of a multiplier value, owned by the caller: the "Nx" badge for 1 to 4 (1x for
    /// any other value); for 0 an empty holder, with a coin in it when the run has scored.
    static std::shared_ptr<display::DisplayObject> getMultiplierIcon(
        std::int32_t multiplierVal, std::int32_t scoreForRun);

    /// The game, and the layer of the table that takes the cash-out effect (held weakly). The bar
    /// shows the run score recorded at or before the cursor. Without a call the bar does nothing.
    void setGameModel(
        std::shared_ptr<GameModel> gameModel, std::shared_ptr<display::DisplayObjectContainer> cashoutEffectLayer);
    /// Lights the coins for the shown score and, when the value changed, renews the icon.
    void update(std::int32_t multiplierVal);
    /// Adds to the shown score and asks for a redraw.
    void score(std::int32_t amount);
    /// Opens the popup for a cash-out the wallet has already been credited with.
    void cashOut(std::int32_t amount, std::int32_t multiplier);
    /// Makes the two rows of coins once their pictures are there.
    void checkCreateCoins();

    std::int32_t shownScore() const { return _shownScore; }
    std::int32_t lastMultiplierShown() const { return _lastMultiplier; }
    const std::vector<std::shared_ptr<display::Image>>& litCoins() const { return _coins; }
    const std::vector<std::shared_ptr<display::Image>>& greyCoins() const { return _greyCoins; }
    /// The bank as the popup counts it.
    std::int32_t countedCoins() const { return _startCoins; }
    bool cashingOut() const { return _cashoutEffect != nullptr; }

    void markFields(common::FieldMarks& marks) const override;

protected:
    void initialize() override;
    void draw() override;
    void onDispose() override;

private:
    void createRow(const std::shared_ptr<common::QuorAtlasImage>& templ, const std::shared_ptr<display::Sprite>& row,
        std::vector<std::shared_ptr<display::Image>>& coins, Connection& wait, bool startHidden);
    void makeCoins(const common::QuorAtlasImage& templ, display::Sprite& row,
        std::vector<std::shared_ptr<display::Image>>& coins, bool startHidden) const;
    void applyCoinStates(const std::vector<double>& targets);
    void applyCoinState(const std::shared_ptr<display::Image>& coin, double target);
    void writeLabels(std::int32_t bank);
    void countTick();
    void startCounting();
    void nextPressed();
    void closeCashOut();

    std::shared_ptr<GameModel> _gameModel;
    std::weak_ptr<display::DisplayObjectContainer> _cashoutEffectLayer;
    std::int32_t _shownScore = 0;
    std::int32_t _lastMultiplier = -1;
    std::vector<std::shared_ptr<display::Image>> _coins;
    std::vector<std::shared_ptr<display::Image>> _greyCoins;
    Connection _coinWait;
    Connection _greyCoinWait;
    Connection _nextConnection;
    std::shared_ptr<core::DelayedCall> _coinStateCall;
    std::shared_ptr<core::DelayedCall> _closeCall;
    std::int32_t _startCoins = 0;
    std::int32_t _endCoins = 0;
    std::int32_t _cashOutAmount = 0;
    std::int32_t _cashOutMultiplier = 0;
    std::shared_ptr<Timer> _countTimer;
    std::shared_ptr<common::QuorVFX> _cashoutEffect;
};

} // namespace quor::solitaire
