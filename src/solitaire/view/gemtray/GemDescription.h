#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"
#include "engine/display/Sprite.h"
#include "engine/runtime/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quor {
class Tween;
}

namespace quor::solitaire {

/// The gem tray's panel about one gem: its picture, name and description, and either a go
/// button, when the gem can open a move on the current game now, or the reason why it cannot.
/// Each show() drops the go handler of the showing before.
class GemDescription : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.gemtray::GemDescription";
    /// The record type of the panel's picture holder.
    static constexpr const char* LAYER = "quorvane.solitaire.view.gemtray::GemLayer";
    static constexpr double ARROW_MOVE_SECONDS = 0.3;

    using GoHandler = std::function<void(std::int32_t gemId)>;

    std::shared_ptr<common::QuorAtlasImage> bg;
    std::shared_ptr<common::QuorAtlasImage> arrow;
    std::shared_ptr<common::QuorButton> button;
    std::shared_ptr<display::Sprite> littleImageContainer;
    std::shared_ptr<common::QuorLabel> title;
    std::shared_ptr<common::QuorLabel> description;
    std::shared_ptr<common::QuorLabel> explanation;

    QUOR_FIELDS(GemDescription, (common::QuorComponent),
        (bg, arrow, button, littleImageContainer, title, description, explanation))

    static void registerClass();

    /// Fills and arms the panel for gemId; onGo runs on go only while the gem is usable.
    void show(std::int32_t gemId, std::shared_ptr<display::DisplayObject> img, const std::string& nameLabel,
        const std::string& desc, double arrowXPosition, GoHandler onGo);
    /// The go label from the wallet's count of the shown gem.
    void update();

    std::int32_t gemId() const { return _gemId; }
    /// Whether the shown gem can be used now (the go button shows).
    bool usable() const { return _usable; }
    /// The string id of the reason shown, empty while the gem is usable.
    const std::string& reason() const { return _reason; }

    void markFields(common::FieldMarks& marks) const override;

protected:
    void initialize() override;
    void onDispose() override;

private:
    bool isUsable(std::int32_t gemId, bool hasHandler) const;
    static std::string reasonFor(std::int32_t gemId);
    void placeArrow(double x);
    void go();

    std::int32_t _gemId = 0;
    bool _usable = false;
    std::string _reason;
    std::string _goText;
    Signal<std::int32_t> _onGo;
    std::shared_ptr<Tween> _arrowMove;
};

} // namespace quor::solitaire
