#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorVFX.h"
#include "engine/runtime/Signal.h"

#include <memory>

namespace quor::display {
class Quad;
}

namespace quor::solitaire {

/// The overlay that closes a finished game on the card table, which adds it to its info layer.
/// A won and complete game may be shared to the social feed first. onOkay fires once the
/// overlay has removed itself, whichever button closed it; the table then leaves the game.
class GameOverPopup : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.gameover::GameOverPopup";
    static constexpr std::uint32_t DIM_COLOUR = 0x333333;
    static constexpr double DIM_ALPHA = 0.45;
    static constexpr double FADE_SECONDS = 0.5;

    std::shared_ptr<common::QuorAtlasImage> graphic;
    std::shared_ptr<common::QuorButton> okayButton;
    std::shared_ptr<common::QuorAtlasImage> okayGraphic;
    std::shared_ptr<common::QuorButton> shareButton;
    std::shared_ptr<common::QuorButton> closeButton;
    std::shared_ptr<common::QuorVFX> vfx;

    QUOR_FIELDS(
        GameOverPopup, (common::QuorComponent), (graphic, okayButton, okayGraphic, shareButton, closeButton, vfx))

    Signal<> onOkay;

    static void registerClass();

    /// Whether this showing offers the share.
    bool offersShare() const { return _offersShare; }

    void markFields(common::FieldMarks& marks) const override;

protected:
    void onCreate() override;
    void initialize() override;
    void draw() override;
    void onDispose() override;

private:
    void offerShare();
    void share();
    void shareGoOn();
    void close();

    std::shared_ptr<display::Quad> _dim;
    bool _offersShare = false;
    bool _closed = false;
};

} // namespace quor::solitaire
