#pragma once

#include "common/tool/QuorComponentParser.h"
#include "common/tool/ToolLabelRegistry.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/IQuorComponent.h"
#include "common/ui/QualifiedNames.h"
#include "common/ui/QuorComponent.h"
#include "core/utils/DeviceUtil.h"
#include "engine/display/Quad.h"

#include "common/ui/widgets/WidgetScene.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace quor::common::testing {

/// A child widget of a fixed size that needs no asset.
class Box : public Control {
public:
    static constexpr double WIDTH = 40;
    static constexpr double HEIGHT = 20;

protected:
    void draw() override { setMeasuredSize(WIDTH, HEIGHT); }
};

/// A widget that says which record built it, as configured widgets do.
class Tagged : public Box, public IQuorComponent {
public:
    std::string builtFrom = "default";
    std::string id() const override { return builtFrom; }
};

/// A display object whose width is not a number.
class Shapeless : public display::Quad {
public:
    Shapeless() : Quad(10, 10) { }
    double width() const override { return std::numeric_limits<double>::quiet_NaN(); }
};

/// A component with child slots of two kinds and one tunable of each kind.
class Panel : public QuorComponent {
public:
    static constexpr const char* NAME = "test.components::Panel";

    std::shared_ptr<Box> first;
    std::shared_ptr<Box> second;
    std::shared_ptr<Box> late;
    std::shared_ptr<Tagged> tagged;
    std::int32_t rows = 3;
    double fade = 1;
    std::string title = "untitled";

    QUOR_FIELDS(Panel, (QuorComponent), (first, second, late, tagged, rows, fade, title))

    void markFields(FieldMarks& marks) const override
    {
        QuorComponent::markFields(marks);
        marks.skinnable("first", {.depth = 1}).skinnable("second").skinnable("late", {.delayParenting = true});
        marks.exposed("rows").exposed("fade").exposed("title");
    }
};

/// A component no record names.
class Bare : public QuorComponent {
public:
    static constexpr const char* NAME = "test.components::Bare";
    QUOR_FIELDS(Bare, (QuorComponent), ())
};

inline constexpr const char* BOX = "test.widgets::Box";
inline constexpr const char* TAGGED = "test.widgets::Tagged";

/// The widget scene with every class of the room registered, the test's own among them, on a
/// phone of 320 by 480 design points; the editor hooks are off again after each test.
struct ComponentScene : WidgetScene {
    static constexpr int ATLAS_SIDE = 64;
    static constexpr std::uint32_t ATLAS_COLOUR = 0x00FF00FF;

    std::string atlasId;

    void SetUp() override
    {
        WidgetScene::SetUp();
        device(1);
        static int made = 0;
        atlasId = "components" + std::to_string(++made);
        registerCommonClasses();
        ComponentRegistry::add<Box>(BOX);
        ComponentRegistry::add<Tagged>(TAGGED);
        ComponentRegistry::add<Panel>(Panel::NAME);
        ComponentRegistry::add<Bare>(Bare::NAME);
    }

    void TearDown() override
    {
        QuorComponentParser::setInTool(false);
        QuorComponentParser::reset();
        core::DeviceUtil::setDesktopRuntime(false);
        ToolLabelRegistry::clear();
        WidgetScene::TearDown();
    }

    /// A configuration whose components list is the given records.
    std::shared_ptr<ConfigDef> useComponents(const std::string& records)
    {
        return useConfig("<components>" + records + "</components>");
    }

    /// Configured widgets to build slots from: an atlas of its own (atlases are shared for the run)
    /// with the regions "fill" (16 by 8) and "badge" (24 by 24), the labels "plain" and "big" and
    /// the button "tab"; and the given component records.
    void useWidgets(const std::string& components)
    {
        const auto png = "atlases/" + atlasId + ".png";
        const auto xml = "atlases/" + atlasId + ".xml";
        useConfig("<assets><def id=\"" + png + "\"/><def id=\"" + xml + "\"/></assets><atlases><def id=\"" + atlasId
            + "\" imageUrl=\"" + png + "\" dataUrl=\"" + xml + "\"/></atlases>"
            + R"(<labels><def id="plain" font="dejavu" size="12" color="0xFFFFFF"/>)"
            + R"(<def id="big" font="dejavu" size="20" color="0xFFFFFF"/></labels>)"
            + R"(<buttons><def id="tab" atlas=")" + atlasId
            + R"(" defaultSkin="fill" defaultLabelId="plain"/></buttons>)" + "<components>" + components
            + "</components>");
        putXml(xml,
            R"(<TextureAtlas><SubTexture name="fill" x="0" y="0" width="16" height="8"/>)"
            R"(<SubTexture name="badge" x="16" y="0" width="24" height="24"/></TextureAtlas>)");
        putInMemory(png, core::CacheContent::picture(filled(ATLAS_SIDE, ATLAS_SIDE, ATLAS_COLOUR)));
    }

    /// The atlas-image id of a region of this test's atlas.
    std::string picture(const std::string& region) const { return atlasId + "-" + region; }

    /// A slot record of a configured widget kind.
    static std::string widget(
        const std::string& id, std::string_view type, const std::string& assetId, const std::string& attributes = {})
    {
        return "<def id=\"" + id + "\" type=\"" + std::string(type) + "\" assetId=\"" + assetId + "\" " + attributes
            + "/>";
    }

    /// A component record of a class with the given slot and tunable records.
    static std::string record(
        const std::string& className, const std::string& skinnables, const std::string& exposed = {})
    {
        return "<def id=\"" + className + "\"><skinnables>" + skinnables + "</skinnables><exposed>" + exposed
            + "</exposed></def>";
    }
};

} // namespace quor::common::testing
