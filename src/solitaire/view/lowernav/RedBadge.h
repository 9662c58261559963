#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"

#include <memory>
#include <string>

namespace quor::solitaire {

/// A small round counter that sits on a button's corner. It never takes touches, so a tap on it
/// reaches the button beneath.
class RedBadge : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.lowernav::RedBadge";

    std::shared_ptr<common::QuorAtlasImage> background;
    std::shared_ptr<common::QuorLabel> label;

    QUOR_FIELDS(RedBadge, (common::QuorComponent), (background, label))

    static void registerClass();

    void setText(const std::string& text);
    const std::string& text() const { return _text; }

    void markFields(common::FieldMarks& marks) const override;

protected:
    void onCreate() override;
    void initialize() override;

private:
    std::string _text;
};

} // namespace quor::solitaire
