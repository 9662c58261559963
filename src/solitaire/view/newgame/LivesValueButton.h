#pragma once

#include "solitaire/view/PictureTag.h"

namespace quor::solitaire {

/// A price tag in lives: a heart and one text beside it.
class LivesValueButton : public PictureTag {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.newgame::LivesValueButton";

    QUOR_FIELDS(LivesValueButton, (PictureTag), ())

    static void registerClass();
};

} // namespace quor::solitaire
