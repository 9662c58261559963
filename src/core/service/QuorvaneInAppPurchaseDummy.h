#pragma once

#include "core/service/IQuorvaneInAppPurchase.h"

#include <functional>
#include <string>
#include <vector>

namespace quor::core {

/// The purchase service until the store's billing is installed. With a popup function (a
/// developer's tool) the tester chooses the outcome. Without one, the desktop build lets every
/// purchase through at once, without a receipt; on a phone nothing is sold and every purchase
/// fails at once, so that no coins are given away for nothing.
class QuorvaneInAppPurchaseDummy : public IQuorvaneInAppPurchase {
public:
    struct PopupButton {
        std::string label;
        std::function<void()> handler;
    };
    using PopupFunction
        = std::function<void(const std::string& header, const std::string& message, std::vector<PopupButton> buttons)>;

    static constexpr const char* POPUP_HEADER = "make purchase dummy";

    /// Null takes the popup away again.
    static void setPopupFunction(PopupFunction popup);

    bool isInAppPurchaseSupported() const override { return false; }
    bool isMuted() const override { return true; }
    bool getProductInfo(const std::vector<std::string>&, ProductsDone) override { return false; }
    void makePurchase(const std::string& product, std::int32_t quantity, PurchaseDone callMeWhenDone) override;
};

} // namespace quor::core
