/*
 * Draws one playing card, its face and back stacked inside three nested sprites, and answers
 * touch, drop and depth questions for it. The outer sprite turns the card, the middle one plays
 * the hint and the inner one lifts it during a drag, so these tweens can overlap without writing
 * to the same object. The game model decides which side shows and where the card lies, but the
 * card does not listen to it: toggleVisibility() and updateDepth() have to be called after a
 * change.
 */
#include "solitaire/view/game/card/Card.h"

#include "common/assets/AssetManager.h"
#include "common/assets/catalogue/VFXs.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorVFX.h"
#include "engine/display/Sprite.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Tween.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/view/game/rules/StackingRule.h"
#include "solitaire/view/sound/GameSounds.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace quor::solitaire {

namespace {

constexpr double HALF_WIDTH = Card::CARD_WIDTH / 2;
constexpr double HALF_HEIGHT = Card::CARD_HEIGHT / 2;
/// How thin the back gets before the face takes its place; never 0, so that the layer still
/// has bounds while it turns.
constexpr double FLIP_THIN_SCALE = 0.01;

// An unknown pile counts as index 0 and so shares the depths of the first pile.
std::int32_t pileIndexOf(const std::string& pileId)
{
    const auto& piles = GameTable::PILE_IDS;
    const auto found = std::find(piles.begin(), piles.end(), pileId);
    return found == piles.end() ? 0 : static_cast<std::int32_t>(std::distance(piles.begin(), found));
}

bool insideRect(double px, double py, const display::DisplayObject& other)
{
    // The edges count as inside. The point has to be in the coordinate space of the other object's
    // parent, as that is where its x and y are measured.
    return px >= other.x() && px <= other.x() + other.width() && py >= other.y() && py <= other.y() + other.height();
}

} // namespace

Card::Card(std::string cardId, std::shared_ptr<GameModel> gameModel, std::string backId)
    : _cardId(std::move(cardId)), _gameModel(std::move(gameModel)), _backId(std::move(backId))
{
}

void Card::onCreate()
{
    Control::onCreate();
    buildLayers();
    // Needs the layers built just before, since it sets the visibility of both pictures.
    toggleVisibility(false);
    setSize(CARD_WIDTH, CARD_HEIGHT);
}

void Card::buildLayers()
{
    _imageSprite = create<display::Sprite>();
    // The layer's origin lies in the middle of the card and makePicture() shifts the pictures back
    // by half their size, so turns, hints and lifts work around the centre and not the top left
    // corner.
    _imageSprite->setPosition(HALF_WIDTH, HALF_HEIGHT);
    addChild(_imageSprite);
    _imageSprite2 = create<display::Sprite>();
    _imageSprite->addChild(_imageSprite2);
    _imageSprite3 = create<display::Sprite>();
    _imageSprite2->addChild(_imageSprite3);

    // The back lies above the face: a turn shrinks the back away and grows the face back.
    _cardImage = makePicture(_cardId);
    _cardImage->setVisible(false);
    _imageSprite3->addChild(_cardImage);
    _backImage = makePicture(_backId);
    _imageSprite3->addChild(_backImage);
}

std::shared_ptr<common::QuorAtlasImage> Card::makePicture(const std::string& textureId)
{
    auto picture = common::AssetManager::getAtlasImage(std::string(CARDS_ATLAS) + "-" + textureId);
    picture->setSize(CARD_WIDTH, CARD_HEIGHT);
    picture->setPosition(-HALF_WIDTH, -HALF_HEIGHT);
    picture->setTouchable(false);
    return picture;
}

void Card::toggleVisibility(bool animate)
{
    if (showing()) {
        showFront(animate);
        return;
    }
    showBack();
}

void Card::showBack()
{
    // A running turn is ended first because its second half hides the back; ended later, it would
    // hide the back that was just shown.
    completeFlip();
    _cardImage->setVisible(false);
    _backImage->setVisible(true);
}

void Card::showFront(bool animate)
{
    // The face becomes visible as soon as a turn starts, so a repeated call during the turn
    // returns here and lets it run on.
    if (_cardImage->visible()) {
        return;
    }
    _cardImage->setVisible(true);
    if (!animate) {
        _backImage->setVisible(false);
        return;
    }
    completeFlip();
    _flipTween = Juggler::main().tween(_imageSprite, FLIP_HALF_SECONDS);
    animateProperty(*_flipTween, _imageSprite, &display::Sprite::scaleX, &display::Sprite::setScaleX, FLIP_THIN_SCALE);
    _flipTween->onComplete.add(*this, [this] { flipSecondHalf(); });
    GameSounds::playCardSound(GameSounds::CARDFLIPS);
}

void Card::flipSecondHalf()
{
    // The sides swap at the thinnest point: hiding the back uncovers the face, which is already
    // visible beneath it.
    _backImage->setVisible(false);
    _flipTween = Juggler::main().tween(_imageSprite, FLIP_HALF_SECONDS);
    animateProperty(*_flipTween, _imageSprite, &display::Sprite::scaleX, &display::Sprite::setScaleX, 1.0);
    _flipTween->onComplete.add(*this, [this] { _flipTween.reset(); });
}

void Card::completeFlip()
{
    // Finishing the first half starts the second, which is finished in turn.
    while (_flipTween && !_flipTween->isComplete()) {
        // The copy keeps the tween alive while its completion handler changes _flipTween. After a
        // first half the handler has put the second there and the loop goes round again; after the
        // second it has cleared it.
        const auto running = _flipTween;
        running->finish();
        if (_flipTween == running) {
            _flipTween.reset();
        }
    }
    _flipTween.reset();
}

bool Card::showing() const
{
    return _gameModel && _gameModel->getCardShowing(_cardId);
}

bool Card::isAce() const
{
    return StackingRule::isAce(_cardId);
}

bool Card::isKing() const
{
    return StackingRule::isKing(_cardId);
}

bool Card::canDropOn(const std::string& toPileId, const std::string& destCardId) const
{
    return StackingRule::canDropOn(_cardId, toPileId, destCardId);
}

bool Card::hitTestCorners(const display::DisplayObject& other) const
{
    // Only the card's own four corners are tested, at its fixed size, so the scaling of the inner
    // sprite during a drag does not widen the reach.
    const double left = x();
    const double top = y();
    const double right = left + CARD_WIDTH;
    const double bottom = top + CARD_HEIGHT;
    return insideRect(left, top, other) || insideRect(right, top, other) || insideRect(left, bottom, other)
        || insideRect(right, bottom, other);
}

// Answers with the card itself and not with a layer or an effect. The area is the fixed card size,
// edges included, so an effect that is larger than the card does not enlarge it.
std::shared_ptr<display::DisplayObject> Card::hitTest(const display::Point& local)
{
    if (!visible() || !touchable()) {
        return nullptr;
    }
    if (local.x < 0 || local.y < 0 || local.x > CARD_WIDTH || local.y > CARD_HEIGHT) {
        return nullptr;
    }
    return std::static_pointer_cast<display::DisplayObject>(shared_from_this());
}

void Card::setDragging(bool dragging)
{
    _dragging = dragging;
    // This also matters for short taps: a release within LIFT_DELAY removes the lift before it has
    // begun. Otherwise the delayed lift could still enlarge a card that was already put down.
    Juggler::main().removeTweens(*_imageSprite3);
    if (dragging) {
        auto lift = Juggler::main().tween(_imageSprite3, LIFT_SECONDS);
        animateScale(*lift, _imageSprite3, LIFT_SCALE);
        lift->setDelay(LIFT_DELAY);
        return;
    }
    auto drop = Juggler::main().tween(_imageSprite3, DROP_SECONDS);
    animateScale(*drop, _imageSprite3, 1.0);
}

void Card::playHintAnimation()
{
    _hintCount = 0;
    Juggler::main().removeTweens(*_imageSprite2);
    tweenHint(HINT_SCALE, HINT_ROTATION);
}

void Card::tweenHint(double scale, double rotation)
{
    auto step = Juggler::main().tween(_imageSprite2, HINT_INTERVAL);
    animateScale(*step, _imageSprite2, scale);
    animateRotation(*step, _imageSprite2, rotation);
    step->onComplete.add(*this, [this] { hintStep(); });
}

void Card::hintStep()
{
    // playHintAnimation() makes the first swing and the test comes before the counting, so there
    // are HINT_REPEAT_COUNT + 2 swings: a count of 2 would give four before the card returns to
    // rest.
    if (_hintCount > HINT_REPEAT_COUNT) {
        auto back = Juggler::main().tween(_imageSprite2, HINT_INTERVAL);
        animateScale(*back, _imageSprite2, 1.0);
        animateRotation(*back, _imageSprite2, 0.0);
        return;
    }
    ++_hintCount;
    // Count 1 swings against the first swing and count 2 along with it, so the direction
    // alternates.
    tweenHint(HINT_SCALE, _hintCount % 2 == 0 ? HINT_ROTATION : -HINT_ROTATION);
}

void Card::showVFX()
{
    // The front effect stands for the pair. Both are children of the card and not of its sprites,
    // so turns and lifts leave them alone; index 0 puts the back effect beneath the pictures.
    if (_frontEffect) {
        return;
    }
    _frontEffect = common::VFXs::ACHIEVEMENT_CARD();
    _frontEffect->setPosition(HALF_WIDTH, HALF_HEIGHT);
    _frontEffect->setTouchable(false);
    addChild(_frontEffect);
    _backEffect = common::VFXs::ACHIEVEMENT_CARD_BACK();
    _backEffect->setPosition(HALF_WIDTH, HALF_HEIGHT);
    _backEffect->setTouchable(false);
    addChildAt(_backEffect, 0);
}

void Card::hideVFX()
{
    for (auto* effect : {&_frontEffect, &_backEffect}) {
        if (*effect) {
            (*effect)->removeFromParent(true);
            // Clearing the pointer makes isEffectRunning() false and lets showVFX() build the
            // effects again.
            effect->reset();
        }
    }
}

bool Card::isEffectRunning() const
{
    return _frontEffect != nullptr;
}

void Card::updateDepth()
{
    // A pile takes a band of DEPTH_PER_PILE values and the card's order counts within it: pile
    // index 2 and order 5 give 2 * DEPTH_PER_PILE + 5. Without a model both parts are 0.
    const auto pile = _gameModel ? pileIndexOf(_gameModel->getCardPileId(_cardId)) : 0;
    const auto position = _gameModel ? _gameModel->getCardOrder(_cardId) : 0;
    // The lift is meant to wrap in 32 bits; add as unsigned so that no overflow is undefined.
    auto key = static_cast<std::uint32_t>(DEPTH_PER_PILE * pile + position);
    if (following || tweening || _dragging) {
        key += static_cast<std::uint32_t>(MOVING_DEPTH_LIFT);
    }
    _depth = static_cast<std::int32_t>(key);
}

void Card::onDispose()
{
    if (tweening) {
        Juggler::main().removeTweens(*this);
    }
    // The three sprites are created together, so testing the outer one covers them all; it is null
    // when onCreate() never ran.
    if (_imageSprite) {
        Juggler::main().removeTweens(*_imageSprite);
        Juggler::main().removeTweens(*_imageSprite2);
        Juggler::main().removeTweens(*_imageSprite3);
    }
    _flipTween.reset();
    hideVFX();
    Control::onDispose();
}

} // namespace quor::solitaire
