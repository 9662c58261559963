/*
 * Builds effects from JSON values and from AMF3 bytes and checks how the two ways differ, what is
 * refused and how the widget passes a delivered file on. A JSON channel finds its record in a
 * static dictionary by effect name and then channel name, and the first file to name a channel
 * sets the values; an AMF read makes new records. That dictionary is shared state, so tests take a
 * unique name to start from records of their own.
 */
#include "EffectScene.h"

#include "common/assets/defs/FileDefs.h"
#include "common/ui/QuorVFX.h"
#include "common/ui/widgets/HeldItem.h"
#include "engine/serial/Amf3.h"

#include <cmath>

namespace quor::common {
namespace {

using EffectFiles = testing::EffectScene;

/// An effect file's AMF3 graph: a "quor.Vfx" holding a typed list of "quor.FastEmitter" channels.
std::shared_ptr<const core::Bytes> amfEffect(double posx, const std::vector<std::pair<std::string, double>>& lifetimes)
{
    auto list = std::make_shared<serial::TypedVector>();
    list->typeName = "quor.V.FastEmitter";
    for (const auto& [name, lifetime] : lifetimes) {
        auto record = serial::Value::object("quor.PiP");
        record.asObject().set("particleLifetime", lifetime);
        record.asObject().set("textureUrl", "dot.png");
        auto channel = serial::Value::object("quor.FastEmitter");
        channel.asObject().set("name", name);
        channel.asObject().set("pIP", record);
        channel.asObject().set("animationEnabled", true);
        channel.asObject().set("components", serial::Value::array());
        list->items.push_back(channel);
    }
    auto root = serial::Value::object("quor.Vfx");
    root.asObject().set("posx", posx);
    root.asObject().set("_fastEmitterList", serial::Value(list));
    return std::make_shared<const core::Bytes>(serial::Amf3::encode(root));
}

TEST_F(EffectFiles, JsonEffectsOfOneNameShareTheRecordOfEachChannelNameWithTheFirstFilesValues)
{
    const auto name = uniqueName();
    auto first = Vfx::createVFXFromJsonObject(effectJson(name, R"("glow": {"particleLifetime": 3})"));
    // Built from the JSON that the first effect kept, not from the test's own copy, so this also
    // shows that the kept source can build the effect again.
    auto again = Vfx::createVFXFromJsonObject(first->jsonObject.value() ? *first->jsonObject.value() : serial::Value());
    // glow already has a record, so the 7 is ignored and 3 stays; smoke is new under this name and
    // gets its own 9. The dictionary then holds two records for the name.
    auto second = Vfx::createVFXFromJsonObject(
        effectJson(name, R"("glow": {"particleLifetime": 7}, "smoke": {"particleLifetime": 9})"));
    EXPECT_EQ(again->emitters()[0]->pIP(), first->emitters()[0]->pIP());
    EXPECT_EQ(second->emitters()[0]->pIP(), first->emitters()[0]->pIP());
    EXPECT_DOUBLE_EQ(second->emitters()[0]->pIP()->particleLifetime, 3);
    EXPECT_DOUBLE_EQ(second->emitters()[1]->pIP()->particleLifetime, 9);
    EXPECT_EQ(Vfx::pipDictionary().at(name).size(), 2u);
    EXPECT_EQ(second->emitters()[1]->name, "smoke");

    // The second argument picks one channel by its name; the other is left out of the effect.
    auto only = Vfx::createVFXFromJsonObject(effectJson(name, R"("glow": {}, "smoke": {})"), "smoke");
    ASSERT_EQ(only->emitters().size(), 1u);
    EXPECT_EQ(only->emitters()[0]->name, "smoke");
}

TEST_F(EffectFiles, AnEffectWithoutANameSharesTheRecordsOfTheEmptyName)
{
    auto json = serial::Json::parse(R"({"channels": {"plain": {"textureUrl": "dot.png"}}})");
    auto first = Vfx::createVFXFromJsonObject(json);
    auto second = Vfx::createVFXFromJsonObject(json);
    EXPECT_EQ(first->emitters()[0]->pIP(), second->emitters()[0]->pIP());
    EXPECT_TRUE(Vfx::pipDictionary().at("").contains("plain"));
}

TEST_F(EffectFiles, AmfEffectsReadTheirOwnRecordsEveryTime)
{
    const auto bytes = amfEffect(12, {{"glow", 3}, {"smoke", 4}});
    auto first = Vfx::readAMF(bytes);
    auto second = Vfx::readAMF(bytes);
    ASSERT_EQ(first->emitters().size(), 2u);
    EXPECT_EQ(first->emitters()[1]->name, "smoke");
    EXPECT_DOUBLE_EQ(first->emitters()[1]->pIP()->particleLifetime, 4);
    // Same bytes and same names, yet two records: a change to one effect's record does not reach
    // the other.
    EXPECT_NE(first->emitters()[0]->pIP(), second->emitters()[0]->pIP());
    EXPECT_TRUE(first->emitters()[0]->shader()) << "its texture was at hand";
    EXPECT_EQ(first->getPivotContainer()->position(), scene::Vec3(12, 0, 0));
    // Pointers are compared, so the effect holds the very buffer it was read from and not a copy.
    EXPECT_EQ(first->jsonObject.bytes(), bytes);
    EXPECT_EQ(first->parent(), nullptr) << "building attaches nothing";
    EXPECT_EQ(first->emitters()[0]->parent(), nullptr);
}

TEST_F(EffectFiles, FilesThatDescribeNoEffectAreRefusedWithAnError)
{
    auto notAnEffect = serial::Value::object("quor.Other");
    // Raw bytes that no encoder made, a readable object of another type, and a readable value that
    // is no object: each must throw.
    const std::shared_ptr<const core::Bytes> broken[] = {
        std::make_shared<const core::Bytes>(core::Bytes{0x0a, 0x0b}),
        std::make_shared<const core::Bytes>(serial::Amf3::encode(notAnEffect)),
        std::make_shared<const core::Bytes>(serial::Amf3::encode(serial::Value(3.5))),
    };
    for (const auto& bytes : broken) {
        EXPECT_THROW(Vfx::readAMF(bytes), std::runtime_error);
    }
    EXPECT_THROW(Vfx::createVFXFromJsonObject(serial::Value("text")), std::runtime_error);
    EXPECT_THROW(Vfx::createVFXFromJsonObject(serial::Json::parse(R"({"channels": {"a": 3}})")), std::runtime_error);
    auto empty = Vfx::createVFXFromJsonObject(serial::Json::parse(R"({"name": "nothing"})"));
    EXPECT_TRUE(empty->emitters().empty());
}

TEST_F(EffectFiles, ARecordWithAProblemIsRefusedAndNotCached)
{
    const auto name = uniqueName();
    // fine comes first and is built before bad throws, which leaves a half-made effect to clean
    // up.
    const auto json = effectJson(name, R"("fine": {}, "bad": {"particleLifetime": -1})");
    try {
        Vfx::createVFXFromJsonObject(json);
        FAIL() << "built";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("particleLifetime"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(Vfx::pipDictionary().at(name).contains("bad"));
    EXPECT_GE(logged("particleLifetime"), 1);
    // The pool holds one array sized for 32 particles: fine had taken it and the failure gave it
    // back.
    EXPECT_EQ(VertexArrayPool::count(32 * FastEmitter::FloatsPerParticle), 1u) << "the built channel was released";

    auto file = testing::heldItem("vfx/bad.json");
    auto record = std::make_shared<VfxDef>();
    record->id = "bad";
    const auto widget = create<QuorVFX>(record, file);
    // The same refusal through the widget does not escape from deliver: it ends in the log with
    // the record's id, and the widget stays empty.
    file->deliver(core::CacheContent::value(json));
    EXPECT_EQ(widget->vfxDisplay(), nullptr);
    EXPECT_EQ(widget->numChildren(), 0);
    EXPECT_GE(logged("QuorVFX [bad]"), 1);
    widget->dispose();
}

TEST_F(EffectFiles, TheContainerIsPlacedByTheFilesPositionAndRotation)
{
    struct Case {
        const char* what;
        std::string keys;
        scene::Vec3 position;
        scene::Vec3 rotation;
    };
    // Yaw goes to x and roll to z of the rotation, so yaw 0.5 gives {0.5, 0, 0} and roll 0.25
    // gives {0, 0, 0.25}; a key left out counts as 0.
    const Case cases[] = {
        {"a rotation alone ends at the origin", R"("yaw": 0.5)", {0, 0, 0}, {0.5, 0, 0}},
        {"both", R"("posx": 1, "posy": 2, "posz": 3, "roll": 0.25)", {1, 2, 3}, {0, 0, 0.25}},
        {"neither", "", {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto json = serial::Json::parse("{" + c.keys + "}");
        auto vfx = Vfx::createVFXFromJsonObject(json);
        EXPECT_EQ(vfx->getPivotContainer()->position(), c.position);
        EXPECT_EQ(vfx->getPivotContainer()->rotation(), c.rotation);
    }
}

TEST_F(EffectFiles, TheEffectWidgetShowsTheDisplayTheMakerBuilds)
{
    auto file = testing::heldItem("vfx/glow.json");
    auto record = std::make_shared<VfxDef>();
    record->id = "glow";
    const auto widget = create<QuorVFX>(record, file);
    // Called before there is a display: neither may fail or keep the effect from playing once the
    // file arrives.
    widget->kill(false);
    widget->play();
    std::vector<bool> handed;
    widget->addOnJSON([&](const core::CacheContent& source) { handed.push_back(source.value() != nullptr); });

    const auto json = effectJson(uniqueName(), R"("glow": {})");
    file->deliver(core::CacheContent::value(json));
    const auto shown = std::dynamic_pointer_cast<VfxDisplay>(widget->vfxDisplay());
    ASSERT_TRUE(shown);
    EXPECT_EQ(widget->getChildAt(0), shown);
    EXPECT_EQ(handed, std::vector<bool>{true});
    EXPECT_NE(shown->vfx()->emitters()[0]->parent(), nullptr) << "what came before the file did nothing";
    EXPECT_TRUE(shown->vfx()->playing());
    widget->addOnJSON([&](const core::CacheContent& source) { EXPECT_TRUE(source.sameAs(shown->source())); });

    // The same record with a file delivered as bytes: the widget has to take the AMF way and keep
    // that buffer as its source.
    const auto bytes = amfEffect(0, {{"glow", 2}});
    auto amfFile = testing::heldItem("vfx/glow.amf");
    const auto amfWidget = create<QuorVFX>(record, amfFile);
    amfFile->deliver(core::CacheContent::bytes(bytes));
    ASSERT_TRUE(amfWidget->vfxDisplay());
    EXPECT_EQ(amfWidget->vfxDisplay()->source().bytes(), bytes);

    widget->dispose();
    amfWidget->dispose();
    // Disposing the widget has disposed its display too; the call after this disposes the display
    // a second time, which must do no harm.
    EXPECT_TRUE(shown->isDisposed());
    shown->dispose();
}

} // namespace
} // namespace quor::common

namespace quor::common {
namespace {

TEST_F(EffectFiles, ChannelsUsingOneFileDrawWithOneTexture)
{
    auto first = effect(R"("a": {})");
    auto second = effect(R"("b": {}, "c": {"textureUrl": "other.png"})");
    // The picture arrives after the second effect was built, so the third is the one whose texture
    // is checked.
    putPicture("other.png", std::make_shared<display::Bitmap>(2, 2, White));
    auto third = effect(R"("d": {"textureUrl": "other.png"})");
    // a and b name no picture of their own and so take the helper's default, and with it one
    // texture object between them.
    EXPECT_EQ(first->emitters()[0]->texture(), second->emitters()[0]->texture());
    ASSERT_TRUE(third->emitters()[0]->texture());
    EXPECT_NE(third->emitters()[0]->texture(), first->emitters()[0]->texture());
}

} // namespace
} // namespace quor::common
