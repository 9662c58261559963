#pragma once

#include "engine/runtime/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quor::solitaire {

class PopupModel;

/// Keeps the running client in step with the server's version record: offers an update when the
/// record says this client should be updated, sends the player to the store page and quits when
/// an update is taken or demanded, and marks the run to quit at its next deactivation when the
/// configuration named for this client has changed or something went wrong in this run.
///
/// Every operation is static. The application fills the slots at start: how a popup is shown
/// (the view root), how touches are blocked and how the application exits; until then a prompt
/// only logs and a quit ends the runtime's loop.
class SolitaireUpdate {
public:
    /// The preference holding the configuration name recorded last, in this run or an earlier one.
    static constexpr const char* GAME_CONFIG_KEY = "gameconfig";
    /// 24 minutes, not hours.
    static constexpr std::uint32_t PROMPT_INTERVAL_MS = 24 * 60 * 1000;
    static constexpr double QUIT_DELAY_S = 5;

    static constexpr const char* KINDLE_STORE_PREFIX = "market://details?id=";
    static constexpr const char* ANDROID_STORE_PAGE = "https://play.google.com/store/apps/details?id=";
    static constexpr const char* IOS_STORE_PAGE = "https://apps.apple.com/app/quorvane-solitaire/id";
    static constexpr const char* MAKER_SITE = "https://quorvane.example.com/";

    using PopupShower = std::function<void(std::shared_ptr<PopupModel>)>;
    using Action = std::function<void()>;

    static void setNewGameConfig(const std::optional<std::string>& config);
    static void promptToUpdateWhenUpdateAvailable();
    static void forceUpdateGame();
    static void dealWithUncaughtError();
    static void quitIfConfigHasChanged();
    static void GotoAppstoreForUpdate();

    static bool changed();

    /// The application's uncaught-error listener, cut before a forced quit.
    static Connection& uncaughtErrorHandler();

    /// Slots the application fills at start.
    static void setPopupShower(PopupShower shower);
    static void setTouchBlocker(Action blockTouches);
    static void setQuitter(Action quit);
    /// The store's id of the application, used in the store page addresses.
    static void setApplicationId(std::string id);

    /// Back to the state of a new process (the stored name stays), for tests.
    static void reset();

private:
    static void quit();
    static std::string storePage();
};

} // namespace quor::solitaire
