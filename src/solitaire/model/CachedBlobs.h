#pragma once

#include "core/platform/CacheContent.h"

#include <memory>
#include <string_view>

namespace quor::solitaire {

class AchievementsBlob;
class CurrencyBlob;

/// A guest's wallet and progress as local storage keeps them ("currency.obj", "achievements.obj")
/// until they can be uploaded: each blob's JSON keys under the class name that the cache files
/// carry. register() makes both restorable; the application calls it at start.
class CachedBlobs {
public:
    static constexpr std::string_view ACHIEVEMENTS_BLOB = "quorvane.solitaire.model.submodels::AchievementsBlob";
    static constexpr std::string_view CURRENCY_BLOB = "quorvane.solitaire.model.submodels::CurrencyBlob";

    static void registerWithCache();

    static core::CacheContent of(std::shared_ptr<const CurrencyBlob> blob);
    static core::CacheContent of(std::shared_ptr<const AchievementsBlob> blob);
    /// Null when the content holds no blob of that kind.
    static std::shared_ptr<const CurrencyBlob> currency(const core::CacheContent& content);
    static std::shared_ptr<const AchievementsBlob> achievements(const core::CacheContent& content);
};

} // namespace quor::solitaire
