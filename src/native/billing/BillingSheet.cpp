/*
 * Builds a modal dialog as a tree of overlay items: a root the size of the screen holds the shade
 * and the border, the border holds the body, and the body holds the header, the texts and the
 * buttons. Positions are relative to the parent, so moving the border moves the whole panel. A tap
 * on a button is only passed on as a signal; closing the dialog is left to whoever owns it, by
 * disposing it.
 */
#include "native/billing/BillingSheet.h"

#include "engine/overlay/Overlay.h"
#include "engine/overlay/OverlayRect.h"
#include "engine/overlay/OverlayText.h"
#include "engine/runtime/Runtime.h"
#include "native/widgets/PanelLook.h"

namespace quor::native {

namespace {
constexpr std::uint32_t kShade = 0x000000;
constexpr double kShadeAlpha = 0.55;

constexpr double kPanelWidth = 272;
constexpr double kPanelHeight = 250;
constexpr double kBorder = 4;
constexpr double kCorner = 14;
constexpr double kHeaderHeight = 44;
constexpr double kPadding = 16;
constexpr double kButtonWidth = 108;
constexpr double kButtonHeight = 40;
constexpr double kButtonGap = 16;
constexpr double kTitleSize = 20;
constexpr double kProductSize = 17;
constexpr double kPriceSize = 26;
constexpr double kNoticeSize = 14;
constexpr double kButtonTextSize = 18;
// These tops count from the upper edge of the body. The product starts 14 points under the 44
// point header and has 26 points before the price begins.
constexpr double kProductTop = 58;
constexpr double kPriceTop = 84;
constexpr double kNoticeTop = 126;

std::shared_ptr<OverlayText> makeText(const std::string& text, double size, std::uint32_t colour, double width)
{
    auto label = create<OverlayText>(text, size, colour);
    label->setAlign(TextAlign::Center);
    label->setWrap(true);
    label->setSize(width, 0);
    return label;
}
} // namespace

BillingSheet::BillingSheet(std::shared_ptr<Overlay> overlay, std::string product, std::string price)
    : _overlay(overlay), _product(std::move(product)), _price(std::move(price))
{
}

void BillingSheet::onCreate()
{
    const auto overlay = _overlay.lock();
    // Without an overlay nothing is built: root() and both buttons stay null, and neither signal
    // is ever sent.
    if (!overlay) {
        return;
    }
    const auto& options = Runtime::instance().options();
    const double width = options.widthPoints;
    const double height = Overlay::heightPoints();
    // The root takes taps so that nothing under the dialog can be touched; the shade is its own
    // child, since opacity passes down to the panel.
    _root = create<OverlayItem>();
    _root->setSize(width, height);
    _root->setTappable(true);
    _root->addChild(create<OverlayRect>(width, height, kShade, kShadeAlpha));
    // The tree is finished before it is attached, so the overlay does not get a half-built dialog.
    buildPanel(width, height);
    overlay->root()->addChild(_root);
}

void BillingSheet::buildPanel(double screenWidth, double screenHeight)
{
    // Centres the panel: on a screen 320 points wide the left edge is at (320 - 272) / 2 = 24.
    const double left = (screenWidth - kPanelWidth) / 2;
    const double top = (screenHeight - kPanelHeight) / 2;
    auto border = create<OverlayRect>(kPanelWidth, kPanelHeight, look::Frame);
    border->setCornerRadius(kCorner);
    border->setPosition(left, top);
    _root->addChild(border);

    const double innerWidth = kPanelWidth - 2 * kBorder;
    auto body = create<OverlayRect>(innerWidth, kPanelHeight - 2 * kBorder, look::Body);
    // Taking the border's width off the radius, 14 - 4 = 10, gives both corners the same centre,
    // so the frame is equally thick around the bend.
    body->setCornerRadius(kCorner - kBorder);
    body->setPosition(kBorder, kBorder);
    border->addChild(body);

    auto header = create<OverlayRect>(innerWidth, kHeaderHeight, look::Header);
    header->setCornerRadius(kCorner - kBorder);
    body->addChild(header);
    auto title = makeText(kTitle, kTitleSize, look::Title, innerWidth);
    title->setPosition(0, (kHeaderHeight - title->height()) / 2);
    header->addChild(title);

    const double textWidth = innerWidth - 2 * kPadding;
    auto product = makeText(_product, kProductSize, look::Ink, textWidth);
    product->setPosition(kPadding, kProductTop);
    body->addChild(product);
    auto price = makeText(_price, kPriceSize, look::Ink, textWidth);
    price->setPosition(kPadding, kPriceTop);
    body->addChild(price);
    auto notice = makeText(kNotice, kNoticeSize, look::Ink, textWidth);
    notice->setPosition(kPadding, kNoticeTop);
    body->addChild(notice);

    // The body is 264 wide, so the buttons start at (264 - 216 - 16) / 2 = 16; Cancel starts at
    // 140 and ends at 248, again 16 from the edge.
    const double buttonsLeft = (innerWidth - 2 * kButtonWidth - kButtonGap) / 2;
    // Counted up from the foot of the body: 250 - 8 - 16 - 40 = 186, which leaves the padding of
    // 16 under the buttons.
    const double buttonsTop = kPanelHeight - 2 * kBorder - kPadding - kButtonHeight;
    _buy = makeButton(kBuy, look::Accept, buttonsLeft, buttonsTop);
    _cancel = makeButton(kCancel, look::Refuse, buttonsLeft + kButtonWidth + kButtonGap, buttonsTop);
    body->addChild(_buy);
    body->addChild(_cancel);
    _buy->onTap.add(*this, [this] { onBuy.dispatch(); });
    _cancel->onTap.add(*this, [this] { onCancel.dispatch(); });
}

std::shared_ptr<OverlayRect> BillingSheet::makeButton(const char* caption, std::uint32_t colour, double x, double y)
{
    auto button = create<OverlayRect>(kButtonWidth, kButtonHeight, colour);
    // Half the height as radius makes the ends half circles.
    button->setCornerRadius(kButtonHeight / 2);
    button->setPosition(x, y);
    button->setTappable(true);
    auto label = makeText(caption, kButtonTextSize, look::ButtonInk, kButtonWidth);
    label->setPosition(0, (kButtonHeight - label->height()) / 2);
    button->addChild(label);
    return button;
}

void BillingSheet::onDispose()
{
    // The root is null when the overlay was already gone in onCreate().
    if (_root) {
        _root->removeFromParent();
        _root->dispose();
    }
}

} // namespace quor::native
