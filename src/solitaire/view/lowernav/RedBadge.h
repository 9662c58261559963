#pragma once

#include "solitaire/view/PictureTag.h"

namespace quor::solitaire {

/// A small round counter on a button's corner. An empty pill reads as a broken badge, so it stays
/// away until there is a count to show.
class RedBadge : public PictureTag {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.lowernav::RedBadge";

    RedBadge() : PictureTag(true) { }

    QUOR_FIELDS(RedBadge, (PictureTag), ())

    static void registerClass();
};

} // namespace quor::solitaire
