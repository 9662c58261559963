/*
 * Keeps the device services in one record that lives for the whole program, and hands out
 * references into it, so an assignment through an accessor is seen by every later caller. The
 * record is created on first use, with its do-nothing services already in place.
 */
#include "core/service/QuorvaneServiceLocator.h"

#include "core/service/QuorvaneAnalyticDummy.h"
#include "core/service/QuorvaneInAppPurchaseDummy.h"
#include "core/service/QuorvaneInAppRaterDummy.h"
#include "core/service/QuorvaneVibrationDummy.h"

namespace quor::core {

namespace {

struct Slots {
    std::shared_ptr<IQuorvaneNotification> notification;
    std::shared_ptr<IQuorvanePushNotification> pushNotification;
    std::shared_ptr<IQuorvaneNativeDialog> nativeDialog;
    std::shared_ptr<IQuorvaneInAppPurchase> inAppPurchase = std::make_shared<QuorvaneInAppPurchaseDummy>();
    std::shared_ptr<IQuorvaneFacebookUtils> facebookUtils;
    std::shared_ptr<IQuorvaneAnalytic> analytic = std::make_shared<QuorvaneAnalyticDummy>();
    std::shared_ptr<IQuorvaneVibration> vibration = std::make_shared<QuorvaneVibrationDummy>();
    std::shared_ptr<IQuorvaneInAppRater> inAppRater = std::make_shared<QuorvaneInAppRaterDummy>();
};

// A function-local static is built on the first call, so start-up code in other sources may use a
// slot at any time. The language guards only that construction; reading and assigning slots
// afterwards takes no lock.
Slots& slots()
{
    static Slots held;
    return held;
}

} // namespace

std::shared_ptr<IQuorvaneNotification>& QuorvaneServiceLocator::quorvaneNotification()
{
    return slots().notification;
}

std::shared_ptr<IQuorvanePushNotification>& QuorvaneServiceLocator::quorvanePushNotification()
{
    return slots().pushNotification;
}

std::shared_ptr<IQuorvaneNativeDialog>& QuorvaneServiceLocator::quorvaneNativeDialog()
{
    return slots().nativeDialog;
}

std::shared_ptr<IQuorvaneInAppPurchase>& QuorvaneServiceLocator::quorvaneInAppPurchase()
{
    return slots().inAppPurchase;
}

std::shared_ptr<IQuorvaneFacebookUtils>& QuorvaneServiceLocator::quorvaneFacebookUtils()
{
    return slots().facebookUtils;
}

std::shared_ptr<IQuorvaneAnalytic>& QuorvaneServiceLocator::quorvaneAnalytic()
{
    return slots().analytic;
}

std::shared_ptr<IQuorvaneVibration>& QuorvaneServiceLocator::quorvaneVibration()
{
    return slots().vibration;
}

std::shared_ptr<IQuorvaneInAppRater>& QuorvaneServiceLocator::quorvaneInAppRater()
{
    return slots().inAppRater;
}

void QuorvaneServiceLocator::reset()
{
    // Assigns into the existing record instead of replacing it, so slot references taken earlier
    // stay valid and see the fresh values. The previous services are released here and live on
    // only where someone else holds them.
    slots() = Slots{};
}

} // namespace quor::core
