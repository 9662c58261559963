#pragma once

#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"

#include <memory>
#include <string>

namespace quor {
class Overlay;
class OverlayItem;
class OverlayRect;
} // namespace quor

namespace quor::native {

/// The store's purchase dialog on the overlay: the pack, its price and a plain word that this is a
/// test purchase and that no money moves, with Buy and Cancel. It covers the whole screen, so no
/// touch reaches the game while it is up. Disposing it takes it off the overlay.
class BillingSheet : public Object {
public:
    static constexpr const char* kTitle = "Test purchase";
    static constexpr const char* kNotice = "This is a test purchase. No money moves.";
    static constexpr const char* kBuy = "Buy";
    static constexpr const char* kCancel = "Cancel";

    Signal<> onBuy;
    Signal<> onCancel;

    BillingSheet(std::shared_ptr<Overlay> overlay, std::string product, std::string price);

    std::shared_ptr<OverlayItem> root() const { return _root; }
    std::shared_ptr<OverlayRect> buyButton() const { return _buy; }
    std::shared_ptr<OverlayRect> cancelButton() const { return _cancel; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void buildPanel(double screenWidth, double screenHeight);
    std::shared_ptr<OverlayRect> makeButton(const char* caption, std::uint32_t colour, double x, double y);

    std::weak_ptr<Overlay> _overlay;
    std::string _product;
    std::string _price;
    std::shared_ptr<OverlayItem> _root;
    std::shared_ptr<OverlayRect> _buy;
    std::shared_ptr<OverlayRect> _cancel;
};

} // namespace quor::native
