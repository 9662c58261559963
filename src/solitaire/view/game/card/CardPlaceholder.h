#pragma once

#include "engine/controls/Control.h"

#include <memory>
#include <string>

namespace quor::common {
class QuorAtlasImage;
}

namespace quor::solitaire {

/// The 44 point slot picture that marks where a pile lies on the table. The table keeps one per
/// pile, by pile id; the picture is added on the slot's first arrival on the stage.
class CardPlaceholder : public Control {
public:
    static constexpr double SLOT_WIDTH = 44;
    static constexpr double SLOT_HEIGHT = 44;
    static constexpr const char* PICTURE_ID = "ingame-foundation";

    explicit CardPlaceholder(std::string pileId);

    const std::string& pileId() const { return _pileId; }
    /// Null until the slot first reached the stage.
    const std::shared_ptr<common::QuorAtlasImage>& foundation() const { return _foundation; }

protected:
    void initialize() override;

private:
    std::string _pileId;
    std::shared_ptr<common::QuorAtlasImage> _foundation;
};

} // namespace quor::solitaire
