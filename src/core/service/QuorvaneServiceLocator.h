#pragma once

#include "core/service/IQuorvaneAnalytic.h"
#include "core/service/IQuorvaneFacebookUtils.h"
#include "core/service/IQuorvaneInAppPurchase.h"
#include "core/service/IQuorvaneInAppRater.h"
#include "core/service/IQuorvaneNativeDialog.h"
#include "core/service/IQuorvaneNotification.h"
#include "core/service/IQuorvanePushNotification.h"
#include "core/service/IQuorvaneVibration.h"

#include <memory>

namespace quor::core {

/// The device services, one slot each. Purchase, analytics, vibration and the rating prompt start
/// with do-nothing services, so callers use them without a test; the other slots start empty and
/// every caller tests them first. The service register fills the slots at start-up, one after
/// another, while the game already runs. A slot is a plain reference: assign to replace the
/// service, which then lives until it is replaced.
class QuorvaneServiceLocator {
public:
    static std::shared_ptr<IQuorvaneNotification>& quorvaneNotification();
    static std::shared_ptr<IQuorvanePushNotification>& quorvanePushNotification();
    static std::shared_ptr<IQuorvaneNativeDialog>& quorvaneNativeDialog();
    static std::shared_ptr<IQuorvaneInAppPurchase>& quorvaneInAppPurchase();
    static std::shared_ptr<IQuorvaneFacebookUtils>& quorvaneFacebookUtils();
    static std::shared_ptr<IQuorvaneAnalytic>& quorvaneAnalytic();
    static std::shared_ptr<IQuorvaneVibration>& quorvaneVibration();
    static std::shared_ptr<IQuorvaneInAppRater>& quorvaneInAppRater();

    /// Puts every slot back as at program start; for tests and a clean restart.
    static void reset();
};

} // namespace quor::core
