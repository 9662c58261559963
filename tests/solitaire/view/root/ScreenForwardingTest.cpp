#include "ViewRootScene.h"

#include "common/ui/QuorLabel.h"
#include "core/utils/DeviceUtil.h"
#include "engine/display/Sprite.h"
#include "engine/runtime/Runtime.h"
#include "solitaire/view/ICustomOptionsMenu.h"
#include "solitaire/view/IHasPopupId.h"

namespace quor::solitaire::testing {
namespace {

/// A screen with entries of its own in the options menu.
class MenuScreen : public Control, public ICustomOptionsMenu {
public:
    std::vector<std::int32_t> chosen;

    std::vector<std::string> getCustomOptionsMenu() override { return {"Hint", "Undo"}; }
    void onCustomOptionsMenu(std::int32_t index) override { chosen.push_back(index); }
};

/// A popup layer child that is no Popup, with an id of its own.
class QuestLikePopup : public display::Sprite, public IHasPopupId {
public:
    explicit QuestLikePopup(std::int32_t id) : _id(id) { }
    int hides = 0;

    std::int32_t popupId() const override { return _id; }
    void hide() override
    {
        ++hides;
        // Leaving the layer is the child's own job here, which is why the test can expect an empty
        // layer after hidePopup.
        removeFromParent();
    }

private:
    std::int32_t _id;
};

using Forwarding = ViewRootScene;

TEST_F(Forwarding, TheOptionsMenuAsksTheActiveScreenOnlyWhenItOffersEntries)
{
    view->registerScreen<MenuScreen>(SolitaireView::MAP);
    settle();
    view->genericGoToScreen(SolitaireView::MAP);
    settle();
    auto* menu = dynamic_cast<MenuScreen*>(view->navigator()->activeScreen().get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(SolitaireView::getCustomOptionsMenu(), (std::vector<std::string>{"Hint", "Undo"}));
    SolitaireView::onCustomOptionsMenu(1);
    EXPECT_EQ(menu->chosen, std::vector<std::int32_t>{1});
    // Holds the screen alive after the view moves on. The raw menu pointer is read again at the
    // end and would otherwise dangle if the view let go of the screen.
    const auto held = view->navigator()->activeScreen();

    view->genericGoToScreen(SolitaireView::HOME);
    settle();
    ASSERT_NE(screen<1>(), nullptr);
    EXPECT_TRUE(SolitaireView::getCustomOptionsMenu().empty());
    // The call is made with no menu screen active: it must do nothing, and the index 0 must not
    // reach the old screen.
    SolitaireView::onCustomOptionsMenu(0);
    EXPECT_EQ(menu->chosen, std::vector<std::int32_t>{1}) << "a screen that is gone is not asked";
}

TEST_F(Forwarding, HidePopupAlsoFindsAChildWithAnIdOfItsOwn)
{
    settle();
    constexpr std::int32_t kQuestId = 700;
    auto quest = create<QuestLikePopup>(kQuestId);
    view->highLayer()->addChild(quest);
    auto normalQuest = create<QuestLikePopup>(kQuestId + 1);
    view->normalLayer()->addChild(normalQuest);

    // The high layer's child has id 700 and the normal layer's 701, so 702 matches neither, while
    // the later calls must find one child in each layer.
    SolitaireView::hidePopup(kQuestId + 2);
    EXPECT_EQ(quest->hides + normalQuest->hides, 0) << "no child carries that id";
    SolitaireView::hidePopup(kQuestId + 1);
    EXPECT_EQ(normalQuest->hides, 1);
    EXPECT_EQ(view->normalLayer()->numChildren(), 0);
    SolitaireView::hidePopup(kQuestId);
    EXPECT_EQ(quest->hides, 1);
    EXPECT_EQ(view->highLayer()->numChildren(), 0);
    EXPECT_EQ(normalQuest->hides, 1);
}

/// The desktop build's developer keys of the view root.
struct DebugKeys : ViewRootScene {
    void TearDown() override
    {
        // The flag is not part of the scene, so without this it would stay on for the tests that
        // follow.
        core::DeviceUtil::setDesktopRuntime(false);
        ViewRootScene::TearDown();
    }

    // Sends only the key-down event; the character code serves as the key.
    void press(std::uint32_t key)
    {
        InputEvent event;
        event.kind = InputEvent::Kind::KeyDown;
        event.key = key;
        stage().handleInput(event);
    }
};

TEST_F(DebugKeys, DoNothingOutsideTheDesktopBuild)
{
    settle();
    int restored = 0;
    auto watch = Runtime::instance().onContextRestored.add([&restored] { ++restored; });
    core::DeviceUtil::setDesktopRuntime(false);
    press(' ');
    press('x');
    // Gives a dropped context time to be restored, so that the count would show it.
    run(kSettleMs / 10);
    EXPECT_EQ(view->statistics(), nullptr);
    EXPECT_EQ(restored, 0) << "the GPU context was dropped";
    // The listener refers to a local variable and must be gone before that variable is.
    watch.disconnect();
}

TEST_F(DebugKeys, SpaceTogglesTheStatisticsLineOnTheDesktop)
{
    settle();
    core::DeviceUtil::setDesktopRuntime(true);
    press(' ');
    run(kSettleMs / 10);
    ASSERT_NE(view->statistics(), nullptr);
    EXPECT_EQ(view->statistics()->parent().get(), view.get());
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the changing numbers open.
    EXPECT_EQ(view->statistics()->text().rfind("draw calls ", 0), 0U) << view->statistics()->text();
    // The line is gone right after the second press, without another frame.
    press(' ');
    EXPECT_EQ(view->statistics(), nullptr);
}

} // namespace
} // namespace quor::solitaire::testing
