/*
 * Checks a button built from a config record: which skin object shows in which state, where icon
 * and caption go, which label style is taken and what a click sets off. Tests load records with
 * buttons(), mostly get a laid-out button from button(), and send pointer input through
 * downSkinOf() or click(), which aim at the button's centre in stage coordinates. The config has
 * to be loaded first, because the record is looked up when the button is created. Audio, the click
 * sound and the tool label registry are state outside the button, so their order within a test
 * matters.
 */
#include "common/ui/QuorButton.h"
#include "common/assets/defs/ButtonDef.h"
#include "common/tool/ToolLabelRegistry.h"
#include "common/ui/ClickSound.h"
#include "common/ui/QuorLabel.h"
#include "common/ui/WidgetClasses.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Sound.h"

#include "WidgetScene.h"

namespace quor::common {
namespace {

using testing::filled;

/// A WAV file of a short silence, enough for the mixer to decode.
std::string silentWav()
{
    constexpr std::uint32_t rate = 8000;
    // 80 samples at 8000 a second last 10 ms.
    constexpr std::uint32_t samples = 80;
    // Writes the lowest bytes of a value, least significant first, as WAV requires: 8000 is 0x1F40
    // and goes out in four bytes as 40 1F 00 00.
    const auto put = [](std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    };
    std::string wav = "RIFF";
    // The RIFF size counts what follows this field: 36 bytes of headers and 160 of samples, 196 in
    // all.
    put(wav, 36 + samples * 2, 4);
    wav += "WAVEfmt ";
    // The format block is 16 bytes long: PCM, one channel, the sample rate, 16000 bytes a second,
    // 2 bytes a frame and 16 bits a sample.
    put(wav, 16, 4);
    put(wav, 1, 2);
    put(wav, 1, 2);
    put(wav, rate, 4);
    put(wav, rate * 2, 4);
    put(wav, 2, 2);
    put(wav, 16, 2);
    wav += "data";
    put(wav, samples * 2, 4);
    wav.append(samples * 2, '\0');
    return wav;
}

/// Buttons of the atlas "wbtn": skins 40 by 20, an 8 by 8 icon, and a caption style.
struct ButtonScene : testing::WidgetScene {
    void SetUp() override
    {
        WidgetScene::SetUp();
        // The whole atlas is one grey, so the tests tell skins apart by component id or by object,
        // not by pixels.
        putAtlas("wbtn",
            R"(<SubTexture name="up" x="0" y="0" width="40" height="20"/>)"
            R"(<SubTexture name="down" x="0" y="20" width="40" height="20"/>)"
            R"(<SubTexture name="selup" x="0" y="40" width="40" height="20"/>)"
            R"(<SubTexture name="icon" x="48" y="0" width="8" height="8"/>)",
            filled(64, 64, 0x808080FF));
    }

    void buttons(const std::string& records)
    {
        useConfig(
            atlasLists("wbtn") + R"(<labels><def id="caption" size="10"/></labels><buttons>)" + records + "</buttons>");
    }

    // The frame lets the button build its skin and caption before it is returned. A test that must
    // set something before the first layout creates the button itself.
    std::shared_ptr<QuorButton> button(const std::string& id)
    {
        auto made = create<QuorButton>(AssetManager::config()->buttons->getAs<ButtonDef>(id));
        stage().addChild(made);
        frame();
        return made;
    }

    // Gives "none" both for a null object and for one that is no component, so a missing skin
    // fails a comparison instead of crashing the test.
    static std::string idOf(const std::shared_ptr<display::DisplayObject>& object)
    {
        const auto component = std::dynamic_pointer_cast<IQuorComponent>(object);
        return component ? component->id() : "none";
    }

    /// A press that ends off the button: it shows its down look meanwhile.
    std::shared_ptr<display::DisplayObject> downSkinOf(QuorButton& pressed)
    {
        const auto centre = pressed.localToGlobal({pressed.width() / 2, pressed.height() / 2});
        down(centre.x, centre.y);
        frame();
        // Read while the pointer is still down, since the look changes once the press is over.
        const auto skin = pressed.currentSkin();
        // The skins are 20 high, so 200 below the centre is well clear of the button.
        move(centre.x, centre.y + 200);
        up(centre.x, centre.y + 200);
        frame();
        return skin;
    }

    void click(QuorButton& target)
    {
        const auto centre = target.localToGlobal({target.width() / 2, target.height() / 2});
        tap(centre.x, centre.y);
        frame();
    }
};

TEST_F(ButtonScene, ASelectedButtonFallsBackToTheDownSkinOrToASecondCopyOfIt)
{
    buttons(R"(<def id="plain" atlas="wbtn" upSkin="up" downSkin="down"/>)"
            R"(<def id="selectable" atlas="wbtn" upSkin="up" downSkin="down" selectedUpSkin="selup"/>)");

    const auto plain = button("plain");
    EXPECT_EQ(idOf(plain->currentSkin()), "wbtn-up");
    const auto downSkin = downSkinOf(*plain);
    EXPECT_EQ(idOf(downSkin), "wbtn-down");
    plain->setSelected(true);
    frame();
    EXPECT_EQ(plain->currentSkin(), downSkin) << "one object serves down and selected";

    // Both buttons stand at the same place on the stage; this one was added later, lies on top and
    // takes the presses.
    const auto selectable = button("selectable");
    const auto unselectedDown = downSkinOf(*selectable);
    selectable->setSelected(true);
    frame();
    EXPECT_EQ(idOf(selectable->currentSkin()), "wbtn-selup");
    const auto selectedDown = downSkinOf(*selectable);
    EXPECT_EQ(idOf(selectedDown), "wbtn-down");
    // Both have the id "wbtn-down", so only comparing the objects shows that a button with its own
    // selected skin keeps a separate down skin for the selected state.
    EXPECT_NE(selectedDown, unselectedDown);
}

TEST_F(ButtonScene, TheGapPutsIconAndCaptionTogetherOrAtOppositeEdges)
{
    // A gap of 0 sets the caption right against the icon. A gap of -1 sends them to opposite
    // edges, less the padding: the icon starts at 5 and the caption ends at 200 - 7 = 193.
    buttons(R"(<def id="touching" atlas="wbtn" upSkin="up" defaultIcon="icon" defaultLabelId="caption" gap="0"
                   minWidth="200" paddingLeft="5" paddingRight="7"/>)"
            R"(<def id="apart" atlas="wbtn" upSkin="up" defaultIcon="icon" defaultLabelId="caption" gap="-1"
                   minWidth="200" paddingLeft="5" paddingRight="7"/>)");
    for (const char* id : {"touching", "apart"}) {
        SCOPED_TRACE(id);
        const auto made = create<QuorButton>(AssetManager::config()->buttons->getAs<ButtonDef>(id));
        // Set before the button joins the stage, so the first frame lays out icon and caption
        // together.
        made->setLabel("Go");
        stage().addChild(made);
        frame();
        const auto icon = made->currentIcon();
        const auto& caption = made->labelControl();
        ASSERT_TRUE(icon);
        ASSERT_TRUE(caption);
        EXPECT_EQ(made->width(), 200);
        if (std::string(id) == "touching") {
            EXPECT_DOUBLE_EQ(caption->x(), icon->x() + icon->width());
        } else {
            EXPECT_DOUBLE_EQ(icon->x(), 5);
            EXPECT_DOUBLE_EQ(caption->x() + caption->width(), 200 - 7);
        }
        made->setIconPositionOverride("right");
        frame();
        EXPECT_GT(icon->x(), caption->x()) << "the override replaces the record's position";
    }
}

TEST_F(ButtonScene, ACaptionTakesTheFirstLabelStyleNamedOrTheDefaultButtonStyle)
{
    // "bare" names no label style and gets "default_button"; "styled" names one for the up state
    // alone, and has no skin at all.
    buttons(R"(<def id="bare" atlas="wbtn" upSkin="up"/><def id="styled" upLabelId="caption"/>)");
    EXPECT_EQ(idOf(button("bare")->labelControl()), "default_button");
    const auto styled = button("styled");
    ASSERT_TRUE(std::dynamic_pointer_cast<QuorLabel>(styled->labelControl()));
    EXPECT_EQ(idOf(styled->labelControl()), "caption");
    EXPECT_EQ(styled->id(), "styled");
}

TEST_F(ButtonScene, AClickSoundsWhenTheSoundHasArrivedAndTheOptionIsOnAndAlwaysSendsTheBoundSignals)
{
    buttons(R"(<def id="ok" atlas="wbtn" upSkin="up"/>)");
    // The output must be open before a click can play; it is closed again at the end of the test.
    ASSERT_NE(Audio::open(true), AudioOutput::Closed);
    const auto ok = button("ok");
    auto pressed = std::make_shared<Signal<>>();
    auto alsoPressed = std::make_shared<Signal<>>();
    std::vector<std::string> heard;
    pressed->add([&] { heard.push_back("first"); });
    alsoPressed->add([&] { heard.push_back("second"); });
    ok->bindToSignal(pressed);
    ok->bindToSignal(alsoPressed);
    // Records the play count at the moment of release, so the text shows whether the sound was
    // started before this listener ran.
    ok->onRelease.add([&] { heard.push_back("release with " + std::to_string(ClickSound::playCount()) + " plays"); });

    click(*ok);
    EXPECT_EQ(ClickSound::playCount(), 0) << "the sound has not arrived";
    // The bound signals go out in the order they were bound, ahead of this release listener, and
    // do not depend on the sound.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "release with 0 plays"}));

    // It arrives in memory: the next button's request gets it at once.
    auto sound = Sound::load(silentWav());
    ASSERT_TRUE(sound.ok()) << sound.error;
    useConfig(atlasLists("wbtn") + R"(<mp3s><def id="button" url="sounds/button.wav"/></mp3s>)"
        + R"(<buttons><def id="ok" atlas="wbtn" upSkin="up"/></buttons>)");
    // The sound has to be in memory before the next button is created, because creating a button
    // is what requests it.
    putInMemory("sounds/button.wav", core::CacheContent::sound(sound.sound));
    // Made just to request the sound and never put on the stage. The clicks below still go to the
    // first button, which gains the sound because ClickSound is shared.
    create<QuorButton>(AssetManager::config()->buttons->getAs<ButtonDef>("ok"));
    ASSERT_TRUE(ClickSound::loaded());

    bool soundOn = false;
    // The option is a function asked at the time of a click, so changing soundOn later takes
    // effect without setting it again.
    ClickSound::setSoundOption([&] { return soundOn; });
    heard.clear();
    click(*ok);
    EXPECT_EQ(ClickSound::playCount(), 0) << "the option is off";
    EXPECT_EQ(heard.size(), 3u);

    soundOn = true;
    heard.clear();
    click(*ok);
    EXPECT_EQ(ClickSound::playCount(), 1);
    EXPECT_EQ(heard.back(), "release with 1 plays");

    ok->dispose();
    heard.clear();
    pressed->dispatch();
    EXPECT_EQ(heard, std::vector<std::string>{"first"}) << "the signal outlives the button";
    Audio::close();
}

TEST_F(ButtonScene, WhatIsRedrawnInAButtonHasItsControlParentDrawAgain)
{
    buttons(R"(<def id="ok" atlas="wbtn" upSkin="up" defaultLabelId="caption"/>)");
    const auto parent = create<Control>();
    const auto ok = create<QuorButton>(AssetManager::config()->buttons->getAs<ButtonDef>("ok"));
    parent->addChild(ok);
    stage().addChild(parent);
    frame();
    // Read after the first frame, so the initial draw is not counted. The new label adds exactly
    // one parent draw, and the frame after it adds none, which rules out an endless redraw.
    const int parentDraws = parent->drawCount();
    ok->setLabel("Later");
    frame();
    EXPECT_EQ(parent->drawCount(), parentDraws + 1);
    frame();
    EXPECT_EQ(parent->drawCount(), parentDraws + 1) << "and settles";
}

TEST_F(ButtonScene, OnTheDesktopAButtonFollowsItsRecordAndIsKnownToTheEditor)
{
    registerWidgetClasses();
    // Switched on before the button is created, which then appears in the registry under its class
    // name and id.
    core::DeviceUtil::setDesktopRuntime(true);
    buttons(R"(<def id="ok" atlas="wbtn" upSkin="up" alpha="0.5"/>)");
    const auto ok = button("ok");
    EXPECT_DOUBLE_EQ(ok->alpha(), 0.5);
    EXPECT_EQ(ToolLabelRegistry::count("QuorButton:ok"), 1);

    const auto record = AssetManager::config()->buttons->getAs<ButtonDef>("ok");
    record->alpha = 0.25;
    // Changing the field is followed by refresh() to announce it. No frame runs before the check,
    // so the button takes the new alpha at once.
    record->refresh();
    EXPECT_DOUBLE_EQ(ok->alpha(), 0.25);

    ok->dispose();
    EXPECT_EQ(ToolLabelRegistry::count("QuorButton:ok"), 0);
    ToolLabelRegistry::clear();
}

} // namespace
} // namespace quor::common
