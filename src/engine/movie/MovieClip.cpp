/*
 * Plays a Movie as an image on the stage. Time or a goto call picks a frame in setFrame(),
 * redrawFrame() draws it into the texture's own bitmap and marks an upload as due, and the next
 * render() sends it to the GPU. Several changes between two renders thus cost one upload. Frames
 * count from 0 inside and from 1 in the public calls.
 */
#include "engine/movie/MovieClip.h"

#include "engine/display/Engine2D.h"
#include "engine/display/Painter.h"
#include "engine/display/Redraw.h"
#include "engine/movie/Movie.h"

#include <algorithm>
#include <cmath>

namespace quor {

namespace {
// A scale that is zero, negative or not finite counts as 1. The result is at least 1 pixel, even
// where 100 points at 0.001 round to 0.
int pixels(int points, double pixelScale)
{
    const double scaled = std::isfinite(pixelScale) && pixelScale > 0 ? points * pixelScale : points;
    return std::clamp(static_cast<int>(std::lround(scaled)), 1, display::Bitmap::MaxSide);
}

std::shared_ptr<display::Bitmap> frameBitmapOf(const Movie& movie, double pixelScale)
{
    return std::make_shared<display::Bitmap>(pixels(movie.width(), pixelScale), pixels(movie.height(), pixelScale));
}

std::shared_ptr<display::RootTexture> textureOf(std::shared_ptr<display::Bitmap> bitmap, const Movie& movie)
{
    display::RootTexture::Options options;
    options.flags
        = display::TextureFlag::KeepBitmap | display::TextureFlag::Reupload | display::TextureFlag::UploadLater;
    // Taken from the real bitmap, since rounding and clamping can change the scale asked for: 33
    // points at 1.5 make 50 pixels, a scale of about 1.515.
    options.scale = double(bitmap->width()) / movie.width();
    return display::RootTexture::fromBitmap(std::move(bitmap), options);
}
} // namespace

// movie must not be null. The base image is built first and reads *movie before the pointer is
// moved into _movie.
MovieClip::MovieClip(std::shared_ptr<Movie> movie, double pixelScale)
    : display::Image(textureOf(frameBitmapOf(*movie, pixelScale), *movie)), _movie(std::move(movie))
{
    _rootTexture = std::static_pointer_cast<display::RootTexture>(texture());
    _bitmap = _rootTexture->bitmap();
}

void MovieClip::onCreate()
{
    display::Image::onCreate();
    // Called directly because setFrame(0) would return early: _frame is already 0 and nothing has
    // been drawn yet.
    redrawFrame();
    if (auto engine = display::Engine2D::current()) {
        engine->onAdvance.add(*this, bind([this](double seconds) { advanceTime(seconds); }));
    }
    addEventListener(display::Event::Touch, *this, bind([this](display::Event& event) { handleTouch(event); }));
}

void MovieClip::onDispose()
{
    onEnterFrame.removeAll();
    onComplete.removeAll();
    onTap.removeAll();
    display::Image::onDispose();
}

int MovieClip::totalFrames() const
{
    return _movie->frameCount();
}

void MovieClip::play()
{
    _playing = true;
}

void MovieClip::stop()
{
    // Drops the part of a frame already played, so a later play() gives the current frame its full
    // time.
    _playing = false;
    _pending = 0;
}

void MovieClip::gotoAndStop(int frame)
{
    stop();
    setFrame(frame - 1);
}

void MovieClip::gotoAndPlay(int frame)
{
    setFrame(frame - 1);
    _pending = 0;
    _playing = true;
}

void MovieClip::advanceTime(double seconds)
{
    if (isDisposed()) {
        return;
    }
    if (_playing && std::isfinite(seconds) && seconds > 0) {
        // Time too short for a whole frame is carried over: at 30 frames a second, 0.05 s adds
        // 1.5, which moves one frame and keeps 0.5.
        _pending += seconds * _movie->frameRate();
        const double whole = std::floor(_pending);
        _pending -= whole;
        const int last = totalFrames() - 1;
        // Long frames may skip many movie frames; the count is bounded by one loop of the movie.
        const double target = _frame + whole;
        if (target <= last) {
            setFrame(static_cast<int>(target));
        } else if (_loop) {
            // In a movie of 60 frames, index 58 plus 5 gives 63, which wraps to 3.
            setFrame(static_cast<int>(std::fmod(target, double(last + 1))));
        } else {
            // Reached when time runs past the last frame, not on arriving there, so that frame
            // gets its full time. stop() precedes the dispatch so that a listener can start the
            // clip again.
            setFrame(last);
            stop();
            onComplete.dispatch();
        }
    }
    onEnterFrame.dispatch();
}

const std::vector<std::string>& MovieClip::shapeNames() const
{
    return _movie->layerNames();
}

bool MovieClip::setShapeVisible(std::string_view name, bool visible)
{
    // hasLayer() is needed because layerVisible() is also false for an unknown name; hiding one
    // would otherwise report success.
    if (_movie->layerVisible(name) == visible && _movie->hasLayer(name)) {
        return true;
    }
    if (!_movie->setLayerVisible(name, visible)) {
        return false;
    }
    redrawFrame();
    return true;
}

bool MovieClip::shapeVisible(std::string_view name) const
{
    return _movie->layerVisible(name);
}

void MovieClip::render(display::Painter& painter)
{
    if (_uploadDue) {
        // The upload binds a texture behind the painter's back: send what it holds first.
        painter.flush();
        _rootTexture->upload();
        painter.resetState();
        _uploadDue = false;
    }
    display::Image::render(painter);
}

void MovieClip::setFrame(int index)
{
    index = std::clamp(index, 0, std::max(totalFrames() - 1, 0));
    if (index == _frame) {
        return;
    }
    _frame = index;
    redrawFrame();
}

void MovieClip::redrawFrame()
{
    _movie->render(_frame, *_bitmap);
    _uploadDue = true;
    display::Redraw::request();
}

void MovieClip::handleTouch(display::Event& event)
{
    auto* touches = event.as<display::TouchEvent>();
    if (!touches) {
        return;
    }
    const auto* ended = touches->getTouch(*this, display::TouchPhase::Ended);
    // A touch that slid off the clip before it was lifted is not a tap.
    if (!ended || !hitTest(ended->location(*this))) {
        return;
    }
    onTap.dispatch(*touches);
}

} // namespace quor
