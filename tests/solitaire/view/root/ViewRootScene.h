#pragma once

#include "common/assets/AssetManager.h"
#include "common/assets/AssetViews.h"
#include "common/ui/ComponentRegistry.h"
#include "core/model/QuorvaneConfigurationModel.h"
#include "core/platform/MobilePlatform.h"
#include "core/utils/AppUtil.h"
#include "core/utils/DeviceUtil.h"
#include "engine/controls/Control.h"
#include "engine/controls/Scene.h"
#include "engine/controls/SlideStackTransition.h"
#include "engine/io/IoTestSupport.h"
#include "engine/io/Paths.h"
#include "engine/runtime/MainQueue.h"
#include "engine/serial/Json.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/view/SolitaireClasses.h"
#include "solitaire/view/SolitaireView.h"
#include "solitaire/view/TouchBlock.h"
#include "solitaire/view/loading/LoadingAnimView.h"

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
struct ViewRootScene : fixtures::Scene {
    static constexpr int kClientVersion = 145;
    static constexpr double kSettleMs = 1000;

    std::shared_ptr<SolitaireView> view;

    virtual int designHeight() const { return static_cast<int>(StageHeight); }
    io::test::ScratchFolder cacheFolder;

    void SetUp() override
    {
        Scene::SetUp();
        core::DeviceUtil::start("AND 0,0");
        constexpr int kWidth = 320;
        const int height = designHeight();
        core::AppUtil::init({kWidth, height, kWidth, height}, kWidth, height);
        io::Paths::setApp(QUOR_CONTENT_DIR);
        io::Paths::setCache(cacheFolder.path());
        core::Platform::install(std::make_shared<core::MobilePlatform>());
        common::IDefViews::install(std::make_shared<common::AssetViews>());
        registerSolitaireClasses();
        common::AssetManager::setConfig(nullptr);
        core::QuorvaneConfigurationModel version;
        version.parse(serial::Json::parse(R"({"assetUrl": "", "config": {"145": "config.xml"}})"));
        bool ready = false;
        common::AssetManager::init(version, kClientVersion, [&ready] { ready = true; });
        ASSERT_TRUE(io::test::runUntil([&ready] { return ready; }));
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
        common::AssetManager::setConfig(nullptr);
        common::IDefViews::install(nullptr);
        core::Platform::install(nullptr);
        core::AppUtil::reset();
        Scene::TearDown();
    }

    void run(double ms)
    {
        for (double done = 0; done < ms; done += FrameMs) {
            frame();
        }
    }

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
