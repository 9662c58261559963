/*
 * Drives popups through building, fading, tapping and closing, and checks their layout against the
 * shipped art. A test fills a PopupModel, show() builds the popup from it and puts it on the root,
 * and tapCentre() presses a widget the way a finger would. Button callbacks made by model() append
 * their label to the shared calls list, so the tests read from it which button ran and how often.
 * The parameterised fixture at the end repeats the fit checks at two screen heights and writes a
 * picture of each case.
 */
#include "solitaire/view/popup/Popup.h"

#include "common/ui/QuorLabel.h"
#include "solitaire/view/popup/CoinTray.h"
#include "solitaire/view/popup/ShippedScene.h"

#include <optional>
#include <string>
#include <vector>

namespace quor::solitaire {
namespace {

constexpr double kFadeInSeconds = 0.3;
constexpr double kLongDelaySeconds = 2;
constexpr const char* kLongText = "Owl has dealt the cards and is waiting for you. The Queen is watching from the "
                                  "tower, the cat is asleep on the throne, and Fox says the game will be a short one. "
                                  "Will you play?";

struct PopupTest : testing::ShippedScene {
    // Labels of the pressed buttons in the order their callbacks ran; an automatic close shows up
    // here too.
    std::vector<std::string> calls;

    // Makes one callback entry per label at the same index. Without callbacks the entries are null
    // but still there, so both lists keep the same length.
    std::shared_ptr<PopupModel> model(std::optional<std::string> header, std::string message,
        std::vector<std::string> labels, bool withCallbacks = true)
    {
        std::vector<PopupModel::Callback> callbacks;
        for (const auto& label : labels) {
            // The label is captured by copy, because the vector it comes from is moved into the
            // model after the loop.
            callbacks.push_back(
                withCallbacks ? PopupModel::Callback{[this, label] { calls.push_back(label); }} : nullptr);
        }
        return std::make_shared<PopupModel>(std::move(header), std::move(message), std::move(labels), callbacks);
    }

    // Tests that measure time from the moment of building avoid this helper, since settling uses
    // up some of the clock.
    std::shared_ptr<Popup> show(const std::shared_ptr<PopupModel>& popupModel)
    {
        auto popup = create<Popup>(1, popupModel, kWidth, designHeight);
        root->addChild(popup);
        settle();
        return popup;
    }

    void tapCentre(const std::shared_ptr<display::DisplayObject>& widget)
    {
        // The middle is converted to stage coordinates, so the tap also hits widgets inside a
        // popup that has been moved up.
        const auto centre = widget->localToGlobal({widget->width() / 2, widget->height() / 2});
        tap(centre.x, centre.y);
        frame();
    }
};

TEST_F(PopupTest, APressedButtonRunsItsOwnCallbackWhileThePopupIsStillUpThenClosesIt)
{
    auto popupModel = model("New game", "Owl has dealt the cards.", {"Yes", "No"});
    bool upDuringCallback = false;
    // The callback must be in the model before the popup exists, so it looks through this weak
    // pointer, which is filled in once show() returns.
    std::weak_ptr<Popup> weak;
    popupModel->callbacks[1] = [&] {
        calls.emplace_back("No");
        upDuringCallback = weak.lock() && weak.lock()->parent() != nullptr;
    };
    auto popup = show(popupModel);
    weak = popup;
    runSeconds(kFadeInSeconds);
    ASSERT_EQ(popup->buttons().size(), 2U);

    tapCentre(popup->buttons()[1]);
    EXPECT_EQ(calls, std::vector<std::string>{"No"});
    EXPECT_TRUE(upDuringCallback);
    EXPECT_EQ(popup->parent(), nullptr);
    EXPECT_TRUE(popup->isDisposed());

    // The local shared pointer keeps the closed popup and its buttons alive, which makes this
    // second tap possible.
    tapCentre(popup->buttons()[0]);
    EXPECT_EQ(calls, std::vector<std::string>{"No"}) << "a closed popup takes no more presses";
}

TEST_F(PopupTest, AButtonWithoutACallbackOnlyClosesAndTheCloseButtonCallsOnlyOnDismiss)
{
    auto plain = show(model("Notice", "Saved.", {"OK"}, false));
    tapCentre(plain->buttons()[0]);
    EXPECT_EQ(plain->parent(), nullptr);

    auto popupModel = model("Leave?", "Your turn is kept.", {"Leave"});
    popupModel->dismissable = true;
    bool dismissedAfterHide = false;
    std::weak_ptr<Popup> weak;
    // The order is the reverse of a button press: a button's callback runs while the popup still
    // has a parent, onDismiss only after it has lost it.
    popupModel->onDismiss = [&] { dismissedAfterHide = weak.lock() && weak.lock()->parent() == nullptr; };
    auto popup = show(popupModel);
    weak = popup;
    ASSERT_TRUE(popup->closeButton());
    const auto bar = popup->headerBar();
    // The button's middle, not its edge, is compared with the end of the bar, so half of the
    // button sticks out.
    EXPECT_DOUBLE_EQ(popup->closeButton()->x() + popup->closeButton()->width() / 2, bar->x() + bar->width())
        << "the close button sits on the bar's right end";
    tapCentre(popup->closeButton());
    EXPECT_TRUE(dismissedAfterHide);
    EXPECT_TRUE(calls.empty());
}

TEST_F(PopupTest, ADelayedPopupStaysTransparentThenFadesInAndItsAutoCloseCountsFromBuilding)
{
    auto popupModel = model("Your move", "Fox has played.", {"OK"});
    popupModel->delay = kLongDelaySeconds;
    popupModel->autoClose = 0;
    // Built by hand instead of through show(), so only a single frame passes before the timed
    // steps begin.
    auto popup = create<Popup>(1, popupModel, kWidth, designHeight);
    root->addChild(popup);
    frame();
    // The steps add up to readings at 1.9, 2.4, 3.6 and 4.2 s. The first lies before the 2 s delay
    // ends, and the second lies after the fade-in, which is over at 2.3 s.
    runSeconds(1.9);
    EXPECT_EQ(popup->alpha(), 0);
    runSeconds(0.5);
    EXPECT_DOUBLE_EQ(popup->alpha(), 1);
    EXPECT_TRUE(calls.empty());
    // 3 s of wait from building, then 0.7 s of fade.
    runSeconds(1.2);
    EXPECT_TRUE(calls.empty());
    // At 3.6 s the closing fade, which runs from 3.0 to 3.7 s, is nearly done, yet the button's
    // callback has not run.
    EXPECT_LT(popup->alpha(), 1);
    runSeconds(0.6);
    EXPECT_EQ(calls, std::vector<std::string>{"OK"});
    EXPECT_EQ(popup->parent(), nullptr);
    // A further second shows that the automatic press does not repeat.
    runSeconds(1);
    EXPECT_EQ(calls.size(), 1U);
}

TEST_F(PopupTest, AButtonPressedBeforeTheAutoCloseRunsItsCallbackOnce)
{
    auto popupModel = model("Your move", "Fox has played.", {"OK"});
    popupModel->autoClose = 0;
    auto popup = show(popupModel);
    runSeconds(1);
    tapCentre(popup->buttons()[0]);
    // The total of 5 s lies well past the 3.7 s at which an untouched popup would have closed
    // itself, so a second call would be in the list by now.
    runSeconds(4);
    EXPECT_EQ(calls, std::vector<std::string>{"OK"});
}

TEST_F(PopupTest, ALongMessageMovesThePopupUpByHalfItsGrowthAndAShortOneDoesNotMoveItDown)
{
    auto shortPopup = show(model("New game", "Play?", {"Yes"}));
    // The short popup is the reference: it stays at its laid-out position, and its body height is
    // the one the long text must exceed.
    EXPECT_EQ(shortPopup->y(), 0);
    auto longPopup = show(model("New game", kLongText, {"Yes", "No"}));
    const auto body = longPopup->body();
    const double barHeight = longPopup->headerBar()->height();
    EXPECT_GT(body->height(), shortPopup->body()->height());
    const double bodyTop = body->localToGlobal({0, 0}).y;
    const double barTop = longPopup->headerBar()->localToGlobal({0, 0}).y;
    // The body's top edge has to meet the bar's bottom edge, so the stretched body neither
    // overlaps the bar nor leaves a gap.
    EXPECT_NEAR(bodyTop - barTop, barHeight, 0.01);
    // Centred together: the stretched popup's middle stays at the screen's middle.
    EXPECT_NEAR(barTop + (barHeight + body->height()) / 2, designHeight / 2, 1);
    EXPECT_LT(longPopup->y(), 0);
}

TEST_F(PopupTest, WithoutATitleTheBlankBarIsUsedAndTheMessageStartsJustBelowItsTop)
{
    // The header is present but empty here, which is a different value from a header that is not
    // set.
    auto popup = show(model(std::string{}, "Saved.", {"OK"}));
    const auto bar = popup->headerBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->id(), "ingame-ui_popup_top_null");
    EXPECT_DOUBLE_EQ(popup->label->y(), bar->y() + 10);
    auto titled = show(model("Saved", "Saved.", {"OK"}));
    EXPECT_EQ(titled->headerBar()->id(), "ingame-ui_popup_top_generic");
}

TEST_F(PopupTest, AHeaderColourRecoloursTheTitleAndWhiteKeepsTheStyle)
{
    auto black = model("Quest", "Find the key.", {"OK"});
    // Zero is a real colour, black, and must not be taken for a missing value. The model left at
    // its default keeps the white title.
    black->headerColor = 0;
    EXPECT_EQ(show(black)->headerLabel()->format().color, 0U);
    EXPECT_EQ(show(model("Quest", "Find the key.", {"OK"}))->headerLabel()->format().color, 0xFFFFFFU);
}

TEST_F(PopupTest, TheCoinTrayFollowsTheWalletAndGroupsThousands)
{
    wallet().earnCoins(1000);
    auto popup = show(model("Store", "Buy lives?", {"Yes"}));
    ASSERT_TRUE(popup->coinTray());
    ASSERT_TRUE(popup->coinTray()->coinBankTotalLabel);
    EXPECT_EQ(popup->coinTray()->coinBankTotalLabel->text(), "1,000");
    EXPECT_EQ(popup->coinTray()->coinBankLabel->text(), "Coin bank");
    // Earned while the popup is up: 1000 + 240 must appear as 1,240 in the same label, without
    // building the popup again.
    wallet().earnCoins(240);
    EXPECT_EQ(popup->coinTray()->coinBankTotalLabel->text(), "1,240");

    auto bare = model("Store", "Buy lives?", {"Yes"});
    bare->showCoinTray = false;
    EXPECT_FALSE(show(bare)->coinTray());
}

/// The popups at both phone heights, for the eye.
struct PopupLook : PopupTest, ::testing::WithParamInterface<double> {
    void SetUp() override
    {
        // The height has to be set before the base SetUp, because phone() reports it as the screen
        // size.
        designHeight = GetParam();
        PopupTest::SetUp();
    }
};

TEST_P(PopupLook, OneAndTwoButtonsAndALongTextFitInsideTheScreen)
{
    wallet().earnCoins(1240);
    const struct {
        const char* name;
        std::shared_ptr<PopupModel> model;
    } cases[] = {
        {"popup_one_button", model("Saved", "Your game is saved.", {"OK"})},
        {"popup_two_buttons",
            model("New game", "Owl has dealt the cards and is waiting for you. Will you play?", {"Yes", "No"})},
        {"popup_long_text", model("The Empty Throne", kLongText, {"Play", "Later"})},
    };
    for (const auto& one : cases) {
        if (std::string(one.name) == "popup_two_buttons") {
            // One art entry per label, in the same order: green for Yes and red for No.
            one.model->buttons
                = {common::AssetManager::getButton("default_green"), common::AssetManager::getButton("default_red")};
            one.model->dismissable = true;
        }
        auto popup = show(one.model);
        // A little longer than the fade-in, so the popup is opaque in the picture.
        runSeconds(kFadeInSeconds + 0.1);
        for (const auto& widget : popup->buttons()) {
            const auto box = widget->getBounds(root.get());
            EXPECT_GE(box.x, 0) << one.name;
            EXPECT_LE(box.right(), kWidth) << one.name;
            EXPECT_GE(box.y, 0) << one.name;
            EXPECT_LE(box.bottom(), designHeight) << one.name;
            const auto body = popup->body()->getBounds(root.get());
            EXPECT_LE(box.bottom(), body.bottom()) << one.name << ": the buttons lie on the body";
        }
        shot(one.name);
        // Each case is closed before the next is shown, otherwise the popups would pile up in the
        // later pictures.
        popup->hide();
        frame();
    }
}

// The file name of a shot ends in the height, so the two runs do not overwrite each other's
// pictures.
INSTANTIATE_TEST_SUITE_P(PhoneHeights, PopupLook, ::testing::Values(480.0, 568.0));

} // namespace
} // namespace quor::solitaire
