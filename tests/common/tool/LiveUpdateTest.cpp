/*
 * Changes a component's layout record while the component is on the stage, and checks what
 * refresh() does to the live widgets and values. The fixture registers a small component, writes
 * its record and puts one instance on the stage; tests then edit the definition objects in place
 * and call refresh() to pass the edits on. Widgets are compared by identity to see which were
 * replaced and which were kept. The desktop setting decides whether a component follows its
 * record, so it is set before the component is made.
 */
#include "common/assets/defs/ConfigDef.h"
#include "common/assets/defs/ExposedDef.h"

#include "common/ui/components/ComponentScene.h"

namespace quor::common {
namespace {

/// A component with a configured label, as the editor changes it.
class Captioned : public QuorComponent {
public:
    // The record is stored and looked up under this name, and it is also part of the key in the
    // editor's registry.
    static constexpr const char* NAME = "test.components::Captioned";

    std::shared_ptr<QuorLabel> caption;
    std::shared_ptr<testing::Box> first;
    std::shared_ptr<testing::Tagged> tagged;
    std::int32_t rows = 0;

    // The names listed here must match the ids in the record: three widgets and the value called
    // rows.
    QUOR_FIELDS(Captioned, (QuorComponent), (caption, first, tagged, rows))
};

struct LiveUpdate : testing::ComponentScene {
    std::shared_ptr<ComponentDef> layout;
    std::shared_ptr<Captioned> component;
    // Not in the record but added by hand, to show that a refresh leaves a component's other
    // children alone and at the bottom.
    std::shared_ptr<display::Quad> own = create<display::Quad>(5, 5);

    void SetUp() override
    {
        ComponentScene::SetUp();
        ComponentRegistry::add<Captioned>(Captioned::NAME);
        core::DeviceUtil::setDesktopRuntime(true);
        useWidgets(record(Captioned::NAME,
            widget("caption", names::QuorLabel, "plain", R"(depth="1")")
                + widget("first", testing::BOX, "default", R"(depth="2")")
                + widget("tagged", testing::TAGGED, "default", R"(depth="3")"),
            R"(<def id="rows" val="2" type="int"/>)"));
        // The very definition the component was built from, not a copy for the test: edits to it
        // reach the component on refresh.
        layout = AssetManager::config()->components->getAs<ComponentDef>(Captioned::NAME);
        component = create<Captioned>();
        component->addChild(own);
        stage().addChild(component);
        frame();
    }

    // The id must be one of the record's three widgets, as the result is dereferenced unchecked.
    SkinnableDef& slot(const std::string& id) { return *layout->skinnables->getAs<SkinnableDef>(id); }
};

TEST_F(LiveUpdate, AWidgetWhoseAssetChangedIsReplacedInItsPlaceAndKeepsItsText)
{
    // Keeping a reference lets the test ask the old widget whether it was disposed of, after the
    // component has let it go.
    const auto old = component->caption;
    old->setText("Hello");
    slot("caption").assetId = "big";
    layout->refresh();
    ASSERT_NE(component->caption, old);
    EXPECT_EQ(component->caption->id(), "big");
    EXPECT_EQ(component->caption->text(), "Hello");
    EXPECT_TRUE(old->isDisposed());
    // Index 0 belongs to the quad added by hand; the caption has the lowest depth of the slots and
    // comes next.
    EXPECT_EQ(component->getChildIndex(component->caption.get()), 1) << "above the component's own children";
}

TEST_F(LiveUpdate, SlotsAreRestackedInDepthOrderAndTunablesSetAgain)
{
    const auto tagged = component->tagged;
    // Depths are now 0 for tagged, 1 for caption and 2 for first, which gives the order checked
    // below, all above the quad.
    slot("tagged").depth = 0;
    // Values are kept as text in the record and turned into the field's type when set.
    layout->exposed->getAs<ExposedDef>("rows")->val = "7";
    layout->refresh();
    EXPECT_EQ(component->tagged, tagged) << "a default widget of exactly the slot's type stays";
    EXPECT_EQ(component->getChildAt(0), own);
    EXPECT_EQ(component->getChildAt(1), tagged);
    EXPECT_EQ(component->getChildAt(2), component->caption);
    EXPECT_EQ(component->getChildAt(3), component->first);
    EXPECT_EQ(component->rows, 7);
}

TEST_F(LiveUpdate, AWidgetNoLongerFromTheSlotsAssetIsRebuilt)
{
    const auto tagged = component->tagged;
    // The slot's type stays the same; the new asset id alone must bring a new widget.
    slot("tagged").assetId = "fancy";
    layout->refresh();
    EXPECT_NE(component->tagged, tagged);
    EXPECT_EQ(component->tagged->parent(), component);
}

TEST_F(LiveUpdate, TheComponentIsInTheEditorsRegistryWhileItLives)
{
    int changes = 0;
    auto listening = ToolLabelRegistry::addEventListener(ToolLabelRegistry::CHANGE, [&] { ++changes; });
    const auto key = std::string("Captioned:") + Captioned::NAME;
    EXPECT_EQ(ToolLabelRegistry::count(key), 1);
    // The component was registered in SetUp, before this listener existed, yet one change is still
    // heard: the event is sent some frames later, not on the spot.
    frames(15);
    EXPECT_EQ(changes, 1);

    component->dispose();
    EXPECT_EQ(ToolLabelRegistry::count(key), 0);
    frames(15);
    EXPECT_EQ(changes, 2);
    // The listener holds a reference to a local counter, so it has to go before the test returns.
    ToolLabelRegistry::removeEventListener(ToolLabelRegistry::CHANGE, listening);
}

TEST_F(LiveUpdate, OnADeviceARecordChangeDoesNothing)
{
    // The component from SetUp was made as on a desktop, so a second one is made under the new
    // setting.
    core::DeviceUtil::setDesktopRuntime(false);
    const auto device = create<Captioned>();
    stage().addChild(device);
    frame();
    const auto caption = device->caption;
    layout->exposed->getAs<ExposedDef>("rows")->val = "9";
    layout->refresh();
    // Still the 2 from the record as it stood when this component was made.
    EXPECT_EQ(device->rows, 2);
    EXPECT_EQ(device->caption, caption);
}

} // namespace
} // namespace quor::common
