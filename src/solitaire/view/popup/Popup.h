#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorButton.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"
#include "solitaire/model/PopupModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quor::display {
class DisplayObject;
class Quad;
} // namespace quor::display
namespace quor {
class Tween;
}
namespace quor::core {
class DelayedCall;
}

namespace quor::solitaire {

class CoinTray;

/// The one generic modal dialog: a framed box centred on the logical full screen with a title,
/// a message, an optional second message, one row of buttons, an optional close button and the
/// coin tray, built from a PopupModel that it holds (not copies). The view root creates it and
/// puts it on a popup layer; it builds itself when first on the stage and lays itself out once,
/// at its first draw. A button's callback runs while the popup is still up, then the popup goes.
class Popup : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.popup::Popup";

    std::uint32_t popupId = 0;
    std::shared_ptr<PopupModel> model;
    std::shared_ptr<common::QuorLabel> label;
    std::shared_ptr<common::QuorLabel> sublabel;
    std::int32_t useSubLabel = 0;
    double autoCloseWaitTime = 3;
    double autoCloseFadeTime = 0.7;
    bool didDrawOnce = false;

    QUOR_FIELDS(Popup, (common::QuorComponent), (label, sublabel, useSubLabel, autoCloseWaitTime, autoCloseFadeTime))

    Popup(std::uint32_t id, std::shared_ptr<PopupModel> model, double width, double height);

    /// Points the first-use overlay at a stage position; the view root fills it at start-up.
    using ShowTutorial = std::function<void(const std::string& tutorialId, double stageX, double stageY)>;

    /// Registers the coin tray as well.
    static void registerClass();
    static void setShowTutorial(ShowTutorial show);

    /// Takes the popup off its parent and releases it.
    virtual void hide();
    /// The close button's handler: hides, then calls the model's onDismiss.
    virtual void onClose_pressed(const std::shared_ptr<display::DisplayObject>& button);

    const std::vector<std::shared_ptr<display::DisplayObject>>& buttons() const { return _buttons; }
    const std::shared_ptr<common::QuorButton>& closeButton() const { return _closeButton; }
    const std::shared_ptr<CoinTray>& coinTray() const { return _coinTray; }
    const std::shared_ptr<common::QuorLabel>& headerLabel() const { return _headerLabel; }
    const std::shared_ptr<common::QuorAtlasImage>& headerBar() const { return _bgHeader; }
    const std::shared_ptr<common::QuorAtlasImage>& body() const { return _bgBitmap; }

    void markFields(common::FieldMarks& marks) const override;

protected:
    void onCreate() override;
    void onDispose() override;
    void initialize() override;
    void draw() override;

    virtual void autoClose();
    virtual void onAutoClose();
    virtual std::shared_ptr<common::QuorAtlasImage> getHeader();
    virtual double getTextWidth();
    virtual double getPopupHeight();
    virtual void button_onReleased(const std::shared_ptr<display::DisplayObject>& button);

    bool hasHeaderText() const;

    std::shared_ptr<common::QuorLabel> _subLabel;

private:
    void addDimLayer();
    void addButtons();
    void startFadeIn();
    void layoutOnce();
    void placePictures();
    void placeFrame();
    void placeTitle();
    void placeTextAndButtons();
    void stretchBody();
    void pointTutorialAtIcon();

    std::shared_ptr<common::QuorLabel> _headerLabel;
    std::shared_ptr<display::DisplayObject> _icon;
    std::shared_ptr<display::Quad> _quad;
    std::vector<std::shared_ptr<display::DisplayObject>> _buttons;
    std::shared_ptr<common::QuorAtlasImage> _bgHeader;
    std::shared_ptr<common::QuorAtlasImage> _bgBitmap;
    std::shared_ptr<common::QuorButton> _closeButton;
    std::shared_ptr<Tween> _tween;
    std::shared_ptr<CoinTray> _coinTray;
    std::shared_ptr<core::DelayedCall> _autoCloseCall;
    std::vector<Connection> _buttonConnections;
    double _bodyOwnHeight = 0;
    bool _disposed = false;
};

} // namespace quor::solitaire
