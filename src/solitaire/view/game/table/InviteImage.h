#pragma once

#include "common/ui/QuorComponent.h"

#include <memory>

namespace quor::display {
class Sprite;
}

namespace quor::solitaire {

/// The frame of a friend's picture in the invitation and join-match popups. The popup puts the
/// picture into imageContainer; the record may tilt the container by imageRotation (radians),
/// which every redraw applies again.
class InviteImage : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.game.table::InviteImage";

    std::shared_ptr<display::Sprite> imageContainer;
    double imageRotation = 0;

    QUOR_FIELDS(InviteImage, (common::QuorComponent), (imageRotation))

    InviteImage();

    /// Makes the class known to the component registry under NAME.
    static void registerClass();

    void markFields(common::FieldMarks& marks) const override;

protected:
    void onCreate() override;
    void draw() override;
};

} // namespace quor::solitaire
