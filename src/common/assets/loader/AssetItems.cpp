/*
 * Fixes the load kind and priority for each sort of asset item and leaves requesting and delivery
 * to AbstractAssetItem. The kind chosen here decides how AssetDecoder treats the bytes. Only the
 * compressed texture item steps into delivery, to check the content before the base class stores
 * it.
 */
#include "common/assets/loader/AssetItems.h"

#include "common/assets/defs/AssetDef.h"

#include <stdexcept>
#include <string_view>

namespace quor::common {

namespace {
constexpr std::string_view kAtfSignature = "ATF";

bool namesAmf(const std::shared_ptr<const AssetDef>& assetDef)
{
    // A missing record counts as not AMF, so the XML item then asks for XML.
    return assetDef && assetDef->getIsAmf();
}
} // namespace

AssetItemBitmap::AssetItemBitmap(std::shared_ptr<const AssetDef> assetDef)
    : AbstractAssetItem(std::move(assetDef), io::LoadKind::Image, io::LoadPriority::Normal)
{
}

AssetItemAtf::AssetItemAtf(std::shared_ptr<const AssetDef> assetDef)
    : AbstractAssetItem(std::move(assetDef), io::LoadKind::CompressedTexture, io::LoadPriority::Normal)
{
}

void AssetItemAtf::onItemLoaded(const AssetLoadEvent& event)
{
    const auto bytes = event.content.bytes();
    // The size is tested before comparing, so a two-byte file fails without a read past its end.
    const bool signed_ = bytes && bytes->size() >= kAtfSignature.size()
        && std::equal(kAtfSignature.begin(), kAtfSignature.end(), bytes->begin());
    if (!signed_) {
        throw std::invalid_argument("Invalid ATF data");
    }
    AbstractAssetItem::onItemLoaded(event);
}

AssetItemAmf::AssetItemAmf(std::shared_ptr<const AssetDef> assetDef)
    : AbstractAssetItem(std::move(assetDef), io::LoadKind::Amf, io::LoadPriority::Normal)
{
}

AssetItemJson::AssetItemJson(std::shared_ptr<const AssetDef> assetDef)
    : AbstractAssetItem(std::move(assetDef), io::LoadKind::Json, io::LoadPriority::Normal)
{
}

// The pointer is copied, not moved, because namesAmf reads it again for the kind and for _isAmf.
AssetItemXml::AssetItemXml(std::shared_ptr<const AssetDef> assetDef)
    : AbstractAssetItem(assetDef, namesAmf(assetDef) ? io::LoadKind::Amf : io::LoadKind::Xml, io::LoadPriority::Normal),
      _isAmf(namesAmf(assetDef))
{
}

AssetItemMp3::AssetItemMp3(std::shared_ptr<const AssetDef> assetDef)
    : AbstractAssetItem(std::move(assetDef), io::LoadKind::Sound, io::LoadPriority::Low)
{
}

AssetItemMovie::AssetItemMovie(std::shared_ptr<const AssetDef> assetDef)
    : AbstractAssetItem(std::move(assetDef), io::LoadKind::Movie, io::LoadPriority::Normal)
{
}

} // namespace quor::common
