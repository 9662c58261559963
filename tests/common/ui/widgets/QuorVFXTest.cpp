/*
 * Checks how a QuorVFX widget passes on its effect file once that arrives: to callbacks, and to a
 * display built by the maker installed in IVfxDisplay. The held item lets a test act before the
 * arrival, and deliver() then makes the file arrive. A fake display writes operations down as
 * words, so one list comparison covers both their order and their arguments.
 */
#include "common/ui/QuorVFX.h"
#include "common/assets/defs/FileDefs.h"
#include "common/ui/IVfxDisplay.h"

#include "HeldItem.h"
#include "WidgetScene.h"

namespace quor::common {
namespace {

using testing::heldItem;

/// An effect display that writes down what it is told.
class FakeEffect : public IVfxDisplay {
public:
    explicit FakeEffect(core::CacheContent source) : _source(std::move(source)) { }

    // The flags of pause() and kill() become different words, so the list also shows which
    // argument came through.
    std::vector<std::string> calls;

    void play() override { calls.emplace_back("play"); }
    void stop() override { calls.emplace_back("stop"); }
    void restart() override { calls.emplace_back("restart"); }
    void pause(bool paused) override { calls.emplace_back(paused ? "pause" : "resume"); }
    void kill(bool softKill) override { calls.emplace_back(softKill ? "soft kill" : "hard kill"); }
    const core::CacheContent& source() const override { return _source; }
    display::Rectangle getBounds(const display::DisplayObject*) const override { return {}; }
    void render(display::Painter&) override { }

private:
    core::CacheContent _source;
};

struct VfxScene : testing::WidgetScene {
    void TearDown() override
    {
        // The maker is shared by all tests, and one of them installs a lambda that refers to its
        // own local variables. It must be gone before the next test delivers a file.
        IVfxDisplay::installMaker(nullptr);
        WidgetScene::TearDown();
    }

    static std::shared_ptr<VfxDef> record(const std::string& id)
    {
        auto made = std::make_shared<VfxDef>();
        made->id = id;
        return made;
    }

    // Content of the value kind, which the callbacks in the first test report as " value".
    static core::CacheContent effectFile()
    {
        auto value = serial::Value::object();
        value.asObject().set("name", "sparkle");
        return core::CacheContent::value(std::move(value));
    }
};

TEST_F(VfxScene, EveryCallbackGetsTheEffectsSourceWhenItArrivesOrAtOnceAfterwards)
{
    auto file = heldItem("vfx/sparkle.json");
    const auto effect = create<QuorVFX>(record("sparkle"), file);
    std::vector<std::string> got;
    const auto note = [&](const char* who) {
        return [&got, who](const core::CacheContent& source) {
            got.push_back(std::string(who) + (source.value() ? " value" : " other"));
        };
    };
    effect->addOnJSON(note("first"));
    effect->addOnJSON(note("second"));
    // Nothing has arrived yet, so play() has no display to act on and must pass without harm.
    effect->play();
    EXPECT_TRUE(got.empty());

    file->deliver(effectFile());
    EXPECT_EQ(got, (std::vector<std::string>{"first value", "second value"}));
    // The file is already there, so the callback runs inside addOnJSON() and its entry can be read
    // on the next line.
    effect->addOnJSON(note("late"));
    EXPECT_EQ(got.back(), "late value");
    EXPECT_EQ(effect->vfxDisplay(), nullptr) << "no effects room installed";
    EXPECT_EQ(effect->numChildren(), 0);
    EXPECT_EQ(effect->width(), 0);
    EXPECT_EQ(effect->id(), "sparkle");
}

TEST_F(VfxScene, TheEffectDisplayIsBuiltOnArrivalAndTakesTheEffectOperations)
{
    std::shared_ptr<FakeEffect> made;
    // Keeps a second reference to the display, so the test can compare identity and still look at
    // it after the widget is disposed.
    IVfxDisplay::installMaker([&](const core::CacheContent& source) {
        made = create<FakeEffect>(source);
        return made;
    });
    auto file = heldItem("vfx/sparkle.json");
    const auto effect = create<QuorVFX>(record("sparkle"), file);
    // A call made before the arrival is dropped, not kept for later: the list checked below starts
    // with "play" and has no "restart".
    effect->restart();
    EXPECT_EQ(made, nullptr);

    file->deliver(effectFile());
    ASSERT_TRUE(made);
    EXPECT_EQ(effect->vfxDisplay(), made);
    EXPECT_EQ(effect->getChildAt(0), made);
    effect->play();
    effect->pause(true);
    effect->pause(false);
    effect->kill();
    effect->kill(false);
    effect->stop();
    EXPECT_EQ(made->calls, (std::vector<std::string>{"play", "pause", "resume", "soft kill", "hard kill", "stop"}));

    // Hangs the display under the stage, so that dispose() has to reach it through the widget and
    // not as one of its children.
    stage().addChild(made);
    effect->dispose();
    EXPECT_TRUE(made->isDisposed()) << "also when it hangs elsewhere";
    EXPECT_TRUE(file->isDisposed());
}

TEST_F(VfxScene, AnEffectThatDoesNotBuildLeavesTheWidgetEmptyWithAnError)
{
    // The return type is spelled out because the body only throws. It would otherwise be deduced
    // as void, which does not fit the maker.
    IVfxDisplay::installMaker(
        [](const core::CacheContent&) -> std::shared_ptr<IVfxDisplay> { throw std::invalid_argument("no channels"); });
    auto file = heldItem("vfx/broken.json");
    const auto effect = create<QuorVFX>(record("broken"), file);
    bool handed = false;
    effect->addOnJSON([&](const core::CacheContent&) { handed = true; });
    file->deliver(effectFile());
    EXPECT_EQ(effect->vfxDisplay(), nullptr);
    EXPECT_TRUE(handed) << "the source still serves copies";
    EXPECT_EQ(logged("no channels"), 1);
}

} // namespace
} // namespace quor::common
