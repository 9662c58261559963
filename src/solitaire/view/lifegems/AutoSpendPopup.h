#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"
#include "engine/controls/Button.h"

#include <functional>
#include <memory>
#include <string>

namespace quor::display {
class DisplayObjectContainer;
}

namespace quor::solitaire {

/// The short self-running notice shown when missing lives are bought with coins: it slides in
/// on top of the view root, shows its three lines one after another and slides out; a tap
/// anywhere ends it at once. The continuation runs once: when the third line shows, or at the end
/// if it has not run by then. The notice releases itself at its end.
class AutoSpendPopup : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.lifegems::AutoSpendPopup";
    static constexpr double kStartAlpha = 0.1;
    static constexpr double kHiddenLineAlpha = 0.01;

    using Continuation = std::function<void(std::nullptr_t)>;

    std::shared_ptr<common::QuorAtlasImage> bg;
    std::shared_ptr<common::QuorLabel> text;
    std::shared_ptr<common::QuorLabel> text2;
    std::shared_ptr<common::QuorLabel> text3;
    std::shared_ptr<common::QuorAtlasImage> icon;
    std::shared_ptr<common::QuorAtlasImage> icon2;
    std::shared_ptr<common::QuorAtlasImage> icon3;
    std::shared_ptr<common::QuorAtlasImage> icon4;
    std::shared_ptr<common::QuorAtlasImage> icon5;
    std::shared_ptr<common::QuorAtlasImage> closeButton;
    double timeAlpha = 0.5;
    double timeScrollOut = 0.5;
    double timeVisible = 4;
    double scrollDelta = 80;
    double multiplerSecondTime = 0.5;

    QUOR_FIELDS(AutoSpendPopup, (common::QuorComponent),
        (bg, text, text2, text3, icon, icon2, icon3, icon4, icon5, closeButton, timeAlpha, timeScrollOut, timeVisible,
            scrollDelta, multiplerSecondTime))

    /// Registers the store notice as well.
    static void registerClass();
    /// Where notices put themselves; the view root sets it at start-up.
    static void setViewRoot(std::weak_ptr<display::DisplayObjectContainer> root);
    /// Gives both classes their first-showing state again, as at the start of a run.
    static void resetShownOnce();

    /// Lives owned, coins spent (or needed), lives needed to play.
    void setValues(int numberOfLifeGems, int coinsToUse, int lifeGemsToPlay);
    /// Starts the timeline and keeps the continuation.
    void setDisapearAndCallMe(Continuation cb);

    virtual std::string getStringPrefixToUse() const;
    /// Reads the class's shown-once flag and sets it.
    virtual bool showedOnce();

    bool continuationPending() const { return static_cast<bool>(_cb); }

    void markFields(common::FieldMarks& marks) const override;

protected:
    void onCreate() override;
    void onDispose() override;

    bool _callCbBeforeEnd = true;

private:
    void runContinuation();
    void end();
    void stopTweens();

    Continuation _cb;
    std::shared_ptr<Button> _overEverythingButton;
    bool _ended = false;
};

/// The notice shown when coins cannot pay for the missing lives and the store purchase opens.
/// Its continuation runs only when it has gone.
class AutoGoToStorePopup : public AutoSpendPopup {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.lifegems::AutoGoToStorePopup";

    QUOR_FIELDS(AutoGoToStorePopup, (AutoSpendPopup), ())

    static void registerClass();

    std::string getStringPrefixToUse() const override;
    bool showedOnce() override;

protected:
    void onCreate() override;
};

} // namespace quor::solitaire
