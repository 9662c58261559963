/*
 * Plays the part of a device's native sign-on in tests, taking requests and answering them from
 * its public fields. A request records what it was given, changes the session if it has to, and
 * passes an event to answer(), which queues it; fire() later journals the event and dispatches it
 * to the listeners. Answers therefore arrive only while the test runs its timers. The object must
 * be owned by a shared_ptr, because a queued answer finds it again through a weak pointer.
 */
#pragma once

#include "core/utils/DelayedCall.h"
#include "native/signon/SignOnExtension.h"

#include <memory>
#include <string>
#include <vector>

namespace quor::app::testing {

/// A device's sign-on that answers like a phone would, one event per request, each after the
/// current event; it writes every request and every event into one journal.
class ScriptedSignOn : public native::SignOnExtension, public std::enable_shared_from_this<ScriptedSignOn> {
public:
    using Type = native::SignOnEventType;

    std::vector<std::string> journal;
    bool sessionOpen = false;
    bool cancelLogin = false;
    bool grantPublish = true;
    /// Off: the device takes requests and answers none of them.
    bool answers = true;
    // One friend with the game and one without, so that both known answers can be tested.
    std::vector<native::SignOnFriend> friends{{"11", "Ann", true}, {"12", "Bob", false}};
    std::optional<native::SignOnRequestDialog> lastDialog;
    std::string lastCaption;

    void initFacebook(const std::string& appId, const std::string&) override { journal.push_back("init " + appId); }
    bool isSessionOpen() const override { return sessionOpen; }
    void login(const std::string& permissions) override
    {
        journal.push_back("login " + permissions);
        if (cancelLogin) {
            answer({.type = Type::LoginCanceled});
            return;
        }
        // The session opens before the event is queued, so a listener that reads the token on
        // LoggedIn already gets it. A cancelled login returns above and leaves the session as it
        // was.
        sessionOpen = true;
        answer({.type = Type::LoggedIn});
    }
    void requestMe() override
    {
        journal.push_back("me");
        auto data = serial::Value::object();
        data.asObject().set("id", std::string("10"));
        data.asObject().set("updated_time", std::string("2026-12-01T10:00:00+0000"));
        // The name "Me" is found only in the friends entry; the raw data holds the id and the
        // time.
        answer({.type = Type::RawReply, .graphPath = "me", .friends = {{{"10", "Me", true}}}, .rawData = data});
    }
    void requestFriends(const std::string& fields) override
    {
        journal.push_back("friends " + fields);
        answer({.type = Type::RawReply, .graphPath = "me/friends", .friends = friends});
    }
    void logout() override
    {
        journal.push_back("logout");
        sessionOpen = false;
        answer({.type = Type::LoggedOut});
    }
    std::string accessToken() const override { return sessionOpen ? "native-token" : ""; }
    void showRequestDialog(const native::SignOnRequestDialog& dialog) override
    {
        lastDialog = dialog;
        answer({.type = Type::DialogFinished, .dialogType = "apprequests"});
    }
    // Keeps the caption alone: no journal entry is written and no event follows.
    void postPhoto(const std::shared_ptr<display::Bitmap>&, const std::string& caption) override
    {
        lastCaption = caption;
    }
    void requestPublishPermissions(const std::vector<std::string>& permissions) override
    {
        // The list must not be empty, since front() has no defined result on an empty vector.
        journal.push_back("publish " + permissions.front());
        answer({.type = grantPublish ? Type::PublishPermissionUpdated : Type::PublishPermissionFailed});
    }

    /// Sends an event now, as the device would on its own.
    void fire(const native::SignOnEvent& event)
    {
        // Journalled before the dispatch, so whatever the listeners write comes after the event
        // that caused it.
        journal.push_back(
            std::string("event ") + std::string(native::signOnEventName(event.type)) + " " + event.graphPath);
        onEvent.dispatch(event);
    }

private:
    void answer(native::SignOnEvent event)
    {
        // Read when the request is made, so switching it off later does not recall an answer
        // already queued.
        if (!answers)
            return;
        // Even with a delay of 0 the event waits for a later timer run. The event is captured by
        // value because the argument is gone by then, and the weak pointer lets a destroyed device
        // drop its answer.
        core::DelayedCall::call(0, [weak = weak_from_this(), event] {
            if (auto self = weak.lock())
                self->fire(event);
        });
    }
};

} // namespace quor::app::testing
