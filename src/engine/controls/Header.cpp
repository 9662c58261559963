/*
 * Lays out a title between two rows of items over an optional background. The setters change the
 * children or the spacing and invalidate; draw() then does the whole layout again, whichever flag
 * was set. It measures first, because the vertical centring and the right row depend on the final
 * actual size, and places the title last, in the space the rows leave.
 */
#include "engine/controls/Header.h"

#include <algorithm>
#include <cmath>

namespace quor {

void Header::onCreate()
{
    Control::onCreate();
    _title = create<Label>();
    addChild(_title);
    setMinHeight(DefaultHeight);
}

const std::string& Header::title() const
{
    return _title->text();
}

void Header::setTitle(std::string title)
{
    _title->setText(std::move(title));
    invalidate(Invalidation::Data);
}

void Header::replaceItems(std::vector<std::shared_ptr<display::DisplayObject>>& slot,
    std::vector<std::shared_ptr<display::DisplayObject>> items)
{
    for (const auto& item : slot) {
        // An item that is also in the new list must survive, so only those missing from it are
        // removed.
        if (std::find(items.begin(), items.end(), item) == items.end()) {
            item->removeFromParent(true);
        }
    }
    slot = std::move(items);
    for (const auto& item : slot) {
        addChild(item);
    }
    invalidate(Invalidation::Styles);
}

void Header::setLeftItems(std::vector<std::shared_ptr<display::DisplayObject>> items)
{
    replaceItems(_left, std::move(items));
}

void Header::setRightItems(std::vector<std::shared_ptr<display::DisplayObject>> items)
{
    replaceItems(_right, std::move(items));
}

void Header::setBackgroundSkin(std::shared_ptr<display::DisplayObject> skin)
{
    if (_background) {
        _background->removeFromParent(true);
    }
    _background = std::move(skin);
    if (_background) {
        // Index 0 keeps the skin behind the title and the items.
        addChildAt(_background, 0);
    }
    invalidate(Invalidation::Styles);
}

void Header::setPadding(double padding)
{
    _padding = padding;
    invalidate(Invalidation::Styles);
}

void Header::setGap(double gap)
{
    _gap = gap;
    invalidate(Invalidation::Styles);
}

void Header::draw()
{
    // The label measures itself when it draws, so it is brought up to date before its size is
    // read.
    _title->validate();
    double tallest = _title->height();
    for (const auto* items : {&_left, &_right}) {
        for (const auto& item : *items) {
            tallest = std::max(tallest, item->height());
        }
    }
    const double backgroundWidth = _background ? _background->width() : 0;
    setMeasuredSize(backgroundWidth, tallest + 2 * _padding);
    if (_background) {
        _background->setPosition(0, 0);
        _background->setWidth(actualWidth());
        _background->setHeight(actualHeight());
    }
    const auto middle
        = [&](const display::DisplayObject& object) { return std::round((actualHeight() - object.height()) / 2); };
    double leftEdge = _padding;
    for (const auto& item : _left) {
        item->setPosition(leftEdge, middle(*item));
        leftEdge += item->width() + _gap;
    }
    double rightEdge = actualWidth() - _padding;
    // Placed from the last item backwards, which keeps the list's order from left to right. In a
    // width of 320 with padding 10 and gap 5, items 40 and 50 wide go to 215 and 260, and
    // rightEdge ends at 210.
    for (auto item = _right.rbegin(); item != _right.rend(); ++item) {
        rightEdge -= (*item)->width();
        (*item)->setPosition(rightEdge, middle(**item));
        rightEdge -= _gap;
    }
    const double centred = (actualWidth() - _title->width()) / 2;
    const double limitRight = rightEdge - _title->width();
    // With leftEdge 75 and rightEdge 210 in that header, a title 120 wide would centre at 100 but
    // is pulled back to 90. One 200 wide does not fit, and the left edge wins: it starts at 75.
    _title->setPosition(std::round(std::max(leftEdge, std::min(centred, limitRight))), middle(*_title));
}

} // namespace quor
