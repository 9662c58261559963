#pragma once

#include "engine/controls/Control.h"

#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

namespace quor {
class Tween;
}
namespace quor::display {
class Sprite;
}
namespace quor::common {
class QuorAtlasImage;
class QuorVFX;
} // namespace quor::common

namespace quor::solitaire {

class GameModel;

/// The view of one playing card on the table: a 42 point square showing the face or the back as
/// the game says at the player's replay cursor. Flip, hint wobble and drag lift each act on a
/// layer of their own, nested around the pictures, so that they never fight over one transform;
/// the card's own position and size, which the hit tests use, are the table's alone.
/// The table owns its cards; tweens and effects die with the card.
class Card : public Control {
public:
    static constexpr double CARD_WIDTH = 42;
    static constexpr double CARD_HEIGHT = 42;
    static constexpr double HINT_INTERVAL = 0.15;
    static constexpr int HINT_REPEAT_COUNT = 12;
    static constexpr double HINT_ROTATION = std::numbers::pi / 6;
    static constexpr double HINT_SCALE = 1.1;
    /// Half of a flip, one way: the back shrinks away, then the face grows back.
    static constexpr double FLIP_HALF_SECONDS = 0.2;
    static constexpr double LIFT_SCALE = 1.5;
    static constexpr double LIFT_SECONDS = 0.2;
    static constexpr double LIFT_DELAY = 0.2;
    static constexpr double DROP_SECONDS = 0.1;
    /// Added to the stacking key of a card in motion: 10^11 as it lands in 32 bits.
    static constexpr std::int32_t MOVING_DEPTH_LIFT = 1215752192;
    static constexpr std::int32_t DEPTH_PER_PILE = 100;
    static constexpr const char* DEFAULT_BACK_ID = "back_solo";
    static constexpr const char* CARDS_ATLAS = "cards_00";

    Card(std::string cardId, std::shared_ptr<GameModel> gameModel, std::string backId = DEFAULT_BACK_ID);

    const std::string& cardId() const { return _cardId; }
    const std::string& backId() const { return _backId; }
    const std::shared_ptr<GameModel>& gameModel() const { return _gameModel; }

    /// Set by the table while it tweens the card to its place; dispose then kills those tweens.
    bool tweening = false;
    /// Set while the card rides along with a dragged card.
    bool following = false;

    /// The face when the card lies face up at the cursor (turned with animation when asked),
    /// else the back at once.
    void toggleVisibility(bool animate = true);
    /// Shows the face; nothing when it shows already. The animated turn plays the flip sound.
    void showFront(bool animate = false);
    /// Face up at the replay cursor. Hides DisplayObject::showing on purpose: on a card "showing"
    /// is the game's word.
    bool showing() const;
    bool isAce() const;
    bool isKing() const;
    /// May this card go on destCardId, the top card of toPileId. Empty piles are the rules'.
    bool canDropOn(const std::string& toPileId, const std::string& destCardId) const;
    /// Whether a corner of this card lies inside other's rectangle, edges included; other is a
    /// card or a pile slot in a container that shares this card's origin.
    bool hitTestCorners(const display::DisplayObject& other) const;

    bool dragging() const { return _dragging; }
    /// Lifts the picture (after a short delay) or lets it down; the hit area stays as it is.
    void setDragging(bool dragging);

    /// A tilt, thirteen swings and the return: fifteen steps of HINT_INTERVAL. Again while it
    /// runs starts over.
    void playHintAnimation();

    /// The quest glow: one effect above the card and one below it.
    void showVFX();
    void hideVFX();
    bool isEffectRunning() const;

    /// A card takes touches on its own square, whatever its pictures do meanwhile (turned thin,
    /// lifted, wobbling): the pictures themselves take none.
    std::shared_ptr<display::DisplayObject> hitTest(const display::Point& local) override;

    /// Recomputes the stacking key from the pile and position at the cursor and the motion flags.
    void updateDepth();
    /// The stacking key: the table sorts its cards by it, lowest first.
    std::int32_t depth() const { return _depth; }

    /// The nested layers, outermost first, and the pictures: for the table's checks and tests.
    const std::shared_ptr<display::Sprite>& imageSprite() const { return _imageSprite; }
    const std::shared_ptr<display::Sprite>& imageSprite2() const { return _imageSprite2; }
    const std::shared_ptr<display::Sprite>& imageSprite3() const { return _imageSprite3; }
    const std::shared_ptr<common::QuorAtlasImage>& cardImage() const { return _cardImage; }
    const std::shared_ptr<common::QuorAtlasImage>& backImage() const { return _backImage; }
    const std::shared_ptr<common::QuorVFX>& frontEffect() const { return _frontEffect; }
    const std::shared_ptr<common::QuorVFX>& backEffect() const { return _backEffect; }
    /// Hint steps counted so far in the running wobble.
    int hintCount() const { return _hintCount; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void buildLayers();
    std::shared_ptr<common::QuorAtlasImage> makePicture(const std::string& textureId);
    void showBack();
    void completeFlip();
    void flipSecondHalf();
    void hintStep();
    void tweenHint(double scale, double rotation);

    std::string _cardId;
    std::shared_ptr<GameModel> _gameModel;
    std::string _backId;
    std::int32_t _depth = 0;
    bool _dragging = false;
    int _hintCount = 0;
    std::shared_ptr<display::Sprite> _imageSprite;
    std::shared_ptr<display::Sprite> _imageSprite2;
    std::shared_ptr<display::Sprite> _imageSprite3;
    std::shared_ptr<common::QuorAtlasImage> _cardImage;
    std::shared_ptr<common::QuorAtlasImage> _backImage;
    std::shared_ptr<common::QuorVFX> _frontEffect;
    std::shared_ptr<common::QuorVFX> _backEffect;
    std::shared_ptr<Tween> _flipTween;
};

} // namespace quor::solitaire
