#pragma once

#include "engine/display/Geometry.h"
#include "engine/display/Sprite.h"

#include <memory>
#include <optional>
#include <string>

namespace quor::display {
class Texture;
} // namespace quor::display

namespace quor::common {

/// A widget whose picture arrives after it is made. It is usable at once: its size is in logical
/// points (whole ones), known as soon as the record or the region tells it, and its width and
/// height are that size, not the bounds of its children. When the texture arrives it shows it as
/// its bottom-most child (a nine-slice image when it has a grid) and has a control parent lay out
/// again. Before that, and for a texture that never comes, it draws nothing.
class AbstractViewableAsset : public display::Sprite {
public:
    /// The shown picture, or null until a texture arrived.
    virtual std::shared_ptr<display::DisplayObject> getImage() const { return _image; }
    /// The record's id. Kinds that have a record answer it; the base logs an error.
    virtual std::string id() const;
    virtual bool hasScale9() const { return false; }
    /// The nine-slice grid in pixels of the loaded texture.
    virtual std::optional<display::Rectangle> getScale9() const { return std::nullopt; }

    /// Both sides are rounded to whole points.
    virtual void setSize(double width, double height);
    double width() const override { return _width; }
    double height() const override { return _height; }
    void setWidth(double width) override { setSize(width, _height); }
    void setHeight(double height) override { setSize(_width, height); }

    /// Texture pixels times this are logical points: 0.5 for pictures of the "@2x" set.
    double assetScale() const { return _assetScale; }

protected:
    void onCreate() override;
    void onDispose() override;

    /// Shows the texture, or the placeholder picture (with a warning) when there is none.
    virtual void processTexture(std::shared_ptr<display::Texture> texture);
    /// Takes down a loading indicator; no widget makes one.
    virtual void removeLoader() { }
    /// An id for diagnostics.
    virtual std::string getId() const;
    /// The first arrival on the stage, where a loading indicator would be made.
    virtual void addedToStageHandler() { }
    virtual void removedFromStageHandler() { }

    void setAssetScale(double scale) { _assetScale = scale; }
    /// Gives the shown picture the widget's size where it is set.
    void applySize();
    /// Takes the shown picture down and disposes it.
    void removeImage();

private:
    std::shared_ptr<display::DisplayObject> makeImage(std::shared_ptr<display::Texture> texture) const;
    std::optional<display::Rectangle> readScale9() const;
    void invalidateParent();

    std::shared_ptr<display::DisplayObject> _image;
    std::shared_ptr<display::Texture> _placeholder;
    double _assetScale = 1;
    double _width = 0;
    double _height = 0;
    bool _arrived = false;
};

} // namespace quor::common
