/*
 * Builds a modal dialog from a PopupModel, lays it out and closes it. initialize() creates the
 * children and starts the fade-in and the optional auto-close timer; the first draw() then
 * measures and places everything. Button presses and the auto-close end in button_onReleased(),
 * which runs the model's callback and then hide(), while the close button goes through
 * onClose_pressed(). Button labels, widgets and callbacks are matched by index, and _disposed
 * stops late handlers from acting on a popup that is gone.
 */
#include "solitaire/view/popup/Popup.h"

#include "common/assets/AssetManager.h"
#include "common/ui/ComponentRegistry.h"
#include "core/utils/AppUtil.h"
#include "core/utils/DelayedCall.h"
#include "engine/display/Quad.h"
#include "engine/tween/DisplayTweens.h"
#include "engine/tween/Juggler.h"
#include "engine/tween/Tween.h"
#include "solitaire/model/AchievementsModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/popup/CoinTray.h"

#include <algorithm>
#include <cmath>

namespace quor::solitaire {

namespace {
constexpr const char* kHeaderLabel = "sigmarone_18_white";
constexpr const char* kSubLabel = "aclonica_14_white";
constexpr const char* kDefaultButton = "default";
constexpr const char* kCloseButton = "ingame_close";
constexpr const char* kTopNull = "ingame-ui_popup_top_null";
constexpr const char* kTopGeneric = "ingame-ui_popup_top_generic";
constexpr const char* kBottom = "ingame-ui_popup_bottom";

constexpr std::uint32_t kDimColour = 0x333333;
constexpr double kDimAlpha = 0.35;
constexpr double kDimHeightFactor = 1.5;
constexpr double kFadeInSeconds = 0.3;
constexpr double kButtonFadeSeconds = 0.3;
constexpr double kPictureX = 172;
constexpr double kTextWidthInset = 25;
constexpr double kGap = 10;
constexpr double kRowMarginGrowth = 2;
constexpr double kIconInset = 5;
constexpr double kIconTitleGap = 12;
constexpr double kTitleInset = 10;
constexpr double kTitleWidthInset = 20;
constexpr double kTitleCentre = 25;
constexpr double kTrayOverlap = 5;

// One callback shared by all popups, created on first use; it is empty until setShowTutorial()
// fills it.
Popup::ShowTutorial& tutorialSlot()
{
    static Popup::ShowTutorial show;
    return show;
}

void addIfSet(display::DisplayObjectContainer& parent, const std::shared_ptr<display::DisplayObject>& child)
{
    if (child) {
        parent.addChild(child);
    }
}

void centreText(const std::shared_ptr<common::QuorLabel>& text)
{
    if (!text) {
        return;
    }
    auto format = text->format();
    format.align = HAlign::Center;
    text->setFormat(format);
}

// A control's size is read right after this call, so pending changes such as a new label must be
// applied first. Other display objects are left alone.
void validateIfControl(const std::shared_ptr<display::DisplayObject>& object)
{
    if (const auto control = std::dynamic_pointer_cast<Control>(object)) {
        control->validate();
    }
}
} // namespace

Popup::Popup(std::uint32_t id, std::shared_ptr<PopupModel> popupModel, double width, double height)
    : popupId(id), model(std::move(popupModel))
{
    setSize(width, height);
}

void Popup::registerClass()
{
    // The view root makes each popup it shows with its model; made by name, as the layout checks
    // do, a popup is an empty one.
    common::ComponentRegistry::add(
        NAME, [] { return std::static_pointer_cast<Object>(create<Popup>(0U, nullptr, 0.0, 0.0)); });
    common::ComponentRegistry::addType(typeid(Popup), NAME);
    CoinTray::registerClass();
}

void Popup::setShowTutorial(ShowTutorial show)
{
    tutorialSlot() = std::move(show);
}

void Popup::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    // Both go in above the frame and the pictures that the popup makes itself.
    marks.skinnable("label", {.delayParenting = true}).skinnable("sublabel", {.delayParenting = true});
    marks.exposed("useSubLabel").exposed("autoCloseWaitTime").exposed("autoCloseFadeTime");
}

void Popup::onCreate()
{
    // The other methods read the model without a null test, so a popup made by name gets an empty
    // one here.
    if (!model) {
        model = std::make_shared<PopupModel>(
            std::nullopt, std::nullopt, std::vector<std::string>{}, std::vector<PopupModel::Callback>{});
    }
    common::QuorComponent::onCreate();
}

// A missing title and an empty one count as the same. The choice of header picture, the start of
// the text and the total height all depend on this answer and have to agree.
bool Popup::hasHeaderText() const
{
    return model->header && !model->header->empty();
}

void Popup::initialize()
{
    common::QuorComponent::initialize();
    // Children are drawn in the order they are added. The dim layer lies at the back, and the coin
    // tray goes in before the header and body so that the body covers the strip where the two
    // overlap.
    addDimLayer();
    addIfSet(*this, model->bottomImage);
    if (model->showCoinTray) {
        _coinTray = create<CoinTray>();
        addChild(_coinTray);
    }
    _bgHeader = getHeader();
    addIfSet(*this, _bgHeader);
    _bgBitmap = common::AssetManager::getAtlasImage(kBottom);
    addIfSet(*this, _bgBitmap);
    addIfSet(*this, model->mainImage);
    _headerLabel = common::AssetManager::getLabel(kHeaderLabel);
    _headerLabel->setText(model->header.value_or(""));
    addChild(_headerLabel);
    _icon = model->icon;
    addIfSet(*this, _icon);
    addIfSet(*this, label);
    addIfSet(*this, sublabel);
    if (label) {
        label->setWordWrap(true);
        label->setText(model->message.value_or(""));
    }
    if (model->subMessage) {
        // The layout's own second label is used when useSubLabel is not 0 and the label exists;
        // otherwise one is made in the default style. Layout and height code then deal with
        // _subLabel alone.
        _subLabel = useSubLabel != 0 && sublabel ? sublabel : common::AssetManager::getLabel(kSubLabel);
        _subLabel->setWordWrap(true);
        _subLabel->setText(*model->subMessage);
        addChild(_subLabel);
    }
    if (model->dismissable) {
        _closeButton = common::AssetManager::getButton(kCloseButton);
        // The handler is stored in the button's own signal, so a shared pointer in it would make
        // the button keep itself alive.
        auto weakClose = std::weak_ptr<display::DisplayObject>(_closeButton);
        _buttonConnections.push_back(
            _closeButton->onRelease.add(*this, [this, weakClose] { onClose_pressed(weakClose.lock()); }));
        addChild(_closeButton);
    }
    addButtons();
    startFadeIn();
    // A negative autoClose means no timer. From 0 up it is the index of the button whose callback
    // runs when the time is over.
    if (model->autoClose >= 0) {
        _autoCloseCall = core::DelayedCall::call(autoCloseWaitTime, bind([this] { autoClose(); }));
    }
}

void Popup::addDimLayer()
{
    const double width = core::AppUtil::fullSizeWidth();
    // stretchBody() can move the popup upwards, and this layer moves with it; the extra half
    // height keeps the bottom of the screen covered.
    const double height = core::AppUtil::fullSizeHeight() * kDimHeightFactor;
    _quad = create<display::Quad>(width, height, kDimColour);
    _quad->setAlpha(kDimAlpha);
    addChildAt(_quad, 0);
}

void Popup::addButtons()
{
    // The labels decide how many buttons there are. Three labels with one widget in the model give
    // that widget plus two default buttons, and a widget without a label entry is not shown.
    for (std::size_t index = 0; index < model->buttonLabels.size(); ++index) {
        std::shared_ptr<display::DisplayObject> widget;
        if (index < model->buttons.size()) {
            widget = model->buttons[index];
        }
        if (!widget) {
            widget = common::AssetManager::getButton(kDefaultButton);
        }
        const auto& text = model->buttonLabels[index];
        // A widget that isn't a Button gets no text or handler but still takes its place in
        // _buttons, so the indexes keep matching the callbacks.
        if (const auto button = std::dynamic_pointer_cast<Button>(widget)) {
            if (!text.empty()) {
                button->setLabel(text);
            }
            auto weak = std::weak_ptr<display::DisplayObject>(widget);
            _buttonConnections.push_back(
                button->onRelease.add(*this, [this, weak] { button_onReleased(weak.lock()); }));
        }
        _buttons.push_back(widget);
        addChild(widget);
    }
}

void Popup::startFadeIn()
{
    setAlpha(0);
    auto self = std::static_pointer_cast<Popup>(shared_from_this());
    _tween = create<Tween>(self, kFadeInSeconds);
    animateAlpha(*_tween, self, 1);
    _tween->setDelay(model->delay);
    Juggler::main().add(_tween);
}

void Popup::draw()
{
    common::QuorComponent::draw();
    if (didDrawOnce) {
        return;
    }
    // Layout must not run twice, because stretchBody() moves the popup relative to its present y
    // and a second pass would shift it again.
    didDrawOnce = true;
    layoutOnce();
}

void Popup::layoutOnce()
{
    // The order matters: the frame uses the picture's y for the close button, the text uses the
    // frame's position, the body's new height needs the measured text and buttons, and the tray
    // hangs from the stretched body.
    placePictures();
    if (_bgBitmap) {
        // The natural height, read at scale 1, is what stretchBody() later compares with.
        _bgBitmap->setScaleY(1);
        _bodyOwnHeight = _bgBitmap->height();
    }
    if (!_buttons.empty()) {
        validateIfControl(_buttons.front());
    }
    placeFrame();
    placeTitle();
    placeTextAndButtons();
    stretchBody();
    pointTutorialAtIcon();
    if (_coinTray && _bgBitmap && _bgHeader) {
        _coinTray->setPosition(_bgHeader->x(), _bgBitmap->y() + _bgBitmap->height() - kTrayOverlap);
    }
}

void Popup::placePictures()
{
    const auto& main = model->mainImage;
    const auto& bottom = model->bottomImage;
    if (!main && !bottom) {
        return;
    }
    validateIfControl(main ? main : bottom);
    const double pictureHeight = main ? main->height() : bottom->height();
    // The main picture's height sets the position of both pictures when both exist. On a screen
    // 480 high, a picture of 201 gives 139.5, cut to 139 so that it sits on a whole pixel.
    const double y = std::trunc((core::AppUtil::fullSizeHeight() - pictureHeight) / 2);
    for (const auto& picture : {main, bottom}) {
        if (picture) {
            picture->setPosition(kPictureX, y);
        }
    }
}

void Popup::placeFrame()
{
    if (!_bgHeader || !_bgBitmap) {
        return;
    }
    const double fullWidth = core::AppUtil::fullSizeWidth();
    const double fullHeight = core::AppUtil::fullSizeHeight();
    // Centres header and body together at their natural heights. With a screen of 480, a header of
    // 50 and a body of 100, the header goes to 240 - 75 = 165 and the body to 215.
    const double barY = fullHeight / 2 - (_bgBitmap->height() + _bgHeader->height()) / 2;
    _bgHeader->setPosition((fullWidth - _bgHeader->width()) / 2, barY);
    _bgBitmap->setPosition((fullWidth - _bgBitmap->width()) / 2, barY + _bgHeader->height());
    if (!_closeButton) {
        return;
    }
    _closeButton->validate();
    _closeButton->setX(_bgHeader->x() + _bgHeader->width() - _closeButton->width() / 2);
    const auto& main = model->mainImage;
    // With a main picture the close button sits just above it; otherwise its middle lies on the
    // header's top edge. Its centre is on the header's right edge in both cases.
    _closeButton->setY(main ? main->y() - _closeButton->height() : _bgHeader->y() - _closeButton->height() / 2);
}

void Popup::placeTitle()
{
    if (!_bgHeader) {
        return;
    }
    if (model->headerColor != PopupModel::WHITE) {
        auto format = _headerLabel->format();
        format.color = model->headerColor;
        _headerLabel->setFormat(format);
    }
    centreText(_headerLabel);
    _headerLabel->setWidth(_bgHeader->width() - kTitleWidthInset);
    _headerLabel->validate();
    double titleX = _bgHeader->x() + kTitleInset;
    if (_icon) {
        validateIfControl(_icon);
        _icon->setPosition(_bgHeader->x() + kIconInset, _bgHeader->y() + _bgHeader->height() / 2 - _icon->height() / 2);
        titleX = _bgHeader->x() + _icon->width() + kIconTitleGap;
    }
    // Centres the title 25 below the header's top: a label 21 high has its half rounded to 11 and
    // starts at 14.
    _headerLabel->setPosition(titleX, _bgHeader->y() + kTitleCentre - std::round(_headerLabel->height() / 2));
}

void Popup::placeTextAndButtons()
{
    if (!_bgHeader || !_bgBitmap) {
        return;
    }
    const double margin = _bgHeader->x() + kTitleInset;
    centreText(label);
    centreText(_subLabel);
    // Without a title the text begins at the top of the header bar itself, which is why
    // getPopupHeight() leaves the header's height out in that case.
    double cursor = hasHeaderText() ? _bgBitmap->y() : _bgHeader->y();
    cursor += kGap;
    if (label) {
        label->setPosition(margin, cursor);
        label->validate();
        cursor += label->height();
    }
    if (_subLabel) {
        _subLabel->setWidth(getTextWidth());
        _subLabel->setPosition(margin, cursor + kGap);
        _subLabel->validate();
        cursor += kGap + _subLabel->height();
    }
    if (_buttons.empty()) {
        return;
    }
    const double rowTop = cursor + kGap + kGap;
    double rowWidth = 0;
    double rowHeight = 0;
    for (const auto& button : _buttons) {
        validateIfControl(button);
        rowWidth += button->width();
        rowHeight = std::max(rowHeight, button->height());
    }
    // The early return above keeps size() - 1 from wrapping round at zero. For buttons 80 and 60
    // wide on a screen of 320, the row is 150 wide, starts at 85 and has its second button at 175.
    rowWidth += kGap * static_cast<double>(_buttons.size() - 1);
    double x = (core::AppUtil::fullSizeWidth() - rowWidth) / 2;
    for (const auto& button : _buttons) {
        // Buttons of different heights share one middle line, set by the tallest.
        button->setPosition(x, rowTop + (rowHeight - button->height()) / 2);
        x += button->width() + kGap;
    }
}

void Popup::stretchBody()
{
    if (!_bgHeader || !_bgBitmap) {
        return;
    }
    // The body is a nine-slice picture: a new height keeps its rounded corners and edges.
    const double stretched = getPopupHeight() - _bgHeader->height();
    // A header taller than the computed content would give a zero or negative height; the body
    // then keeps its own size.
    if (stretched > 0) {
        _bgBitmap->setHeight(stretched);
    }
    if (stretched > _bodyOwnHeight) {
        // Half of the growth goes upwards to keep the box centred. If the body grows from 100 to
        // 142, the popup rises by 21: a box that began at 165 now runs from 144 to 336, around 240
        // on a screen of 480.
        setY(y() - (stretched - _bodyOwnHeight) / 2);
    }
}

void Popup::pointTutorialAtIcon()
{
    if (!model->iconTutorialId || !_icon || !tutorialSlot()) {
        return;
    }
    const auto& achievements = SolitaireModel::achievements();
    if (achievements && achievements->isTutorialComplete(*model->iconTutorialId)) {
        return;
    }
    // Taken after stretchBody() has moved the popup, so the stage position is final. The overlay
    // is pointed at the middle of the icon's right edge.
    const auto corner = _icon->localToGlobal({0, 0});
    tutorialSlot()(*model->iconTutorialId, corner.x + _icon->width(), corner.y + _icon->height() / 2);
}

std::shared_ptr<common::QuorAtlasImage> Popup::getHeader()
{
    return common::AssetManager::getAtlasImage(hasHeaderText() ? kTopGeneric : kTopNull);
}

double Popup::getTextWidth()
{
    return _bgBitmap ? _bgBitmap->width() - kTextWidthInset : 0;
}

// Adds up the heights that placeTextAndButtons() has just validated, so it must run after that.
// With a header of 50, a label of 60 and a button of 40, the sum is 50 + 80 + 50 + 12 = 192.
double Popup::getPopupHeight()
{
    double height = hasHeaderText() && _bgHeader ? _bgHeader->height() : 0;
    height += kGap + (label ? label->height() : 0) + kGap;
    if (_subLabel) {
        height += _subLabel->height() + kGap;
    }
    if (!_buttons.empty()) {
        height += _buttons.front()->height() + kGap;
    }
    return height + kGap + kRowMarginGrowth;
}

void Popup::button_onReleased(const std::shared_ptr<display::DisplayObject>& button)
{
    if (_disposed) {
        return;
    }
    // The callback or hide() may drop the last outside reference to the popup; this one keeps it
    // valid until the method returns.
    auto keepAlive = shared_from_this();
    for (std::size_t index = 0; index < _buttons.size(); ++index) {
        if (_buttons[index] == button) {
            // A button without a callback simply closes the popup.
            if (const auto callback = model->callbackAt(index)) {
                callback();
            }
        }
    }
    hide();
}

void Popup::hide()
{
    // Leaving the parent can release its reference, and dispose() still has to run on a live
    // object.
    auto keepAlive = shared_from_this();
    removeFromParent();
    dispose();
}

void Popup::onClose_pressed(const std::shared_ptr<display::DisplayObject>& button)
{
    (void)button;
    if (_disposed) {
        return;
    }
    // Copied first because the popup may be destroyed once hide() returns; no member is touched
    // after that. Unlike a button's callback, this one runs when the popup is already down.
    const auto onDismiss = model->onDismiss;
    hide();
    if (onDismiss) {
        onDismiss();
    }
}

void Popup::autoClose()
{
    if (_disposed) {
        return;
    }
    // By default the buttons fade in 0.3 s, ahead of the popup's 0.7 s, and the end of the longer
    // fade triggers onAutoClose().
    for (const auto& button : _buttons) {
        auto fade = create<Tween>(button, kButtonFadeSeconds);
        animateAlpha(*fade, button, 0);
        Juggler::main().add(fade);
    }
    auto self = std::static_pointer_cast<Popup>(shared_from_this());
    auto fade = create<Tween>(self, autoCloseFadeTime);
    animateAlpha(*fade, self, 0);
    fade->onComplete.add(*this, [this] { onAutoClose(); });
    Juggler::main().add(fade);
}

void Popup::onAutoClose()
{
    // The cast relies on initialize(), which starts the timer for values from 0 up. The chosen
    // button then goes through the same path as a real press, callback included.
    const auto index = static_cast<std::size_t>(model->autoClose);
    if (_disposed || index >= _buttons.size()) {
        return;
    }
    button_onReleased(_buttons[index]);
}

void Popup::onDispose()
{
    // Set before anything is torn down, so that a handler still on its way returns at once. The
    // timer, the button connections and the popup's tweens are then stopped before the base class
    // finishes.
    _disposed = true;
    if (_autoCloseCall) {
        _autoCloseCall->dispose();
    }
    for (auto& connection : _buttonConnections) {
        connection.disconnect();
    }
    _buttonConnections.clear();
    Juggler::main().removeTweens(*this);
    common::QuorComponent::onDispose();
}

} // namespace quor::solitaire
