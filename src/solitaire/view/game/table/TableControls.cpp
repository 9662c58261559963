/*
 * Connects the table's widgets to the signals of the game, the wallet and the cash-out, and keeps
 * the coins label, chat badge, gem mode and input blocking in step with them. The public
 * operations resolve the weakly held table through table() and return quietly when it gives null.
 * initialize() must come first, as it creates the label and icons that draw() lays out and later
 * updates refresh. onDispose() cuts the stored connections and stops the pending delayed calls.
 */
#include "solitaire/view/game/table/TableControls.h"

#include "common/assets/AssetManager.h"
#include "common/assets/Localization.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorLabel.h"
#include "core/utils/AppUtil.h"
#include "core/utils/DelayedCall.h"
#include "core/utils/StringUtil.h"
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/IsWhiteListed.h"
#include "solitaire/view/game/card/Card.h"
#include "solitaire/view/game/hud/CoinNMultiplier.h"
#include "solitaire/view/game/hud/NameNGems.h"
#include "solitaire/view/game/hud/ScoreAnimation.h"
#include "solitaire/view/game/table/TableCore.h"

namespace quor::solitaire {

namespace {

constexpr const char* COINS_LABEL_STYLE = "aclonica_14_white";

} // namespace

TableControls::TableControls(std::weak_ptr<TableCore> table) : _table(std::move(table))
{
}

// Gives the table only while it is alive, undisposed and has a game, so callers may use
// gameModel() without a check of their own. The lock alone would not do, since a disposed table
// can still be held by someone else.
std::shared_ptr<TableCore> TableControls::table() const
{
    auto table = _table.lock();
    if (!table || table->isDisposed() || !table->gameModel()) {
        return nullptr;
    }
    return table;
}

void TableControls::initialize()
{
    const auto table = this->table();
    if (!table) {
        return;
    }
    initializeButtons(*table);
    addCoinsLabel(*table);
    addGemIcons(*table);
    listen(*table);
    table->hintButton->setVisible(false);
    startHintTimer();
}

void TableControls::initializeButtons(TableCore& table)
{
    if (table.cheat && IsWhiteListed::isWhiteListed()) {
        table.cheat->setLabel(common::Localization::getString(CHEAT_LABEL));
        // Each connection goes into _connections, because onDispose() disconnects only what it
        // finds there.
        _connections.push_back(table.cheat->onRelease.add(*this, bind([this] { cheat_onPress(); })));
    } else if (table.cheat) {
        // The pointer is cleared along with the widget, so later null checks on table.cheat also
        // cover players who are not whitelisted.
        table.cheat->removeFromParent(true);
        table.cheat.reset();
    }
    _connections.push_back(table.inputBlocker->onRelease.add(*this, bind([this] { onOffTurnTap(); })));
    _connections.push_back(table.hintButton->onRelease.add(*this, bind([this] { hintButton_onPress(); })));
    // This return skips all chat wiring, so anything a single-player game needs as well must be
    // set up above it.
    if (!table.gameModel()->isMultiPlayer()) {
        table.chatButton->setVisible(false);
        return;
    }
    table.chatButton->setVisible(true);
    _connections.push_back(table.chatButton->onRelease.add(*this, bind([this] { chat_onReleased(); })));
    if (table.chatBadge) {
        table.chatButton->addChild(table.chatBadge);
    }
}

void TableControls::addCoinsLabel(TableCore& table)
{
    // No label is made in airplane mode, which is why the other methods check coinsLabel for null
    // before using it.
    if (table.gameModel()->isAirplaneMode()) {
        return;
    }
    table.coinsLabel = common::AssetManager::getLabel(COINS_LABEL_STYLE);
    table.coinsLabel->setTouchable(false);
    table.addChild(table.coinsLabel);
    updateCoinsLabel();
}

void TableControls::addGemIcons(TableCore& table)
{
    // The loop relies on the gem ids from diamonds to spades being consecutive. The icons share
    // one container and start hidden; startGemMode() shows the one that is active.
    for (std::int32_t gemId = GameTable::GEM_DIAMONDS; gemId <= GameTable::GEM_SPADES; ++gemId) {
        auto icon = common::AssetManager::getAtlasImage(GameModel::GEM_ICON_IDS.at(gemId));
        icon->setVisible(false);
        table.gemImage->addChild(icon);
        table.gemImages[gemId] = icon;
    }
}

// The wallet and the game are not owned here and may outlive this object, so their connections are
// stored for disposal like those of the buttons.
void TableControls::listen(TableCore& table)
{
    auto& game = *table.gameModel();
    _connections.push_back(
        SolitaireModel::currency()->onChange.add(*this, bind([this](CurrencyModel&) { updateCoinsLabel(); })));
    _connections.push_back(game.onNewMessage.add(*this, bind([this](GameModel&) { updateChatBadge(); })));
    _connections.push_back(game.onGemUsed.add(*this, bind([this](std::int32_t gemId) { onGemUsed(gemId); })));
    _connections.push_back(table.onCashoutComplete().add(*this, bind([this] { onCashoutComplete(); })));
}

void TableControls::draw()
{
    const auto table = this->table();
    if (!table) {
        return;
    }
    updateCoinsLabel();
    // The gem image and the coins label both sit EDGE_PAD above this line: with bottom at 700, an
    // image 40 high goes to y = 650.
    const double bottom = core::AppUtil::fullSizeHeight() - Constants::GAME_BBAR_BUTTON_YBOTTOM();
    auto& gems = *table->gemImage;
    gems.setX(core::AppUtil::fullSizeWidth() - gems.width() - EDGE_PAD);
    gems.setY(bottom - gems.height() - EDGE_PAD);
    const auto chatY = Constants::GAME_CHATPOPUP_Y();
    table->chatPopupContainer->setY(chatY);
    // The chat panel fills the space from chatY down to bottom, so 700 and 60 give 640. showChat()
    // reads this height when it creates a panel, so a layout has to have run before.
    table->chatDisplayHeight = static_cast<std::int32_t>(bottom) - chatY;
    if (table->coinsLabel) {
        // updateCoinsLabel() has just set the text, so the label is validated before its height is
        // used.
        table->coinsLabel->validate();
        table->coinsLabel->setY(bottom - table->coinsLabel->height() - EDGE_PAD);
    }
    updateChatBadge();
}

void TableControls::updateCoinsLabel()
{
    const auto table = this->table();
    if (!table || !table->coinsLabel) {
        return;
    }
    auto& label = *table->coinsLabel;
    const auto coins = core::StringUtil::toMoney(SolitaireModel::currency()->getNumCoins());
    label.setText(common::Localization::getStringAndSubstitute("game_coins", {coins}));
    // At the left edge, clear of the hint button and the gem icon in the right corner.
    label.setX(EDGE_PAD);
}

void TableControls::updateChatBadge()
{
    const auto table = this->table();
    if (!table || !table->chatBadge) {
        return;
    }
    const auto unread = SolitaireModel::getUnreadMessageCount(table->gameModel()->id());
    table->chatBadge->setVisible(unread > 0);
    // At zero the badge is only hidden and keeps its old text; the next positive count replaces
    // it.
    if (unread > 0) {
        table->chatBadge->setText(std::to_string(unread));
    }
}

void TableControls::updateTableUI()
{
    const auto table = this->table();
    if (!table) {
        return;
    }
    auto& game = *table->gameModel();
    updateCoinsLabel();
    if (const auto indicator = table->yourNameView()) {
        indicator->update();
    }
    if (const auto coinBar = table->coinsNMultiplierView()) {
        coinBar->update(game.getMultiplier());
    }
    // currentGem is the mode the table is showing and gemActive() is what the game says. Comparing
    // the two starts or ends a mode once, however often this method is called.
    if (game.gemActive() && table->currentGem == NO_GEM) {
        startGemMode(*table, game);
    } else if (!game.gemActive() && table->currentGem != NO_GEM) {
        endGemMode(*table);
    }
    table->maybeShowAchievements();
}

// Clears the coins label and the hint button out of the way for the cash-out. They return through
// onCashoutComplete(), which listen() has connected to the table's signal.
void TableControls::cashOut(std::int32_t amount, std::int32_t multiplier)
{
    const auto table = this->table();
    if (!table) {
        return;
    }
    if (table->coinsLabel) {
        table->coinsLabel->setVisible(false);
    }
    hideHintButtonNow();
    if (const auto coinBar = table->coinsNMultiplierView()) {
        coinBar->cashOut(amount, multiplier);
    }
}

void TableControls::onCashoutComplete()
{
    const auto table = this->table();
    if (!table) {
        return;
    }
    startHintTimer();
    if (table->coinsLabel) {
        table->coinsLabel->setVisible(true);
    }
}

void TableControls::scoreAnimation(const std::string& cardId, std::int32_t amount)
{
    const auto table = this->table();
    if (!table) {
        return;
    }
    // A card without a view gets no particles, but the coin bar is still told the score.
    if (const auto card = table->cardView(cardId)) {
        auto particles = create<ScoreAnimation>(amount);
        particles->setPosition(card->x(), card->y());
        table->addChild(particles);
    }
    if (const auto coinBar = table->coinsNMultiplierView()) {
        coinBar->score(amount);
    }
}

void TableControls::blockInput(bool value, bool disableBack)
{
    const auto table = this->table();
    if (!table) {
        return;
    }
    table->bInputBlocked = value;
    table->inputBlocker->setVisible(value);
    // Unblocking restores the back button whether or not the block had disabled it. Blocking
    // without disableBack leaves the button as it is, so after an earlier block that disabled it,
    // it stays disabled until input is unblocked.
    if (!value) {
        table->backButton->setEnabled(true);
        table->backButton->setAlpha(1);
    } else if (disableBack) {
        table->backButton->setEnabled(false);
        table->backButton->setAlpha(BACK_DISABLED_ALPHA);
    }
}

void TableControls::onDispose()
{
    for (auto& connection : _connections) {
        connection.disconnect();
    }
    _connections.clear();
    if (_cheatDelay && !_cheatDelay->isDisposed()) {
        // The auto-play dies with its table; a stage left standing would refuse the next one.
        TableCore::isCheatingStage() = 0;
        _cheatDelay->dispose();
    }
    _cheatDelay.reset();
    // Locks _table directly, not through table(), because the hint delay must be stopped even if
    // the table is already disposed or has lost its game.
    if (const auto table = _table.lock(); table && table->hintDelay) {
        table->hintDelay->dispose();
        table->hintDelay.reset();
    }
}

} // namespace quor::solitaire
