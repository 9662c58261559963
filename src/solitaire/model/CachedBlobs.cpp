/*
 * Puts wallet and progress blobs into cache contents and gets them out again through one record
 * template, so both kinds follow the same path. Writing wraps a shared blob in a record that
 * yields its class name and value; reading back goes through the factory registered under that
 * same name, which rebuilds the blob and wraps it again. The typed getters then recover the blob
 * by the record's type.
 */
#include "solitaire/model/CachedBlobs.h"

#include "core/logging/Log.h"
#include "core/platform/CacheRecords.h"
#include "solitaire/model/AchievementsBlob.h"
#include "solitaire/model/CurrencyBlob.h"

#include <exception>

namespace quor::solitaire {

namespace {

template <class Blob> class BlobRecord final : public core::CacheRecord {
public:
    // Only a view of the name is kept, so it must outlive the record; the class constants passed
    // here last for the whole run.
    BlobRecord(std::string_view name, std::shared_ptr<const Blob> blob) : _name(name), _blob(std::move(blob)) { }

    std::string qualifiedClassName() const override { return std::string(_name); }
    serial::Value toValue() const override { return _blob->toValue(); }
    const std::shared_ptr<const Blob>& blob() const { return _blob; }

private:
    std::string_view _name;
    std::shared_ptr<const Blob> _blob;
};

template <class Blob> core::CacheRecords::Factory factoryOf(std::string_view name)
{
    // The name is captured as a view too, under the same lifetime rule.
    return [name](const serial::Value& content) -> std::shared_ptr<const core::CacheRecord> {
        try {
            return std::make_shared<BlobRecord<Blob>>(name, core::ModelParser::make<Blob>(content));
        } catch (const std::exception& error) {
            // A stored blob that no longer reads is no blob: the guest's server copy stands.
            core::Log::warn("A stored ", name, " does not read: ", error.what());
            return nullptr;
        }
    };
}

template <class Blob> std::shared_ptr<const Blob> blobOf(const core::CacheContent& content)
{
    // The cast tells the kinds apart: asking for currency in a content that holds achievements
    // gives null, as does a content without a record.
    const auto record = std::dynamic_pointer_cast<const BlobRecord<Blob>>(content.record());
    return record ? record->blob() : nullptr;
}

} // namespace

void CachedBlobs::registerWithCache()
{
    core::CacheRecords::add(std::string(ACHIEVEMENTS_BLOB), factoryOf<AchievementsBlob>(ACHIEVEMENTS_BLOB));
    core::CacheRecords::add(std::string(CURRENCY_BLOB), factoryOf<CurrencyBlob>(CURRENCY_BLOB));
}

core::CacheContent CachedBlobs::of(std::shared_ptr<const CurrencyBlob> blob)
{
    return core::CacheContent::record(std::make_shared<BlobRecord<CurrencyBlob>>(CURRENCY_BLOB, std::move(blob)));
}

core::CacheContent CachedBlobs::of(std::shared_ptr<const AchievementsBlob> blob)
{
    return core::CacheContent::record(
        std::make_shared<BlobRecord<AchievementsBlob>>(ACHIEVEMENTS_BLOB, std::move(blob)));
}

std::shared_ptr<const CurrencyBlob> CachedBlobs::currency(const core::CacheContent& content)
{
    return blobOf<CurrencyBlob>(content);
}

std::shared_ptr<const AchievementsBlob> CachedBlobs::achievements(const core::CacheContent& content)
{
    return blobOf<AchievementsBlob>(content);
}

} // namespace quor::solitaire
