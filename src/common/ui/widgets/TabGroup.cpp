#include "common/ui/widgets/TabGroup.h"

#include "core/logging/Log.h"

namespace quor::common {

void TabGroup::markFields(FieldMarks& marks) const
{
    QuorComponent::markFields(marks);
    marks.skinnable("tab1").skinnable("tab2").skinnable("tab3");
}

void TabGroup::initialize()
{
    QuorComponent::initialize();
    for (const auto& button : buttons()) {
        if (button) {
            button->setVisible(false);
        }
    }
}

void TabGroup::addTab(const std::string& label, const std::shared_ptr<display::DisplayObject>& view)
{
    if (_views.size() >= MAX_TABS) {
        core::Log::error("Too many tabs, these tabs are stupid, and only allow for three max");
        return;
    }
    _views.push_back(view);
    const auto index = static_cast<std::int32_t>(_views.size() - 1);
    const auto button = buttons()[_views.size() - 1];
    _tabs.push_back(button);
    const bool first = index == 0;
    if (button) {
        button->setVisible(true);
        button->setLabel(label);
        button->setSelected(first);
        button->onRelease.add(*this, [this, index] { setSelectedTab(index); });
    }
    if (view) {
        view->setVisible(button ? button->isSelected() : first);
    }
}

void TabGroup::setSelectedTab(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= _views.size()) {
        return;
    }
    for (std::size_t each = 0; each < _views.size(); ++each) {
        if (auto view = _views[each].lock()) {
            view->setVisible(false);
        }
        if (_tabs[each]) {
            _tabs[each]->setSelected(false);
        }
    }
    auto view = _views[static_cast<std::size_t>(index)].lock();
    const auto& button = _tabs[static_cast<std::size_t>(index)];
    if (button) {
        button->setSelected(true);
    }
    if (view) {
        view->setVisible(true);
        auto container = parent();
        if (container && !container->contains(view.get())) {
            container->addChild(view);
        }
    }
    onTabChange.dispatch(index);
}

} // namespace quor::common
