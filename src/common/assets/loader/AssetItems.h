#pragma once

#include "common/assets/loader/AbstractAssetItem.h"

namespace quor::common {

/// A picture: content().bitmap().
class AssetItemBitmap : public AbstractAssetItem {
public:
    explicit AssetItemBitmap(std::shared_ptr<const AssetDef> assetDef);
};

/// A compressed GPU texture file: its bytes, which must begin with "ATF"; other bytes throw
/// std::invalid_argument("Invalid ATF data") and nothing is handed out.
class AssetItemAtf : public AbstractAssetItem {
public:
    explicit AssetItemAtf(std::shared_ptr<const AssetDef> assetDef);

protected:
    void onItemLoaded(const AssetLoadEvent& event) override;
};

/// An AMF3 file: its bytes.
class AssetItemAmf : public AbstractAssetItem {
public:
    explicit AssetItemAmf(std::shared_ptr<const AssetDef> assetDef);
};

/// A JSON file: its decoded value.
class AssetItemJson : public AbstractAssetItem {
public:
    explicit AssetItemJson(std::shared_ptr<const AssetDef> assetDef);
};

/// A data file: the parsed XML, or the bytes when the record names an AMF3 file.
class AssetItemXml : public AbstractAssetItem {
public:
    explicit AssetItemXml(std::shared_ptr<const AssetDef> assetDef);
    bool isAMF() const { return _isAmf; }

private:
    bool _isAmf;
};

/// A sound, fetched at low priority.
class AssetItemMp3 : public AbstractAssetItem {
public:
    explicit AssetItemMp3(std::shared_ptr<const AssetDef> assetDef);
};

/// A vector movie: content().movie(), from which callers make clips.
class AssetItemMovie : public AbstractAssetItem {
public:
    explicit AssetItemMovie(std::shared_ptr<const AssetDef> assetDef);
};

} // namespace quor::common
