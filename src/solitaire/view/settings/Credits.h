#pragma once

#include "common/assets/loader/AssetItems.h"
#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorComponent.h"
#include "common/ui/QuorLabel.h"
#include "engine/controls/ScrollContainer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quor::solitaire {

/// The credits tab: the lines of the "credits" data file, one label each in the style of
/// labelStyle, centred and stacked in a vertical scroll area. A file that never arrives leaves the
/// tab empty. Its disposal tells the rating service that now is a good moment to ask.
class Credits : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.settings::Credits";
    static constexpr double kSpacerSize = 100;
    static constexpr double kBlankLineHeight = 12;

    std::shared_ptr<common::AssetItemXml> xml;
    std::shared_ptr<common::QuorLabel> labelStyle;
    std::shared_ptr<ScrollContainer> scroll;
    std::shared_ptr<common::QuorAtlasImage> bg;
    std::int32_t ROW_PAD = 10;
    /// Where the scroll area sits and how high it is, in units.
    std::int32_t scrollTop = 0;
    std::int32_t scrollHeight = 400;

    QUOR_FIELDS(Credits, (common::QuorComponent), (xml, labelStyle, bg, ROW_PAD, scrollTop, scrollHeight))

    Credits();

    static void registerClass();
    void markFields(common::FieldMarks& marks) const override;

    /// The credit lines, in order, empty ones included; empty until the file has arrived.
    const std::vector<std::string>& lines() const { return _lines; }
    /// Splits the file's text at each line break, keeping empty pieces.
    static std::vector<std::string> splitLines(const std::string& text);

protected:
    void onCreate() override;
    void initialize() override;
    void draw() override;
    void onDispose() override;

private:
    void onContent(const std::string& text);
    void stackLines();

    std::vector<std::string> _lines;
    std::vector<std::shared_ptr<common::QuorLabel>> _labels;
};

} // namespace quor::solitaire
