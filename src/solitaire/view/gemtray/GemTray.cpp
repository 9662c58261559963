/*
 * Runs the purchase and use of gems during a game from one table that ties each gem to its button,
 * badge, texts and positions. A tap goes through showGem() to the shared description panel, whose
 * go button comes back into useGem(); that checks the turn again, pays from the wallet, marks the
 * gem on the game, posts the wallet and closes the tray. Wallet changes flow the other way,
 * through applyWallet() into the badges and the panel's label. The wallet must exist before
 * initialize() runs, since it is used there without a test.
 */
#include "solitaire/view/gemtray/GemTray.h"

#include "common/assets/Localization.h"
#include "common/ui/ComponentRegistry.h"
#include "core/logging/Log.h"
#include "core/utils/AppUtil.h"
#include "engine/display/Quad.h"
#include "engine/serial/Value.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Tween.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireView.h"

namespace quor::solitaire {

/// What the tray shows and does for one gem.
struct GemTray::GemSlot {
    std::int32_t gemId;
    // Pointers to members instead of values let one static table serve any tray, and each read
    // sees the instance's present field, including texts and positions changed after construction.
    std::shared_ptr<common::QuorButton> GemTray::*button;
    std::shared_ptr<common::BlueBadge> GemTray::*badge;
    std::shared_ptr<common::QuorAtlasImage> GemTray::*picture;
    std::string GemTray::*name;
    std::string GemTray::*desc;
    double GemTray::*panelX;
    double GemTray::*arrowX;
};

const std::array<GemTray::GemSlot, 4>& GemTray::slots()
{
    static const std::array<GemTray::GemSlot, 4> table{{
        {GameTable::GEM_SPADES, &GemTray::gemSpades, &GemTray::spadesCount, &GemTray::littleGemSpades,
            &GemTray::spadesName, &GemTray::spadesDesc, &GemTray::descXSpades, &GemTray::descArrowXSpades},
        {GameTable::GEM_HEARTS, &GemTray::gemHearts, &GemTray::heartsCount, &GemTray::littleGemHearts,
            &GemTray::heartsName, &GemTray::heartsDesc, &GemTray::descXHearts, &GemTray::descArrowXHearts},
        {GameTable::GEM_DIAMONDS, &GemTray::gemDiamonds, &GemTray::diamondsCount, &GemTray::littleGemDiamonds,
            &GemTray::diamondsName, &GemTray::diamondsDesc, &GemTray::descXDiamonds, &GemTray::descArrowXDiamonds},
        {GameTable::GEM_CLUBS, &GemTray::gemClubs, &GemTray::clubsCount, &GemTray::littleGemClubs, &GemTray::clubsName,
            &GemTray::clubsDesc, &GemTray::descXClubs, &GemTray::descArrowXClubs},
    }};
    return table;
}

GemTray::GemTray(std::string fromPage) : _fromPage(std::move(fromPage))
{
}

void GemTray::registerClass()
{
    // The constructor takes an argument, so the registry gets a factory here and the type is tied
    // to its name in a separate call.
    common::ComponentRegistry::add(NAME, [] { return std::static_pointer_cast<Object>(create<GemTray>("")); });
    common::ComponentRegistry::addType(typeid(GemTray), NAME);
}

void GemTray::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    for (const char* name : {"trayBg", "gemSpades", "gemHearts", "gemDiamonds", "gemClubs", "description",
             "spadesCount", "heartsCount", "clubsCount", "diamondsCount"}) {
        marks.skinnable(name);
    }
    // The description panel holds the small picture of the gem it shows.
    for (const char* name : {"littleGemSpades", "littleGemHearts", "littleGemDiamonds", "littleGemClubs"}) {
        marks.skinnable(name, {.delayParenting = true});
    }
    for (const char* name :
        {"bottomMargin", "bgAlpha", "bgOverAlpha", "trayAlpha", "descXSpades", "descArrowXSpades", "descXHearts",
            "descArrowXHearts", "descXDiamonds", "descArrowXDiamonds", "descXClubs", "descArrowXClubs", "spadesName",
            "heartsName", "diamondsName", "clubsName", "spadesDesc", "heartsDesc", "diamondsDesc", "clubsDesc"}) {
        marks.exposed(name);
    }
}

void GemTray::onCreate()
{
    common::QuorComponent::onCreate();
    _backgroundButton = create<Button>();
}

void GemTray::initialize()
{
    common::QuorComponent::initialize();
    // The background button joins the tray here, ahead of the wiring of its release in
    // connectButtons().
    dressBackground();
    connectButtons();
    // The listener hears only later changes, so applyWallet() is also called once by hand to fill
    // the badges. The connection is kept for onDispose() to cut.
    _walletChange = SolitaireModel::currency()->onChange.add(*this, [this](CurrencyModel&) { applyWallet(); });
    applyWallet();
    if (description) {
        description->setVisible(false);
    }
    const auto& game = SolitaireModel::currentGameModel();
    if (game) {
        // Only an undo gem that is on in the player's own turn goes off.
        game->clearGem(GameTable::GEM_CLUBS);
    }
}

void GemTray::dressBackground()
{
    const auto skin = [](double alpha) {
        auto quad = create<display::Quad>(SKIN_SIDE, SKIN_SIDE, BLACK);
        quad->setAlpha(alpha);
        return quad;
    };
    // With the default values the backdrop has an alpha of 0.15 at rest and 0.35 while pressed.
    _backgroundButton->setDefaultSkin(skin(bgAlpha));
    _backgroundButton->setSkin(ButtonState::Down, skin(bgOverAlpha));
    // Index 0 puts the backdrop behind the tray's other children, so it takes only the touches
    // they leave.
    addChildAt(_backgroundButton, 0);
    if (trayBg) {
        trayBg->setColour(BLACK);
        trayBg->setAlpha(trayAlpha);
    }
}

void GemTray::connectButtons()
{
    for (const auto& slot : slots()) {
        if (const auto& button = this->*slot.button) {
            button->onRelease.add(*this, [this, gemId = slot.gemId] { showGem(gemId); });
        }
    }
    _backgroundButton->onRelease.add(*this, [] { hide(); });
}

const GemTray::GemSlot* GemTray::slotOf(std::int32_t gemId) const
{
    for (const auto& slot : slots()) {
        if (slot.gemId == gemId) {
            return &slot;
        }
    }
    // An id outside the four suits gives null, and showGem() then changes nothing.
    return nullptr;
}

void GemTray::showGem(std::int32_t gemId)
{
    const auto* slot = slotOf(gemId);
    if (!slot || !description) {
        return;
    }
    description->setVisible(true);
    description->show(gemId, this->*slot->picture, common::Localization::getString(this->*slot->name),
        common::Localization::getString(this->*slot->desc), this->*slot->arrowX,
        bind([this](std::int32_t gem) { useGem(gem); }));
    // A quick second tap replaces the running slide. Going from spades to clubs drops the move
    // towards 10 and starts one towards 60 from wherever the panel is.
    if (_panelMove) {
        Juggler::main().remove(*_panelMove);
    }
    _panelMove = Juggler::main().tween(description, PANEL_MOVE_SECONDS);
    animateX(*_panelMove, description, this->*slot->panelX);
}

void GemTray::useGem(std::int32_t gemId)
{
    // A copy of the pointer, not a reference, keeps this game alive through the calls below even
    // if the current game is replaced meanwhile.
    const auto game = SolitaireModel::currentGameModel();
    if (!game) {
        return;
    }
    if (!game->isMyTurn() || !game->canIUseGem(gemId)) {
        // The turn ended, or another gem went on, since the panel was shown: pay nothing, and
        // let the panel say why.
        showGem(gemId);
        return;
    }
    const auto& wallet = SolitaireModel::currency();
    auto data = std::make_shared<serial::Object>();
    data->set("gem", gemId);
    data->set("from", _fromPage);
    // Read once before any purchase, because buying changes the count that the later test depends
    // on.
    const bool holdsNone = wallet->getNumGems(gemId) <= 0;
    // Coins matter only when no gem is held. With 0 gems, 99 coins lead to the store pack and end
    // the step with nothing used, while 100 coins buy one gem below.
    if (holdsNone && wallet->getNumCoins() < GEM_PRICE_COINS) {
        core::Log::analytic(CATEGORY, "usegem_notenoughgems_showstore", serial::Value(data));
        wallet->buyCustomCoinGemPack(gemId);
        return;
    }
    core::Log::analytic(CATEGORY, "usegem", serial::Value(data));
    if (holdsNone) {
        wallet->buyGems(gemId, GEM_PRICE_COINS, 1);
    }
    // Comes after the purchase, so that there is a gem in the wallet to take.
    wallet->useGem(gemId);
    game->useGem(gemId);
    // Posted after both wallet steps, so that a purchase and the use that follows go out in one
    // call.
    SolitaireCommandsService::postCurrency(wallet->blob, {});
    // Stays last: the view root disposes the tray when it hides it.
    hide();
}

void GemTray::applyWallet()
{
    const auto& wallet = SolitaireModel::currency();
    for (const auto& slot : slots()) {
        if (const auto& badge = this->*slot.badge) {
            badge->update(std::to_string(wallet->getNumGems(slot.gemId)));
        }
    }
    if (description) {
        // The panel's go label depends on the same counts as the badges.
        description->update();
    }
    invalidate();
}

void GemTray::draw()
{
    common::QuorComponent::draw();
    const double width = core::AppUtil::fullSizeWidth();
    const double trayBottom = trayBg ? trayBg->y() + trayBg->height() : 0;
    if (trayBg) {
        trayBg->setWidth(width);
    }
    // The tray's lower edge lands bottomMargin above the screen's end. With a height of 800, a
    // margin of 80 and a trayBottom of 120, y becomes 600 and the tray ends at 720.
    setY(core::AppUtil::fullSizeHeight() - bottomMargin - trayBottom);
    // From the top of the screen down to the tray's bottom.
    _backgroundButton->setX(0);
    // Child positions are relative to the tray, so -y() reaches the top of the screen; this needs
    // the tray's own y set first. In the example above the button starts at -600 and is 720 high.
    _backgroundButton->setY(-y());
    _backgroundButton->setSize(width, y() + trayBottom);
}

void GemTray::hide()
{
    if (const auto root = SolitaireView::instance()) {
        root->hideGems();
    }
}

void GemTray::onDispose()
{
    _walletChange.disconnect();
    // The juggler would otherwise keep moving a panel whose tray is gone.
    if (_panelMove) {
        Juggler::main().remove(*_panelMove);
        _panelMove.reset();
    }
    common::QuorComponent::onDispose();
}

} // namespace quor::solitaire
