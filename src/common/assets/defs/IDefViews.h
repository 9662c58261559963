#pragma once

#include <memory>
#include <string>

namespace quor {
class BitmapFont;
}

namespace quor::display {
class DisplayObject;
}

namespace quor::common {

class LabelDef;

/// What style records ask of the asset manager and the font service to make their widgets. The
/// asset manager installs itself at start-up; until then records make nothing.
class IDefViews {
public:
    virtual ~IDefViews() = default;

    /// A new atlas picture widget for "atlas-region", or null; the caller owns it.
    virtual std::shared_ptr<display::DisplayObject> atlasImage(const std::string& atlasImageId) = 0;
    /// A new label widget in the configured label style; the caller owns it.
    virtual std::shared_ptr<display::DisplayObject> label(const std::string& labelId) = 0;
    /// The configured label style (a default one for an id that is not configured).
    virtual std::shared_ptr<LabelDef> labelStyle(const std::string& labelId) = 0;
    virtual std::shared_ptr<BitmapFont> font(const std::string& name, int size, bool numbersOnly) = 0;

    static std::shared_ptr<IDefViews> installed();
    static void install(std::shared_ptr<IDefViews> views);
};

} // namespace quor::common
