#pragma once

#include "common/assets/loader/AssetEmbeds.h"

#include <memory>
#include <string>
#include <string_view>

namespace quor::display {
class Bitmap;
}

namespace quor::common {

/// The two pictures that exist before any configuration has arrived, the start-up splash and the
/// missing-image picture, drawn for one display scale: this class holds those of scale 1, its
/// subclasses those of 1.5 and 2. Every make() decodes a new bitmap that nobody else holds. The
/// application picks one set by the device's scale and hands it to the asset manager.
class AssetEmbeds : public IEmbeddedAssets {
public:
    static constexpr std::string_view IMAGES_FILE_NOT_FOUND_PNG = "IMAGES_FILE_NOT_FOUND_PNG";
    static constexpr std::string_view IMAGES_SPLASH3_PNG = "IMAGES_SPLASH3_PNG";
    /// Android phones take the largest set whatever their screen.
    static constexpr double ANDROID_SCALE = 2;
    static constexpr double SCALE_2X = 2;
    static constexpr double SCALE_15X = 1.5;
    /// The side of the blank missing-image bitmap outside a debugger runtime.
    static constexpr int BLANK_SIDE = 2;

    bool has(const std::string& embedName) const override;
    core::CacheContent make(const std::string& embedName) const override;
    /// A new bitmap of the picture, or null when the set has no such member.
    std::shared_ptr<display::Bitmap> bitmap(std::string_view embedName) const;
    /// The display scale the set's pictures were drawn at.
    virtual double scale() const { return 1; }

    /// The scale that selects the set: 2 on Android, else the interface scale.
    static double deviceScale();
    /// 2 or more: the 2x set; 1.5 or more: the 1.5x set; else the 1x set.
    static std::shared_ptr<AssetEmbeds> forScale(double scale);
    static std::shared_ptr<AssetEmbeds> forDevice() { return forScale(deviceScale()); }

    /// What the asset manager shows for a picture that cannot be had: a blank 2 by 2 bitmap, or in
    /// a debugger runtime the set's missing-image picture, so that the hole shows.
    core::CacheContent fileNotFoundImage() const;
};

class AssetEmbeds_15x : public AssetEmbeds {
public:
    double scale() const override { return SCALE_15X; }
};

class AssetEmbeds_2x : public AssetEmbeds {
public:
    double scale() const override { return SCALE_2X; }
};

} // namespace quor::common
