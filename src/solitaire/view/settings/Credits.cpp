/*
 * Shows a text asset as a centred, scrolling column of labels. Creation makes the scroll
 * container, initialization parents it and asks for the asset, and the content callback splits the
 * text and makes the labels. Layout is kept apart from loading: stackLines runs when the labels
 * are made and again on each draw, so it recomputes every position from scratch and can be
 * repeated freely.
 */
#include "solitaire/view/settings/Credits.h"

#include "common/assets/AssetManager.h"
#include "common/assets/loader/AssetItems.h"
#include "common/ui/ComponentRegistry.h"
#include "common/ui/QuorQuad.h"
#include "core/logging/Log.h"
#include "core/service/IQuorvaneInAppRater.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/serial/Xml.h"

namespace quor::solitaire {

Credits::Credits()
{
    core::Log::analytic("ui-credits", "__constructor");
}

void Credits::registerClass()
{
    common::ComponentRegistry::add<Credits>(NAME);
}

void Credits::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    marks.skinnable("bg").skinnable("xml").skinnable("labelStyle", {.delayParenting = true});
    marks.exposed("ROW_PAD").exposed("scrollTop").exposed("scrollHeight");
}

// A text with n breaks gives n + 1 pieces: "a\n\nb" gives "a", "" and "b", and an empty text gives
// one empty line.
std::vector<std::string> Credits::splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

void Credits::onCreate()
{
    // The container has to exist before initialize, which uses it without a null check.
    scroll = create<ScrollContainer>();
    common::QuorComponent::onCreate();
}

void Credits::initialize()
{
    common::QuorComponent::initialize();
    addChild(scroll);
    auto spacer = std::make_shared<display::Quad>(kSpacerSize, kSpacerSize);
    spacer->setAlpha(0);
    scroll->addContent(spacer);
    scroll->setHorizontalScrollPolicy(ScrollPolicy::Off);
    if (!xml) {
        return;
    }
    xml->getContent(bind([this](const core::CacheContent& content) {
        const auto document = content.xml();
        if (!document) {
            core::Log::warn("Credits: the credits file holds no XML");
            return;
        }
        onContent(document->root().text());
    }));
}

void Credits::onContent(const std::string& text)
{
    _lines = splitLines(text);
    const std::string styleId = labelStyle ? labelStyle->id() : "default";
    for (const auto& line : _lines) {
        auto label = common::AssetManager::getLabel(styleId);
        // A line whose label cannot be had is skipped, so _labels may be shorter than _lines.
        if (!label) {
            continue;
        }
        label->setText(line);
        scroll->addContent(label);
        _labels.push_back(std::move(label));
    }
    stackLines();
}

void Credits::stackLines()
{
    // Without a stage the area keeps the width it had.
    if (const auto stage = this->stage()) {
        scroll->setWidth(stage->stageWidth());
    }
    scroll->setY(scrollTop);
    scroll->setHeight(scrollHeight);
    double y = 0;
    // An empty line measures nothing: it keeps the height of the line before it.
    double lineHeight = kBlankLineHeight;
    for (const auto& label : _labels) {
        const double lineWidth = label->text().empty() ? 0 : label->measureTextSize();
        if (label->height() > 0) {
            lineHeight = label->height();
        }
        label->setX((scroll->width() - lineWidth) / 2);
        label->setY(y);
        y += lineHeight + ROW_PAD;
    }
    scroll->contentChanged();
}

void Credits::draw()
{
    common::QuorComponent::draw();
    stackLines();
}

void Credits::onDispose()
{
    if (const auto& rater = core::QuorvaneServiceLocator::quorvaneInAppRater()) {
        rater->setReadyToRateTheApp();
    }
    common::QuorComponent::onDispose();
}

} // namespace quor::solitaire
