/*
 * Tests the placeholder component, both created directly and as the content of a component slot
 * whose record asks for the asset id "default". SetUp registers Holder and installs the records of
 * both classes, so the tests only create, add to the stage and run a frame before they read
 * positions.
 */
#include "common/ui/DefaultComponent.h"

#include "ComponentScene.h"

namespace quor::common {
namespace {

/// A component whose child slot is itself a component.
class Holder : public QuorComponent {
public:
    // Serves both as the registered class name and as the id of the record, which must agree for
    // the slot to be filled.
    static constexpr const char* NAME = "test.components::Holder";
    std::shared_ptr<QuorComponent> inner;
    QUOR_FIELDS(Holder, (QuorComponent), (inner))
};

struct Defaults : testing::ComponentScene {
    void SetUp() override
    {
        // Has to come first: it chooses the atlas id that picture() and useWidgets() build on.
        ComponentScene::SetUp();
        ComponentRegistry::add<Holder>(Holder::NAME);
        useWidgets(record(std::string(names::DefaultComponent),
                       widget("bg", names::QuorAtlasImage, picture("badge"))
                           + widget("label", names::QuorLabel, "plain", R"(horizontalAlign="center" y="4")"))
            + record(Holder::NAME, widget("inner", names::QuorComponent, "default", R"(x="30")")));
    }
};

TEST_F(Defaults, ThePlaceholderIsBuiltFromItsRecordAndSaysWhatItIs)
{
    const auto placeholder = create<DefaultComponent>();
    ASSERT_TRUE(placeholder->bg);
    ASSERT_TRUE(placeholder->label);
    EXPECT_EQ(placeholder->label->id(), "plain");
    stage().addChild(placeholder);
    frame();
    EXPECT_EQ(placeholder->label->text(), DefaultComponent::TEXT);
    EXPECT_EQ(placeholder->getChildAt(1), placeholder->label);
    EXPECT_EQ(placeholder->label->y(), 4);
    // The alignment is against the 320 wide stage, not the 24 wide background.
    EXPECT_EQ(placeholder->label->x(), (320 - placeholder->label->width()) / 2) << "centred on the whole screen";
    EXPECT_EQ(placeholder->bg->width(), 24);
}

TEST_F(Defaults, AComponentSlotAskingForTheDefaultGetsThePlaceholder)
{
    const auto holder = create<Holder>();
    ASSERT_TRUE(std::dynamic_pointer_cast<DefaultComponent>(holder->inner));
    stage().addChild(holder);
    frame();
    EXPECT_EQ(holder->inner->x(), 30);
    // The width reaches from the holder's origin to the child's right edge, so the offset of 30
    // counts.
    EXPECT_EQ(holder->width(), 30 + holder->inner->width());
}

} // namespace
} // namespace quor::common
