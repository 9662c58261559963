#pragma once

#include "common/ui/QuorButton.h"
#include "common/ui/QuorComponent.h"
#include "engine/runtime/Signal.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quor::common {

/// Up to three tab buttons that switch between content views. The views belong to the screen
/// that adds them; the tab group only shows and hides them, and puts the selected one into its
/// own parent when it is not somewhere inside that parent yet.
class TabGroup : public QuorComponent {
public:
    static constexpr std::string_view QUALIFIED_NAME = "quorvane.common.ui.widgets::TabGroup";
    static constexpr std::size_t MAX_TABS = 3;

    std::shared_ptr<QuorButton> tab1;
    std::shared_ptr<QuorButton> tab2;
    std::shared_ptr<QuorButton> tab3;

    /// The index of the tab selected.
    Signal<std::int32_t> onTabChange;

    QUOR_FIELDS(TabGroup, (QuorComponent), (tab1, tab2, tab3))

    void markFields(FieldMarks& marks) const override;

    /// A fourth tab is refused with an error line.
    void addTab(const std::string& label, const std::shared_ptr<display::DisplayObject>& view);
    /// An index without a tab changes nothing.
    void setSelectedTab(std::int32_t index);
    std::size_t tabCount() const { return _views.size(); }

protected:
    void initialize() override;

private:
    std::array<std::shared_ptr<QuorButton>, MAX_TABS> buttons() const { return {tab1, tab2, tab3}; }

    std::vector<std::weak_ptr<display::DisplayObject>> _views;
    std::vector<std::shared_ptr<QuorButton>> _tabs;
};

} // namespace quor::common
