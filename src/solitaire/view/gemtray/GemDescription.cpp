/*
 * Fills one panel with a gem's picture and texts, then settles between an armed go button and a
 * written reason. show() stores the gem id first, because update() and go() both read it, then
 * asks isUsable() and, on a refusal, reasonFor(). A press travels from the button's release
 * through go() into _onGo, which passes the id to the handler of the latest showing. The tray
 * calls update() when the wallet changes; that refreshes the button's label and leaves the usable
 * state as show() set it.
 */
#include "solitaire/view/gemtray/GemDescription.h"

#include "common/assets/Localization.h"
#include "common/ui/ComponentRegistry.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Tween.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/game/table/TableCore.h"

namespace quor::solitaire {

namespace {
/// The panel's texts, looked up once in a run.
struct Texts {
    std::string go;
    std::string noGo;
};

const Texts& texts()
{
    // Filled on the first call, so the strings must be loaded by then; a later change of language
    // does not reach these copies.
    static const Texts held{common::Localization::getString("gems_go"), common::Localization::getString("gems_no_go")};
    return held;
}
} // namespace

void GemDescription::registerClass()
{
    common::ComponentRegistry::add<GemDescription>(NAME);
    common::ComponentRegistry::add(LAYER, [] { return std::static_pointer_cast<Object>(create<display::Sprite>()); });
}

void GemDescription::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    for (const char* name : {"bg", "arrow", "button", "littleImageContainer", "title", "description", "explanation"}) {
        marks.skinnable(name);
    }
}

void GemDescription::initialize()
{
    common::QuorComponent::initialize();
    _goText = texts().go;
    for (const auto& label : {description, explanation}) {
        if (label) {
            label->setWordWrap(true);
        }
    }
    if (button) {
        button->setLabel(_goText);
        // This listener stays the same across showings; show() swaps only what _onGo holds.
        button->onRelease.add(*this, [this] { go(); });
    }
}

void GemDescription::go()
{
    _onGo.dispatch(_gemId);
}

void GemDescription::update()
{
    const auto& wallet = SolitaireModel::currency();
    // A missing wallet counts as holding none. The label does not block the press: with 0 gems the
    // button still dispatches, and the tray's handler does the buying.
    const bool holdsNone = !wallet || wallet->getNumGems(_gemId) <= 0;
    _goText = holdsNone ? texts().noGo : texts().go;
    if (button) {
        button->setLabel(_goText);
    }
}

void GemDescription::show(std::int32_t gemId, std::shared_ptr<display::DisplayObject> img, const std::string& nameLabel,
    const std::string& desc, double arrowXPosition, GoHandler onGo)
{
    _gemId = gemId;
    update();
    if (littleImageContainer) {
        littleImageContainer->removeChildren();
        if (img) {
            littleImageContainer->addChild(img);
        }
    }
    if (title) {
        title->setText(nameLabel);
    }
    if (description) {
        description->setText(desc);
    }
    _onGo.removeAll();
    // The handler is tested here, before the move below empties it; a showing without one is
    // unusable whatever the game says.
    _usable = isUsable(gemId, static_cast<bool>(onGo));
    _reason = _usable ? std::string() : reasonFor(gemId);
    if (_usable) {
        _onGo.add(*this, std::move(onGo));
    }
    if (button) {
        button->setVisible(_usable);
    }
    if (explanation) {
        explanation->setVisible(!_usable);
        explanation->setText(_usable ? std::string() : common::Localization::getString(_reason));
    }
    invalidate();
    placeArrow(arrowXPosition);
}

bool GemDescription::isUsable(std::int32_t gemId, bool hasHandler) const
{
    const auto& game = SolitaireModel::currentGameModel();
    if (!game || !hasHandler || !game->isMyTurn() || !game->canIUseGem(gemId)) {
        return false;
    }
    // Without a table on screen the game's own answer stands.
    const auto table = TableCore::instance();
    return !table || table->canIUseGemToMakeAMove(gemId) > 0;
}

std::string GemDescription::reasonFor(std::int32_t gemId)
{
    // The order of the tests picks the text: a gem already used while another is active reports
    // the usage, not the one-at-a-time rule.
    const auto& game = SolitaireModel::currentGameModel();
    if (!game) {
        return "gems_expla_notin";
    }
    if (game->isGemUsed(gemId)) {
        return "gems_expla_usage";
    }
    if (game->gemActive()) {
        return "gems_expla_oneatime";
    }
    if (game->isMultiPlayer()) {
        return "gems_expla_why";
    }
    return gemId == GameTable::GEM_DIAMONDS ? "gems_notsolo" : "gems_expla_why";
}

void GemDescription::placeArrow(double x)
{
    if (!arrow) {
        return;
    }
    // A slide still running would go on writing x against the new one.
    if (_arrowMove) {
        Juggler::main().remove(*_arrowMove);
        _arrowMove.reset();
    }
    // An arrow still at 0 counts as unplaced and jumps. A first showing at 10 sets it at once; the
    // next at 40 slides from 10 over 0.3 seconds.
    if (arrow->x() == 0) {
        arrow->setX(x);
        return;
    }
    _arrowMove = Juggler::main().tween(arrow, ARROW_MOVE_SECONDS);
    animateX(*_arrowMove, arrow, x);
}

void GemDescription::onDispose()
{
    _onGo.removeAll();
    if (_arrowMove) {
        Juggler::main().remove(*_arrowMove);
        _arrowMove.reset();
    }
    common::QuorComponent::onDispose();
}

} // namespace quor::solitaire
