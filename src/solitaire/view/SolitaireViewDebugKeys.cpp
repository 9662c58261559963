/*
 * Gives the desktop runtime two developer keys: one toggles a small label with the engine's draw
 * call count, the other has the runtime simulate a context loss. The label and its frame
 * subscription are made and dropped together in toggleStatistics(), so a set _statistics is what
 * marks the display as on. While it is on, showStatistics() rewrites the text on each frame.
 */
#include "solitaire/view/SolitaireView.h"

#include "common/assets/AssetManager.h"
#include "common/ui/QuorLabel.h"
#include "core/utils/DeviceUtil.h"
#include "engine/display/Engine2D.h"
#include "engine/display/KeyboardEvent.h"
#include "engine/runtime/Runtime.h"

#include <string>

namespace quor::solitaire {

namespace {
constexpr std::uint32_t STATISTICS_KEY = ' ';
constexpr std::uint32_t CONTEXT_LOSS_KEY = 'x';
constexpr const char* STATISTICS_STYLE = "default";
constexpr double STATISTICS_MARGIN = 4;
} // namespace

void SolitaireView::onDebugKey(display::KeyboardEvent& event)
{
    // Developer tools of the desktop build only: on a phone these keys are nobody's.
    if (!core::DeviceUtil::isDesktopRuntime()) {
        return;
    }
    if (event.key() == STATISTICS_KEY) {
        toggleStatistics();
    } else if (event.key() == CONTEXT_LOSS_KEY) {
        Runtime::instance().simulateContextLoss();
    }
}

void SolitaireView::toggleStatistics()
{
    if (_statistics) {
        // The frame listener goes first, so that no tick reaches a label being taken down. The
        // final reset() leaves the null that the next key press reads as off.
        _statisticsFrames.disconnect();
        _statistics->removeFromParent();
        _statistics->dispose();
        _statistics.reset();
        return;
    }
    _statistics = create<common::QuorLabel>(common::AssetManager::getLabelDef(STATISTICS_STYLE));
    _statistics->setX(STATISTICS_MARGIN);
    _statistics->setY(STATISTICS_MARGIN);
    _statistics->setTouchable(false);
    addChild(_statistics);
    _statisticsFrames = Runtime::instance().onFrame.add(*this, bind([this](double) { showStatistics(); }));
    // Fills the label at once instead of leaving it empty until the next frame.
    showStatistics();
}

void SolitaireView::showStatistics()
{
    const auto engine = display::Engine2D::current();
    if (!_statistics || !engine) {
        return;
    }
    _statistics->setText("draw calls " + std::to_string(engine->drawCallsOfLastDrawnFrame()));
}

} // namespace quor::solitaire
