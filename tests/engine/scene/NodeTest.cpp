/*
 * Drives the scene's node tree through parenting, disposal, updates, draws and transforms, and
 * judges each step by what the nodes saw and what the scene counts. The test node writes its
 * updates and draws to one string log shared through the fixture, and counts its own joins and
 * leaves, so order can be checked as well as totals. The fixture tells the engine the size of the
 * GL context first and only then creates the scene on it. Frames are run either directly through
 * the scene's update and render calls or through the engine's advance, which also shows when a
 * redraw is requested.
 */
#include "engine/display/Engine2D.h"
#include "engine/display/Redraw.h"
#include "engine/display/RenderHook.h"
#include "engine/scene/Scene.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>

#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace quor::scene::testing {
namespace {

/// A node that keeps a log of what the scene did to it.
class LoggingNode : public Node {
public:
    // The log is kept by reference and must outlive the node.
    LoggingNode(std::string name, std::vector<std::string>& log, bool updates, bool draws, int layer = 0)
        : name(std::move(name)), _log(log), _updates(updates), _draws(draws), _layer(layer)
    {
    }
    bool updatable() const override { return _updates; }
    bool drawable() const override { return _draws; }
    int drawLayer() const override { return _layer; }
    void update(int) override
    {
        // The entry is written before the callback runs, so the log shows this update even when
        // the callback changes the tree.
        _log.push_back("update " + name);
        if (onUpdate) {
            onUpdate();
        }
    }
    void draw(Scene&) override { _log.push_back("draw " + name); }

    std::string name;
    int added = 0;
    int removed = 0;
    std::function<void()> onUpdate;

protected:
    // Joins and leaves go to counters instead of the log, so the order comparisons contain nothing
    // but updates and draws.
    void onAddedToScene(Scene&) override { ++added; }
    void onRemovedFromScene(Scene&) override { ++removed; }

private:
    std::vector<std::string>& _log;
    bool _updates;
    bool _draws;
    int _layer;
};

/// A scene on an engine with the shared offscreen context.
class SceneNodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* gl = quor::testing::GlContext::get(64, 64);
        if (!gl) {
            GTEST_FAIL() << "no GL context: " << quor::testing::GlContext::error();
        }
        engine = create<display::Engine2D>(display::Engine2D::Options{});
        engine->contextCreated(gl->width(), gl->height());
        scene = Scene::create(*engine);
    }
    void TearDown() override
    {
        // The scene goes before the engine it was created on. One test has already disposed it by
        // then, so a second dispose has to be harmless.
        scene->dispose();
        engine->dispose();
    }
    std::shared_ptr<LoggingNode> node(const std::string& name, bool updates, bool draws, int layer = 0)
    {
        return std::make_shared<LoggingNode>(name, log, updates, draws, layer);
    }

    // Declared first and so destroyed last: nodes still held by the scene keep a reference to it.
    std::vector<std::string> log;
    std::shared_ptr<display::Engine2D> engine;
    std::shared_ptr<Scene> scene;
};

TEST_F(SceneNodes, ASubtreeJoinsWhenItsChainReachesTheSceneAndLeavesWhenUnhungOrDisposed)
{
    // The chain is holder > effect > channel > spark. Effect and channel update, channel and spark
    // draw, which gives the two counts of 2 once the chain is in the scene.
    auto holder = node("holder", false, false);
    auto effect = node("effect", true, false);
    auto channel = node("channel", true, true);
    auto spark = node("spark", false, true);
    effect->setParent(holder);
    channel->setParent(effect);
    spark->setParent(channel);

    auto loose = std::make_shared<Node>();
    holder->setParent(loose);
    EXPECT_EQ(channel->scene(), nullptr) << "a chain that ends at a plain node is in no scene";
    EXPECT_EQ(channel->added, 0);

    loose->setParent(scene);
    EXPECT_EQ(spark->scene(), scene.get());
    EXPECT_EQ(scene->scene(), scene.get());
    EXPECT_EQ(scene->updatableCount(), 2u);
    EXPECT_EQ(scene->drawableCount(), 2u);
    EXPECT_EQ(holder->added + effect->added + channel->added + spark->added, 4) << "every node hears it";

    // Moving inside the scene is not leaving it.
    effect->setParent(loose);
    EXPECT_EQ(effect->removed, 0);
    EXPECT_EQ(scene->updatableCount(), 2u);

    // Channel both updates and draws, and spark draws, so the updatables fall from 2 to 1, leaving
    // effect, and the drawables from 2 to 0.
    channel->dispose();
    EXPECT_EQ(channel->removed, 1);
    EXPECT_EQ(spark->removed, 1) << "the disposed node's children leave with it";
    EXPECT_EQ(spark->parent(), nullptr) << "and are let go";
    EXPECT_EQ(scene->updatableCount(), 1u);
    EXPECT_EQ(scene->drawableCount(), 0u);
    channel->dispose();
    EXPECT_EQ(channel->removed, 1) << "disposing twice changes nothing";

    // Effect was moved directly under loose above, so cutting loose from the scene takes it out
    // too and the last updatable is gone.
    loose->setParent(nullptr);
    EXPECT_EQ(effect->removed, 1);
    EXPECT_EQ(scene->updatableCount(), 0u);
    EXPECT_THROW(channel->setParent(loose), std::invalid_argument) << "a disposed node stays out";
}

TEST_F(SceneNodes, CyclesAreRefusedAndLeaveTheTreeAsItWas)
{
    auto top = node("top", false, false);
    auto middle = node("middle", false, false);
    auto bottom = node("bottom", false, true);
    middle->setParent(top);
    bottom->setParent(middle);
    top->setParent(scene);

    // Bottom already hangs below top through middle, so this link would close a loop. The next
    // line is the shortest loop, a node under itself.
    EXPECT_THROW(top->setParent(bottom), std::invalid_argument);
    EXPECT_THROW(middle->setParent(middle), std::invalid_argument);
    EXPECT_THROW(scene->setParent(bottom), std::invalid_argument) << "a scene is always a root";
    // A refusal must come before any link is cut. A node detached first would show here as a lost
    // parent, a smaller count or a removal.
    EXPECT_EQ(top->parent(), scene);
    EXPECT_EQ(bottom->parent(), middle);
    EXPECT_EQ(middle->children().size(), 1u);
    EXPECT_EQ(scene->drawableCount(), 1u);
    EXPECT_EQ(bottom->removed, 0);
}

TEST_F(SceneNodes, UpdatesRunInJoinOrderAndDrawsByLayerThenJoinOrder)
{
    auto high = node("high", true, true, 30);
    auto low = node("low", true, true, 0);
    auto later = node("later", false, true, 30);
    // Join order is high, low, later. Updates follow it, while draws take layer 0 first and settle
    // the tie at layer 30 by joining, so high comes before later.
    for (const auto& each : {high, low, later}) {
        each->setParent(scene);
    }
    scene->updateFrame();
    scene->renderFrame(display::ForeignDraw{});
    const std::vector<std::string> expected{"update high", "update low", "draw low", "draw high", "draw later"};
    EXPECT_EQ(log, expected);

    log.clear();
    scene->pause();
    scene->updateFrame();
    scene->renderFrame(display::ForeignDraw{});
    EXPECT_TRUE(log.empty()) << "paused, the scene neither updates nor draws";
    scene->resume();

    // A node that takes another out while it updates: the other is not called.
    high->onUpdate = [&] { low->setParent(nullptr); };
    log.clear();
    // High joined first, so low's turn would come later in this same pass; an update list fixed at
    // the start would add a second entry.
    scene->updateFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"update high"}));
}

TEST_F(SceneNodes, TheEngineAdvanceUpdatesTheSceneAndDrawablesAskForTheNextFrame)
{
    auto ticker = node("ticker", true, false);
    ticker->setParent(scene);
    // Cleared after the tree has changed, so a request seen below can only come from the advance.
    display::Redraw::clear();
    engine->advance(16);
    EXPECT_EQ(log, (std::vector<std::string>{"update ticker"}));
    EXPECT_FALSE(display::Redraw::requested()) << "with nothing to draw the scene costs no frame";

    auto drawn = node("drawn", false, true);
    drawn->setParent(scene);
    display::Redraw::clear();
    engine->advance(16);
    EXPECT_TRUE(display::Redraw::requested());

    // The drawable is still in the scene here, so it is the pause alone that stops the request.
    scene->pause();
    display::Redraw::clear();
    engine->advance(16);
    EXPECT_FALSE(display::Redraw::requested());
    scene->resume();

    drawn->setParent(nullptr);
    display::Redraw::clear();
    engine->advance(16);
    EXPECT_FALSE(display::Redraw::requested()) << "an ended effect costs nothing";
}

TEST_F(SceneNodes, GlobalTransformsComposeUpTheChain)
{
    auto parent = node("parent", false, false);
    auto child = node("child", false, false);
    child->setParent(parent);
    parent->setPosition({10, 0, 0});
    parent->setRotation({0, 0, std::numbers::pi / 2});
    child->setPosition({1, 0, 0});
    child->setScale({2, 2, 2});
    // The child's origin is (1, 0, 0) in its parent, a quarter turn about z makes it (0, 1, 0),
    // and the parent's position moves it to (10, 1, 0). The child's own scale does not move its
    // origin. The tolerance covers the rounding of pi / 2.
    const Vec3 origin = Vec3(child->globalTransform() * Vec4(0, 0, 0, 1));
    EXPECT_NEAR(origin.x, 10, 1e-9);
    EXPECT_NEAR(origin.y, 1, 1e-9);
    EXPECT_EQ(child->position(), (Vec3{1, 0, 0})) << "setting the scale keeps the position";

    const Mat4 moved = composeTransform({0, 5, 0}, {0, 0, 0}, {1, 1, 1});
    // Setting a whole matrix replaces what the separate setters built: the scale of 2 is gone and
    // the position is read back from the matrix.
    child->setLocalTransform(moved);
    EXPECT_EQ(child->localTransform(), moved);
    EXPECT_EQ(child->position(), (Vec3{0, 5, 0}));
}

TEST_F(SceneNodes, ADisposedSceneLetsItsNodesGoAndUnhooksFromTheEngine)
{
    auto drawn = node("drawn", true, true);
    drawn->setParent(scene);
    scene->dispose();
    EXPECT_EQ(drawn->removed, 1);
    EXPECT_EQ(drawn->scene(), nullptr);
    // The engine is still running, so an empty log shows that its advance no longer reaches the
    // scene or its former node.
    engine->advance(16);
    EXPECT_TRUE(log.empty());
    EXPECT_THROW(drawn->setParent(scene), std::invalid_argument);
}

} // namespace
} // namespace quor::scene::testing
