#pragma once

#include "engine/controls/Control.h"
#include "engine/controls/Label.h"

#include <memory>
#include <vector>

namespace quor {

/// The bar at the top of a screen: a title centred on it, items such as a back button on its left
/// and more on its right, in a row each, all centred vertically. A title that would run into the
/// items keeps to the space between them.
class Header : public Control {
public:
    static constexpr double DefaultHeight = 44;

    const std::string& title() const;
    void setTitle(std::string title);
    const std::shared_ptr<Label>& titleLabel() const { return _title; }
    void setLeftItems(std::vector<std::shared_ptr<display::DisplayObject>> items);
    void setRightItems(std::vector<std::shared_ptr<display::DisplayObject>> items);
    const std::vector<std::shared_ptr<display::DisplayObject>>& leftItems() const { return _left; }
    const std::vector<std::shared_ptr<display::DisplayObject>>& rightItems() const { return _right; }
    void setBackgroundSkin(std::shared_ptr<display::DisplayObject> skin);
    void setPadding(double padding);
    void setGap(double gap);

protected:
    void onCreate() override;
    void draw() override;

private:
    void replaceItems(std::vector<std::shared_ptr<display::DisplayObject>>& slot,
        std::vector<std::shared_ptr<display::DisplayObject>> items);

    std::shared_ptr<Label> _title;
    std::shared_ptr<display::DisplayObject> _background;
    std::vector<std::shared_ptr<display::DisplayObject>> _left;
    std::vector<std::shared_ptr<display::DisplayObject>> _right;
    double _padding = 0;
    double _gap = 0;
};

} // namespace quor
