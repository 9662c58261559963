#include "core/service/QuorvaneInAppPurchaseDummy.h"

#include "core/logging/Log.h"
#include "core/utils/DeviceUtil.h"

#include <memory>
#include <utility>

namespace quor::core {

namespace {

QuorvaneInAppPurchaseDummy::PopupFunction& popupSlot()
{
    static QuorvaneInAppPurchaseDummy::PopupFunction popup;
    return popup;
}

} // namespace

void QuorvaneInAppPurchaseDummy::setPopupFunction(PopupFunction popup)
{
    popupSlot() = std::move(popup);
}

void QuorvaneInAppPurchaseDummy::makePurchase(
    const std::string& product, std::int32_t quantity, PurchaseDone callMeWhenDone)
{
    auto done = std::make_shared<PurchaseDone>(std::move(callMeWhenDone));
    auto finish = [done](bool success) {
        // Either button may be pressed, but the purchase answers once.
        if (auto callback = std::exchange(*done, nullptr)) {
            callback(std::nullopt, success);
        }
    };
    if (const auto& popup = popupSlot()) {
        const auto message = "product:" + product + "\nquantity:" + std::to_string(quantity);
        popup(
            POPUP_HEADER, message, {{"purchase", [finish] { finish(true); }}, {"cancel", [finish] { finish(false); }}});
        return;
    }
    if (!DeviceUtil::isDesktopRuntime()) {
        Log::warn("QuorvaneInAppPurchaseDummy::makePurchase no store billing, [", product, "] not bought");
    }
    finish(DeviceUtil::isDesktopRuntime());
}

} // namespace quor::core
