#pragma once

#include <functional>
#include <memory>
#include <string>

namespace quor::solitaire {

class PopupModel;

/// What the server commands need of the interface when a request cannot go on: the popup that
/// asks the player to try again, the busy overlay and the way back to the login screen. The view
/// root and the application object are made after the commands can run, so the application
/// installs an implementation at start-up; until then the slot is empty and the commands only log.
class ServiceCommandView {
public:
    using Callback = std::function<void()>;

    virtual ~ServiceCommandView() = default;

    /// True once the view root is on stage and can show popups.
    virtual bool initialized() const = 0;
    virtual void showPopup(std::shared_ptr<PopupModel> popup) = 0;
    /// Adds one count to the busy overlay, which blocks input while the count is above zero.
    virtual void showLoadingAnim() = 0;
    /// Takes one count off the busy overlay; the count never goes below zero.
    virtual void hideLoadingAnim() = 0;
    /// Shows the login screen and empties the back history.
    virtual void gotoLogin() = 0;
    /// The application's full-screen notice, for when no popup can be shown. A tap closes it and
    /// calls onDismiss once.
    virtual void showEmergencyPopup(const std::string& message, Callback onDismiss) = 0;

    /// The one slot. Assign to install or replace the implementation; empty to take it away.
    static std::shared_ptr<ServiceCommandView>& installed();
    /// The busy overlay of the installed view; nothing while none is installed.
    static void showLoading();
    static void hideLoading();
};

} // namespace quor::solitaire
