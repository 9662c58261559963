#pragma once

#include "common/ui/QuorComponent.h"
#include "common/ui/QuorVFX.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quor::display {
class Quad;
}

namespace quor::solitaire {

/// The one busy overlay: while any caller is busy it shows the "load" effect over the whole
/// interface, may grey the screen, and blocks every touch (and so the back key) through
/// TouchBlock, whether or not the effect has loaded yet. It is counted: every start() is answered
/// by one stop(), which takes effect STOP_SECONDS later so that a stop closely followed by a start
/// neither flickers nor lets a touch through. After an uncaught error dealWithUncaughtError()
/// drains the count down to the stops still waiting, and the late stops of the callers whose counts
/// were drained are absorbed. It lives from the view root's start to the end of the run.
class LoadingAnimView : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.loading::LoadingAnimView";
    static constexpr double STOP_SECONDS = 0.2;
    static constexpr double AUTO_STOP_SECONDS = 0.7;
    static constexpr std::uint32_t VEIL_COLOUR = 0x333333;
    static constexpr double VEIL_ALPHA = 0.5;

    std::shared_ptr<common::QuorVFX> loadVFX;

    QUOR_FIELDS(LoadingAnimView, (common::QuorComponent), (loadVFX))

    /// Throws std::logic_error "error - this is a singleton" when the overlay exists already.
    LoadingAnimView();

    static void registerClass();
    /// The overlay, made on the first call; records the text (none: the "load_loading" string).
    static std::shared_ptr<LoadingAnimView> getLoadingAnimView(std::optional<std::string> text = std::nullopt);
    /// The overlay when it exists, else null.
    static std::shared_ptr<LoadingAnimView> existing();
    /// The uncaught-error drain, when the overlay exists.
    static void dealWithUncaughtError();
    /// Drops the one overlay and releases its touch block, for a new run of the interface.
    static void reset();

    void start(bool showVFX = true, bool greyQuad = false);
    void stop();
    void startAndAutoStop(bool showVFX = true);

    std::int32_t count() const { return _count; }
    std::int32_t stopsWaiting() const { return _stopsWaiting; }
    std::int32_t forcedStops() const { return _forcedStops; }
    bool greyed() const { return _greyed; }
    const std::string& text() const { return _text; }

    void markFields(common::FieldMarks& marks) const override;

protected:
    /// Refused: the overlay lives for the run. Logs "Do not disposed Loading animView".
    void onDispose() override;

private:
    void delayedStop(double seconds);
    void countDown();
    void release();
    void drain();
    void showVeil();
    void removeVeil();

    std::string _text;
    std::shared_ptr<display::Quad> _veil;
    bool _greyed = false;
    std::int32_t _count = 0;
    std::int32_t _stopsWaiting = 0;
    std::int32_t _forcedStops = 0;
};

} // namespace quor::solitaire
