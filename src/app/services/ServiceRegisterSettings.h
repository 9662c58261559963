#pragma once

#include "app/services/InAppPurchaseAndroid.h"
#include "app/services/NotificationAndroid.h"
#include "core/service/IQuorvaneInAppPurchase.h"
#include "core/service/IQuorvanePushNotification.h"

#include <functional>
#include <memory>
#include <string>

namespace quor {
class Overlay;
}

namespace quor::native {
class LocalNotifications;
}

namespace quor::app {

/// The push binding as the register needs it: the service for the locator, and the entry that
/// local notifications hand their shown and selected data texts to.
struct PushBinding {
    std::shared_ptr<core::IQuorvanePushNotification> service;
    NotificationAndroid::Handler handleNotification;
};

/// What the service register builds the device services with: the deployment's settings, and the
/// pieces of the application it hands on. Every maker may call its completion before it returns.
struct ServiceRegisterSettings {
    std::string trackerId;
    std::string pushSenderId;
    /// The title of notifications made from push messages.
    std::string displayTitle;
    /// The store's public key, Base64 text.
    std::string publicKey;
    std::string facebookAppId;

    /// Where due notifications show; may be left empty.
    std::weak_ptr<Overlay> overlay;
    /// The game's sound for a notification that is due at once.
    NotificationAndroid::SoundPlayer soundPlayer;
    /// Called with a match id when a push about it has been handled.
    core::IQuorvanePushNotification::ReceivedCallback receivedCallback;
    BusyIndicator busy;

    using PushMaker = std::function<PushBinding(
        const ServiceRegisterSettings& settings, std::function<void()> completion, bool enabled)>;
    using PurchaseMaker = std::function<std::shared_ptr<core::IQuorvaneInAppPurchase>(
        const ServiceRegisterSettings& settings, std::function<void()> completion)>;
    using NotificationsMaker = std::function<std::shared_ptr<native::LocalNotifications>()>;

    /// Without one, push is a device without the service: its step completes at once and the slot
    /// stays empty.
    PushMaker push;
    /// Without one, the store of the profile.
    PurchaseMaker purchase;
    /// Without one, the notifications file of the profile.
    NotificationsMaker notifications;
};

} // namespace quor::app
