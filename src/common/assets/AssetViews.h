#pragma once

#include "common/assets/defs/IDefViews.h"

namespace quor::common {

/// What style records make through the asset manager and the font service. The asset manager
/// installs one when it is made.
class AssetViews : public IDefViews {
public:
    std::shared_ptr<display::DisplayObject> atlasImage(const std::string& atlasImageId) override;
    std::shared_ptr<display::DisplayObject> label(const std::string& labelId) override;
    std::shared_ptr<LabelDef> labelStyle(const std::string& labelId) override;
    std::shared_ptr<BitmapFont> font(const std::string& name, int size, bool numbersOnly) override;
};

} // namespace quor::common
