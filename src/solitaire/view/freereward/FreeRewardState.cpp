/*
 * Gives the free-reward timers their helpers: the state of the run, the reading and writing of
 * firing texts, the clock, the reminder code blocks and the records of the cache file. On the way
 * out freeRewardContent() wraps the statuses in a FreeRewardRecord, whose toValue() turns them
 * into plain fields. On the way in, the functions registered by registerFreeRewardRecords()
 * rebuild the record and freeRewardStatuses() unwraps it. The registration therefore has to come
 * before a cache file is read.
 */
#include "solitaire/view/freereward/FreeRewardState.h"

#include "core/platform/CacheRecords.h"
#include "core/service/QuorvaneServiceLocator.h"
#include "core/utils/DeviceUtil.h"
#include "engine/runtime/Clock.h"
#include "engine/serial/Value.h"
#include "solitaire/view/notification/XLocalNotification.h"

#include <fmt/core.h>

#include <charconv>
#include <limits>

namespace quor::solitaire {

namespace {

constexpr int kHexBase = 16;
// Works as a mask only while kReminderCount is a power of two; with 4 it is 3, the two low bits.
constexpr std::int64_t kBlockMask = CoinOfTheDayForFree::kReminderCount - 1;
constexpr const char* kStatusesField = "coinsNotifications";

/// The text after the first mark, up to the next ";"; none when the mark does not occur.
std::optional<std::string> field(const std::string& data, const std::string& mark)
{
    // In "id=a;ix=2;code=7;" the mark "ix=" is found at 5, so the text starts at 8, ends before
    // the semicolon at 9 and is "2". Without a closing semicolon it runs to the end of the data.
    const auto start = data.find(mark);
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const auto from = start + mark.size();
    const auto end = data.find(';', from);
    return data.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

std::optional<std::int32_t> integerField(const std::string& data, const std::string& mark)
{
    const auto text = field(data, mark);
    if (!text) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const auto* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    // The whole text has to be a number: "2x" stops early, while an empty text or a value beyond
    // 32 bits reports an error, and each of them gives none.
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

serial::Value statusValue(const NotificationStatus& status)
{
    auto value = serial::Value::object(CoinOfTheDayForFree::STATUS_ALIAS);
    auto& object = value.asObject();
    object.set("status", status.status);
    object.set("date", status.date);
    object.set("id", status.id);
    object.set("code", status.code);
    return value;
}

// Each field is taken only when its type fits and otherwise keeps its default. A value that is not
// an object gives a default status, which still takes its place in the list and so keeps the later
// timers at their index.
NotificationStatus statusOf(const serial::Value& value)
{
    NotificationStatus status;
    if (!value.isObject()) {
        return status;
    }
    if (const auto stored = value.get("status"); stored.isNumber()) {
        status.status = stored.toInt32();
    }
    if (const auto stored = value.get("date"); stored.isNumber()) {
        status.date = stored.toNumber();
    }
    if (const auto stored = value.get("id"); stored.isString()) {
        status.id = stored.asString();
    }
    if (const auto stored = value.get("code"); stored.isNumber()) {
        status.code = stored.toInt32();
    }
    return status;
}

// Carries the statuses through the cache as one object with a single array field; the position in
// the array is the timer's index.
class FreeRewardRecord final : public core::CacheRecord {
public:
    explicit FreeRewardRecord(std::vector<NotificationStatus> statuses) : _statuses(std::move(statuses)) { }

    std::string qualifiedClassName() const override { return CoinOfTheDayForFree::CLASS_ALIAS; }

    serial::Value toValue() const override
    {
        serial::Array items;
        for (const auto& status : _statuses) {
            items.push_back(statusValue(status));
        }
        auto value = serial::Value::object(CoinOfTheDayForFree::CLASS_ALIAS);
        value.asObject().set(kStatusesField, serial::Value::array(std::move(items)));
        return value;
    }

    const std::vector<NotificationStatus>& statuses() const { return _statuses; }

    static std::shared_ptr<const core::CacheRecord> restore(const serial::Value& content)
    {
        if (!content.isObject()) {
            return nullptr;
        }
        const auto stored = content.get(kStatusesField);
        std::vector<NotificationStatus> statuses;
        if (stored.isArray()) {
            for (const auto& item : stored.asArray()) {
                // Surplus entries are dropped. A short list, or none when the field is no array,
                // stays as it is here and is padded later by restored().
                if (statuses.size() == CoinOfTheDayForFree::kNbrFreeProducts) {
                    break;
                }
                statuses.push_back(statusOf(item));
            }
        }
        return std::make_shared<FreeRewardRecord>(std::move(statuses));
    }

private:
    std::vector<NotificationStatus> _statuses;
};

/// A status on its own is restorable too, as the file names its class.
class StatusRecord final : public core::CacheRecord {
public:
    explicit StatusRecord(NotificationStatus status) : _status(std::move(status)) { }
    std::string qualifiedClassName() const override { return CoinOfTheDayForFree::STATUS_ALIAS; }
    serial::Value toValue() const override { return statusValue(_status); }

private:
    NotificationStatus _status;
};

} // namespace

FreeRewardState& freeRewardState()
{
    static FreeRewardState state;
    return state;
}

FreeRewardFiring readFiring(const std::string& data)
{
    FreeRewardFiring firing;
    firing.id = field(data, "id=").value_or("");
    // -1 is no timer's index, so a missing index can be told from timer 0.
    firing.ix = integerField(data, "ix=").value_or(-1);
    firing.code = integerField(data, "code=").value_or(0);
    return firing;
}

std::string shortFiringText(const NotificationStatus& status, int ix)
{
    // Writes the form that readFiring() takes apart: id "a", index 2 and code 7 give
    // "id=a;ix=2;code=7;".
    return fmt::format("id={};ix={};code={};", status.id, ix, status.code);
}

double freeRewardNowMs()
{
    auto& dateNow = freeRewardState().dateNow;
    // onActivate() has to set the base: dateNow refers to the shared state and is read right
    // afterwards without another test.
    if (!dateNow) {
        CoinOfTheDayForFree::onActivate();
    }
    return *dateNow + Clock::nowMs();
}

std::int32_t reminderBase(std::int32_t givenCode)
{
    // Rounds up to a multiple of the block size: with blocks of four, 5 becomes (5 + 3) & ~3 = 8,
    // while 8 stays 8. The sum is done in 64 bits so that codes near the 32-bit maximum do not
    // overflow.
    const std::int64_t base = (std::int64_t{givenCode} + kBlockMask) & ~kBlockMask;
    // Near the top of the range the block would wrap into negative codes: take the one below.
    const std::int64_t lastStart = std::numeric_limits<std::int32_t>::max() - kBlockMask;
    // With blocks of four, 2147483645 rounds up to 2147483648, which is past lastStart,
    // 2147483644. The result is then 2147483644, whose four codes end exactly at the 32-bit
    // maximum.
    return static_cast<std::int32_t>(base > lastStart ? (lastStart & ~kBlockMask) : base);
}

std::string hexText(std::uint32_t value)
{
    // Two digits for each byte hold the largest value. Leading zeros are not written, so 255 gives
    // "ff".
    std::array<char, sizeof(std::uint32_t) * 2> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value, kHexBase);
    return error == std::errc{} ? std::string(digits.data(), end) : std::string("0");
}

bool savesToPreferences()
{
    // save() asks this on each call; restore() does not, but looks for a preference copy first.
    return !core::DeviceUtil::isMobile() || !core::QuorvaneServiceLocator::quorvaneNotification();
}

void showFreeRewardBanner(const std::string& text)
{
    XLocalNotification::createXLocalNotification(text);
}

void registerFreeRewardRecords()
{
    core::CacheRecords::add(CoinOfTheDayForFree::CLASS_ALIAS, &FreeRewardRecord::restore);
    core::CacheRecords::add(CoinOfTheDayForFree::STATUS_ALIAS,
        [](const serial::Value& content) -> std::shared_ptr<const core::CacheRecord> {
            return content.isObject() ? std::make_shared<StatusRecord>(statusOf(content)) : nullptr;
        });
}

core::CacheContent freeRewardContent(std::vector<NotificationStatus> statuses)
{
    return core::CacheContent::record(std::make_shared<FreeRewardRecord>(std::move(statuses)));
}

std::optional<std::vector<NotificationStatus>> freeRewardStatuses(const core::CacheContent& content)
{
    // The cast gives null for an absent record as well as for one of another class, such as
    // StatusRecord, and both end as none.
    const auto record = std::dynamic_pointer_cast<const FreeRewardRecord>(content.record());
    if (!record) {
        return std::nullopt;
    }
    return record->statuses();
}

} // namespace quor::solitaire
