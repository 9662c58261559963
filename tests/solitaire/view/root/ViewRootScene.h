#pragma once

#include "engine/controls/Control.h"
#include "engine/controls/SlideStackTransition.h"
#include "engine/runtime/MainQueue.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireClasses.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/TouchBlock.h"
#include "solitaire/view/loading/LoadingAnimView.h"
#include "support/ShippedContentScene.h"

#include <gtest/gtest.h>

namespace quor::solitaire::testing {

/// A screen that fires whichever outcome a test asks for. Each N is a class of its own, as the
/// slide's class stack needs.
template <int N> class TestScreen : public Control {
public:
    Signal<> onBack;
    Signal<> onNewGame;
    Signal<> onContinue;
    Signal<> onSkipLogin;
    Signal<> onContinueGame;
    Signal<> onGame;
    Signal<> onDone;
    Signal<> onSinglePlayer;
};

/// The view root over the content pack the build wrote, on a 320 by 568 phone at one pixel a
/// point, with test screens under the real ids.
struct ViewRootScene : quor::testing::ShippedContentScene {
    static constexpr double kSettleMs = 1000;

    std::shared_ptr<SolitaireView> view;

    virtual int designHeight() const { return static_cast<int>(StageHeight); }

    void SetUp() override
    {
        ShippedContentScene::SetUp();
        SolitaireView::setScreenRegistration([](SolitaireView& root) {
            root.registerScreen<TestScreen<0>>(SolitaireView::LOGIN);
            root.registerScreen<TestScreen<1>>(SolitaireView::HOME);
            root.registerScreen<TestScreen<2>>(SolitaireView::STORE);
            root.registerScreen<TestScreen<3>>(SolitaireView::NEW_GAME);
            root.registerScreen<TestScreen<4>>(SolitaireView::GAME);
            root.registerScreen<TestScreen<5>>(SolitaireView::SETTINGS);
            root.registerScreen<TestScreen<6>>(SolitaireView::LOADING);
        });
        view = create<SolitaireView>();
        stage().addChild(view);
        SolitaireModel::matches()->models.clear();
    }

    void TearDown() override
    {
        SolitaireView::setScreenRegistration({});
        if (view) {
            view->dispose();
        }
        SolitaireView::reset();
        TouchBlock::reset();
        ShippedContentScene::TearDown();
    }

    Phone phone() const override
    {
        constexpr double kWidth = 320;
        return {kWidth, static_cast<double>(designHeight()), 1};
    }
    void registerClasses() override { registerSolitaireClasses(); }

    void run(double ms) { runFor(ms); }

    /// Runs frames until no showing is under way.
    void settle()
    {
        for (double done = 0; done < kSettleMs && (view->navigator()->isBusy() || MainQueue::pending());
             done += FrameMs) {
            frame();
        }
        run(kSettleMs / 10);
    }

    /// The screen shown now, as the test class it was registered with.
    template <int N> TestScreen<N>* screen()
    {
        return dynamic_cast<TestScreen<N>*>(view->navigator()->activeScreen().get());
    }

    using History = std::vector<std::string>;
};

} // namespace quor::solitaire::testing
