#pragma once

#include "app/services/PushNotificationAndroid.h"
#include "app/services/ServiceRegisterSettings.h"
#include "engine/runtime/Object.h"

#include <functional>
#include <memory>

namespace quor::app {

class FacebookSSO;

/// Fills the service locator with the device's services, one after another, each step starting
/// when the previous service reports that it is ready: analytics (also made Log's analytics),
/// local notifications, push notifications, social sign-on, billing. A service that is missing or
/// fails still reports, so the later slots are filled all the same. Nothing waits for the chain.
///
/// Make it with create(); it keeps itself alive through the completions it hands out, so the
/// caller need not hold it. The completion, if any, is called once every slot is filled.
class ServiceLocatorRegister_Android : public Object {
public:
    ServiceLocatorRegister_Android(ServiceRegisterSettings settings, std::function<void()> completion = {});

    /// Makes the one sign-on binding, held here until the register puts it into its slot. The
    /// entry class calls it right after making the application object.
    static void initializeSSO(const std::string& facebookAppId);
    /// The binding made by initializeSSO and not yet installed.
    static std::shared_ptr<FacebookSSO> pendingSSO();

    /// The push step of the game: the push binding over the device's push service (null on a
    /// device without one), with the game's hooks.
    static ServiceRegisterSettings::PushMaker pushBinding(
        std::shared_ptr<native::PushService> service, PushGameHooks hooks);

    /// Whether the chain has reached its end.
    bool done() const { return _done; }

protected:
    void onCreate() override;

private:
    std::function<void()> next(void (ServiceLocatorRegister_Android::*step)());
    void analytics();
    void notifications();
    void push();
    void socialUtilities();
    void purchase();
    void finish();

    ServiceRegisterSettings _settings;
    std::function<void()> _completion;
    std::weak_ptr<NotificationAndroid> _notifications;
    bool _done = false;
};

} // namespace quor::app
