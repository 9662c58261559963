#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"

#include <memory>
#include <string>

namespace quor::solitaire {

/// One text over or beside a picture, such as a counter on a button's corner or a price tag. It
/// never takes touches, so a tap on it reaches what lies beneath. Each use is a class of its own,
/// so that its layout record finds it by name.
class PictureTag : public common::QuorComponent {
public:
    std::shared_ptr<common::QuorAtlasImage> background;
    std::shared_ptr<common::QuorLabel> label;

    QUOR_FIELDS(PictureTag, (common::QuorComponent), (background, label))

    void setText(const std::string& text);
    const std::string& text() const { return _text; }

    void markFields(common::FieldMarks& marks) const override;

protected:
    /// hideWhenEmpty: the tag stays away while it has no text to show.
    explicit PictureTag(bool hideWhenEmpty = false) : _hideWhenEmpty(hideWhenEmpty) { }

    void onCreate() override;
    void initialize() override;

private:
    std::string _text;
    bool _hideWhenEmpty = false;
};

} // namespace quor::solitaire
