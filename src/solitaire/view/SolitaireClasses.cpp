/*
 * Fills the component registry through one explicit list of calls, the common widgets first and
 * then the game's own components. Each component supplies its own static registerClass(), and this
 * list decides which of them run, so nothing here depends on static initialisers being linked in
 * or on their order.
 */
#include "solitaire/view/SolitaireClasses.h"

#include "common/ui/ComponentRegistry.h"
#include "solitaire/view/bank/BankView.h"
#include "solitaire/view/game/LoadingScreen.h"
#include "solitaire/view/game/hud/CoinNMultiplier.h"
#include "solitaire/view/game/hud/NameNGems.h"
#include "solitaire/view/game/hud/ScoreAnimation.h"
#include "solitaire/view/game/table/InviteImage.h"
#include "solitaire/view/game/table/TableCore.h"
#include "solitaire/view/gameover/GameOverPopup.h"
#include "solitaire/view/gameover/GameOverScreen.h"
#include "solitaire/view/gemtray/GemDescription.h"
#include "solitaire/view/gemtray/GemTray.h"
#include "solitaire/view/lifegems/AutoSpendPopup.h"
#include "solitaire/view/loading/LoadingAnimView.h"
#include "solitaire/view/login/Login.h"
#include "solitaire/view/lowernav/ActionMenu.h"
#include "solitaire/view/lowernav/LowerNav.h"
#include "solitaire/view/lowernav/RedBadge.h"
#include "solitaire/view/newgame/LivesValueButton.h"
#include "solitaire/view/newgame/NewGame.h"
#include "solitaire/view/notification/XLocalNotification.h"
#include "solitaire/view/popup/Popup.h"
#include "solitaire/view/settings/Settings.h"

namespace quor::solitaire {

// A new component that a layout record names needs both its include above and its call here; the
// compiler does not report a forgotten call. Do this before a layout that names one of these
// classes is built, since the registry learns of them only as the calls run.
void registerSolitaireClasses()
{
    common::registerCommonClasses();
    XLocalNotification::registerClass();
    Popup::registerClass();
    AutoSpendPopup::registerClass();
    BankView::registerClass();
    Login::registerClass();
    Settings::registerClass();
    LoadingAnimView::registerClass();
    LowerNav::registerClass();
    RedBadge::registerClass();
    ActionMenu::registerClass();
    NewGame::registerClass();
    LivesValueButton::registerClass();
    NameNGems::registerClass();
    ScoreAnimation::registerClass();
    CoinNMultiplier::registerClass();
    InviteImage::registerClass();
    TableCore::registerClass();
    Loading::registerClass();
    GameOver::registerClass();
    GameOverPopup::registerClass();
    GemTray::registerClass();
    GemDescription::registerClass();
}

} // namespace quor::solitaire
