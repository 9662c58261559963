#pragma once

#include "core/platform/CacheContent.h"
#include "solitaire/view/freereward/CoinOfTheDayForFree.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quor::solitaire {

/// What the free-reward timers keep for one run only: which products wait, which firings were
/// handled, the wall-clock base, and firings that came before the timers were read back.
struct FreeRewardState {
    struct EarlyFiring {
        std::string data;
        bool fromDisplay = false;
    };

    std::shared_ptr<CoinOfTheDayForFree> instance;
    CoinOfTheDayForFree::ViewHooks hooks;
    std::array<bool, CoinOfTheDayForFree::kNbrFreeProducts> isFree{};
    std::set<std::string> handled;
    std::optional<double> dateNow;
    std::vector<EarlyFiring> early;
};

FreeRewardState& freeRewardState();

/// The fields of a firing text; ix -1 and code 0 when they are missing or not numbers.
struct FreeRewardFiring {
    std::string id;
    int ix = -1;
    std::int32_t code = 0;
};
FreeRewardFiring readFiring(const std::string& data);
std::string shortFiringText(const NotificationStatus& status, int ix);

/// Epoch milliseconds by the run's clock from the wall-clock base (taken now when unset).
double freeRewardNowMs();
/// The first code of a block of four at or above the code the notification service gave.
std::int32_t reminderBase(std::int32_t givenCode);
std::string hexText(std::uint32_t value);
/// The timers live in the preferences off phones or without a notification service.
bool savesToPreferences();
void showFreeRewardBanner(const std::string& text);
/// Makes the cache file's two classes restorable.
void registerFreeRewardRecords();

/// The timers as the cache file keeps them.
core::CacheContent freeRewardContent(std::vector<NotificationStatus> statuses);
/// None when the content is not such a record.
std::optional<std::vector<NotificationStatus>> freeRewardStatuses(const core::CacheContent& content);

} // namespace quor::solitaire
