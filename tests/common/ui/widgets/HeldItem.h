#pragma once

#include "common/assets/defs/AssetDef.h"
#include "common/assets/loader/AbstractAssetItem.h"

#include <memory>
#include <string>

namespace quor::common::testing {

/// A file item that fetches nothing: the test hands it its content, before or after the widget
/// asks for it.
class HeldItem : public AbstractAssetItem {
public:
    explicit HeldItem(std::shared_ptr<const AssetDef> record)
        : AbstractAssetItem(std::move(record), io::LoadKind::Image, io::LoadPriority::Normal)
    {
    }

    void deliver(const core::CacheContent& content) { onItemLoaded(AssetLoadEvent{content, {}}); }

protected:
    void onCreate() override { }
};

inline std::shared_ptr<HeldItem> heldItem(
    const std::string& assetId, bool hd = false, double width = 0, double height = 0)
{
    auto record = std::make_shared<AssetDef>(assetId);
    record->hd = hd;
    record->width = width;
    record->height = height;
    return create<HeldItem>(record);
}

} // namespace quor::common::testing
