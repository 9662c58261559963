#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"
#include "common/ui/QuorVFX.h"
#include "engine/display/Sprite.h"
#include "engine/runtime/Signal.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quor::solitaire {

class GameModel;

/// The screen "gameover": the wrap-up of the current game, which the game screen leaves set. It
/// shows a title, a character, the coins earned and held, the story deck's progress and the gems
/// used, and offers the next step. A step that makes a match (play again, and back or new game
/// after a solo game) leaves only once the match exists; the lives it paid come back when the
/// match could not be made. A guest, who cannot be paired, always plays again alone.
class GameOver : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.gameover::GameOver";
    /// The record type of the screen's plain containers (title, character, gems row).
    static constexpr const char* LAYER = "quorvane.solitaire.view.gameover::GameOverLayer";
    static constexpr const char* CATEGORY = "ui-gameover";
    static constexpr const char* REMATCH_PAGE = "ui-gameover-rematch";
    static constexpr int MATCHES_PER_OPPONENT = 3;
    static constexpr int CHARACTERS = 4;
    static constexpr double PERCENT = 100;

    std::shared_ptr<common::QuorVFX> vfx;
    std::shared_ptr<common::QuorAtlasImage> bottomBar;
    std::shared_ptr<display::Sprite> title;
    std::shared_ptr<common::QuorAtlasImage> titleImage;
    std::shared_ptr<common::QuorAtlasImage> awesomeImage;
    std::shared_ptr<common::QuorAtlasImage> wellDoneImage;
    std::shared_ptr<common::QuorAtlasImage> gameOverImage;
    std::shared_ptr<display::Sprite> characterArt;
    std::shared_ptr<common::QuorLabel> coinsEarned;
    std::shared_ptr<common::QuorLabel> coinsEarnedValue;
    std::shared_ptr<common::QuorLabel> totalCoins;
    std::shared_ptr<common::QuorLabel> totalCoinsValue;
    std::shared_ptr<common::QuorLabel> achievements;
    std::shared_ptr<common::QuorLabel> achievementsValue;
    std::shared_ptr<common::QuorLabel> gemsUsed;
    std::shared_ptr<display::Sprite> gemsUsedValue;
    std::shared_ptr<common::QuorButton> backButton;
    std::shared_ptr<common::QuorButton> reMatch;
    std::shared_ptr<common::QuorButton> playAgainButton;
    std::shared_ptr<common::QuorButton> newGameFriend;
    double gemSpaceX = 10;
    /// The character's pictures are drawn larger than the screen has room for.
    double characterScale = 1;

    QUOR_FIELDS(GameOver, (common::QuorComponent),
        (vfx, bottomBar, title, titleImage, awesomeImage, wellDoneImage, gameOverImage, characterArt, coinsEarned,
            coinsEarnedValue, totalCoins, totalCoinsValue, achievements, achievementsValue, gemsUsed, gemsUsedValue,
            backButton, reMatch, playAgainButton, newGameFriend, gemSpaceX, characterScale))

    Signal<GameOver&> onPlayAgain;
    Signal<GameOver&> onPlayAgainSinglePlayer;
    Signal<> onBack;
    Signal<GameOver&> onNewGameFriend;

    static void registerClass();

    /// The title picture chosen for this showing, and the gem icons lit ("on") by position.
    const std::shared_ptr<common::QuorAtlasImage>& shownTitle() const { return _shownTitle; }
    const std::array<std::shared_ptr<common::QuorAtlasImage>, 4>& gemOnIcons() const { return _gemOn; }

    void markFields(common::FieldMarks& marks) const override;

protected:
    void onCreate() override;
    void initialize() override;
    void onDispose() override;

private:
    void chooseTitle();
    void addCharacter();
    void setTexts();
    void makeGems();
    void makeGem(int position, std::int32_t gemId, const char* offId, const char* onId);
    void arrangeButtons();
    bool rematchPossible() const;

    void backAction();
    void newGameAction();
    void playAgainAction();
    void playAgainTwoPlayer();
    void playAgainSolo();
    void playRandom(int cost);
    void playSolo(int cost);

    /// Spends the lives; false when the life gems took over, and run goes again after a purchase.
    bool spendLives(int cost, const std::string& page, std::function<void()> run);
    /// The completion of a match creation: leads on with signal once a new game is current, else
    /// gives the lives back. It gives them back even when the screen is gone.
    std::function<void()> whenMatchMade(int cost, std::function<void(GameOver&)> leadOn);

    std::shared_ptr<GameModel> _game;
    std::shared_ptr<common::QuorAtlasImage> _shownTitle;
    std::array<std::shared_ptr<common::QuorAtlasImage>, 4> _gemOn{};
    bool _backPushed = false;
};

} // namespace quor::solitaire
