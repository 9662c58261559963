#pragma once

#include "engine/display/Image.h"
#include "engine/display/RootTexture.h"
#include "engine/display/TouchEvent.h"
#include "engine/runtime/Signal.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

class Movie;

/// A vector movie on the stage: an image whose texture shows the movie's current frame, drawn on
/// the CPU when the frame changes and sent to the GPU at the next render. Frames are counted from
/// 1 here, as movie clips count them. It plays by the 2D engine's advance event (the engine alive
/// when it is made), or by advanceTime() from its owner; it takes taps.
/// The clip owns the visibility of its movie's shapes: give each clip a movie of its own.
class MovieClip : public display::Image {
public:
    /// pixelScale is pixels per point of the texture; the clip measures the movie's size in points.
    explicit MovieClip(std::shared_ptr<Movie> movie, double pixelScale = 1);

    /// After each advance of time, playing or not, once the current frame was set.
    Signal<> onEnterFrame;
    /// When a clip that does not loop reaches its last frame.
    Signal<> onComplete;
    /// A touch that began on the clip ended over it. A listener may stop the event's propagation.
    Signal<display::TouchEvent&> onTap;

    int totalFrames() const;
    /// 1 .. totalFrames().
    int currentFrame() const { return _frame + 1; }
    bool isPlaying() const { return _playing; }
    void play();
    void stop();
    /// Frames outside 1 .. totalFrames() are clamped.
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    /// Whether playing runs from the last frame back to the first; on by default.
    bool loop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }

    void advanceTime(double seconds);

    const std::vector<std::string>& shapeNames() const;
    /// Shows or hides the movie's shapes of that name; false when there is none.
    bool setShapeVisible(std::string_view name, bool visible);
    bool shapeVisible(std::string_view name) const;
    const std::shared_ptr<Movie>& movie() const { return _movie; }

    /// The bitmap the current frame is drawn into (also the texture's kept pixels).
    const std::shared_ptr<display::Bitmap>& frameBitmap() const { return _bitmap; }

    void render(display::Painter& painter) override;

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void setFrame(int index);
    void redrawFrame();
    void handleTouch(display::Event& event);

    std::shared_ptr<Movie> _movie;
    std::shared_ptr<display::Bitmap> _bitmap;
    std::shared_ptr<display::RootTexture> _rootTexture;
    int _frame = 0;
    double _pending = 0;
    bool _playing = true;
    bool _loop = true;
    bool _uploadDue = false;
};

} // namespace quor
