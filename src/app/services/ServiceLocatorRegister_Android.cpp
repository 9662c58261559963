/*
 * Runs the device services' start-up as a chain of steps, analytics to finish, in which each
 * service gets a completion that starts the next step. next builds these completions, and they
 * carry the ownership that keeps the register alive between steps. Each step puts its service into
 * the service locator. The push step also reaches back to the notification binding made before it
 * and gives it the push binding's handler, so those two steps must keep their order. The sign-on
 * binding is made ahead of the chain and waits in a static holder until its step.
 */
#include "app/services/ServiceLocatorRegister_Android.h"

#include "app/services/AnalyticGoogleNative.h"
#include "app/services/FacebookSSO.h"
#include "core/logging/Log.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "engine/io/Paths.h"
#include "native/billing/BillingStore.h"
#include "native/notifications/LocalNotifications.h"
#include "solitaire/model/GameSettings.h"

namespace quor::app {
namespace {

constexpr const char* ORDERS_FILE = "billing-orders.json";

// Bridges the time between initializeSSO, which is static and needs no register, and the
// socialUtilities step that takes the binding over.
std::shared_ptr<FacebookSSO>& heldSSO()
{
    static std::shared_ptr<FacebookSSO> held;
    return held;
}

std::shared_ptr<core::IQuorvaneInAppPurchase> profilePurchase(
    const ServiceRegisterSettings& settings, std::function<void()> completion)
{
    // Stays null where billing is not supported; the purchase service is created all the same and
    // receives the null store.
    std::shared_ptr<native::BillingStore> store;
    if (native::BillingStore::isSupported()) {
        store = create<native::BillingStore>(io::Paths::data() / ORDERS_FILE);
        store->setOverlay(settings.overlay);
    }
    return create<InAppPurchaseAndroid>(settings.publicKey, std::move(completion), store, settings.busy);
}

} // namespace

ServiceLocatorRegister_Android::ServiceLocatorRegister_Android(
    ServiceRegisterSettings settings, std::function<void()> completion)
    : _settings(std::move(settings)), _completion(std::move(completion))
{
}

void ServiceLocatorRegister_Android::initializeSSO(const std::string& facebookAppId)
{
    heldSSO() = create<FacebookSSO>(facebookAppId);
}

std::shared_ptr<FacebookSSO> ServiceLocatorRegister_Android::pendingSSO()
{
    return heldSSO();
}

ServiceRegisterSettings::PushMaker ServiceLocatorRegister_Android::pushBinding(
    std::shared_ptr<native::PushService> service, PushGameHooks hooks)
{
    // The closure owns the service and the hooks and hands copies to each binding, so the maker
    // can be called more than once.
    return [service = std::move(service), hooks = std::move(hooks)](
               const ServiceRegisterSettings& settings, std::function<void()> completion, bool enabled) {
        auto push = create<PushNotificationAndroid>(
            settings.pushSenderId, settings.displayTitle, std::move(completion), enabled, service, hooks);
        PushBinding binding;
        binding.service = push;
        binding.handleNotification
            = [weak = std::weak_ptr<PushNotificationAndroid>(push)](const std::string& data, bool fromDisplay) {
                  if (const auto live = weak.lock()) {
                      live->handleNotification(data, fromDisplay);
                  }
              };
        return binding;
    };
}

void ServiceLocatorRegister_Android::onCreate()
{
    // The chain starts here and not in the constructor, because next needs a shared pointer to
    // this object.
    analytics();
}

std::function<void()> ServiceLocatorRegister_Android::next(void (ServiceLocatorRegister_Android::*step)())
{
    // The bindings hold these completions, and through them the register, until its step has
    // run; a completion lets go of the register once used, and runs its step only once.
    auto held
        = std::make_shared<std::shared_ptr<ServiceLocatorRegister_Android>>(self<ServiceLocatorRegister_Android>());
    // Copying a std::function copies its captures, so the owning pointer sits behind a second
    // shared_ptr. All copies of one completion then share it, and after one copy has run, the
    // others find it empty.
    return [held, step] {
        // The local pointer keeps the register alive while the step runs, even if this completion
        // was its last owner. Taking it out before the step also makes a nested call harmless.
        const auto self = std::move(*held);
        held->reset();
        if (self) {
            ((*self).*step)();
        }
    };
}

void ServiceLocatorRegister_Android::analytics()
{
    auto analytic
        = create<AnalyticGoogleNative>(_settings.trackerId, next(&ServiceLocatorRegister_Android::notifications));
    core::QuorvaneServiceLocator::quorvaneAnalytic() = analytic;
    core::Log::setAnalyticInterface(analytic);
}

void ServiceLocatorRegister_Android::notifications()
{
    auto service = _settings.notifications
        ? _settings.notifications()
        : create<native::LocalNotifications>(native::LocalNotifications::defaultFile());
    if (service) {
        service->setOverlay(_settings.overlay.lock());
    }
    // This binding calls its completion only after the current event, so _notifications and the
    // locator slot below are filled before push() runs and looks for them.
    auto binding = create<NotificationAndroid>(next(&ServiceLocatorRegister_Android::push), service);
    binding->setSoundPlayer(_settings.soundPlayer);
    _notifications = binding;
    core::QuorvaneServiceLocator::quorvaneNotification() = binding;
}

void ServiceLocatorRegister_Android::push()
{
    // The same completion goes to the maker and to the early exits below. If a maker calls it and
    // then returns no service, the second call does nothing.
    auto completion = next(&ServiceLocatorRegister_Android::socialUtilities);
    if (!_settings.push) {
        completion();
        return;
    }
    // The player's notification setting becomes the enabled argument, which decides whether the
    // binding registers the device while it is being created.
    auto binding = _settings.push(_settings, completion, solitaire::GameSettings::NOTIFICATION_ON());
    if (!binding.service) {
        completion();
        return;
    }
    core::QuorvaneServiceLocator::quorvanePushNotification() = binding.service;
    binding.service->setNotificationReceivedCB(_settings.receivedCallback);
    // The handler can only be set now, since the notification binding is made one step before the
    // push binding that the handler points to.
    if (const auto notifications = _notifications.lock()) {
        notifications->setNotificationHandler(std::move(binding.handleNotification));
    }
}

void ServiceLocatorRegister_Android::socialUtilities()
{
    // Once installed, the holder is emptied and pendingSSO returns null. There is nothing to wait
    // for in this step, so it calls purchase directly, with or without a binding.
    if (auto sso = heldSSO()) {
        core::QuorvaneServiceLocator::quorvaneFacebookUtils() = sso;
        heldSSO().reset();
    }
    purchase();
}

void ServiceLocatorRegister_Android::purchase()
{
    auto completion = next(&ServiceLocatorRegister_Android::finish);
    // The fallback is a temporary, so the conditional yields a temporary in both cases; binding it
    // to a const reference keeps it alive to the end of the function.
    const auto& maker
        = _settings.purchase ? _settings.purchase : ServiceRegisterSettings::PurchaseMaker(profilePurchase);
    // A maker that returns null leaves the locator slot untouched.
    if (auto service = maker(_settings, completion)) {
        core::QuorvaneServiceLocator::quorvaneInAppPurchase() = service;
    }
}

void ServiceLocatorRegister_Android::finish()
{
    // Set before the completion runs, so that a caller asking done() from inside it gets true.
    _done = true;
    core::Log::info("ServiceLocatorRegister_Android: all native services are initialised");
    if (_completion) {
        _completion();
    }
}

} // namespace quor::app
