#pragma once

#include "core/model/ModelParser.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace quor::solitaire {

/// The wallet as the server keeps it: coins and the counts of the five gems (1 to 4 the suits,
/// 5 lives), with the server revision of the copy it stands for (not serialised).
/// While the process-wide switch doVisualUpdates is on, every change to any wallet record reports
/// to the bank counters' hooks before it is stored; copies and received gem maps report nothing.
class CurrencyBlob : public core::ModelParser {
public:
    static constexpr int GEM_DIAMONDS = 1;
    static constexpr int GEM_CLUBS = 2;
    static constexpr int GEM_HEARTS = 3;
    static constexpr int GEM_SPADES = 4;
    static constexpr int GEM_LIVES = 5;
    static constexpr int GEM_KINDS = 5;

    using CoinsChanged = std::function<void(std::int32_t oldCount, std::int32_t change)>;
    using GemChanged = std::function<void(int gemId, std::int32_t oldCount, std::int32_t change)>;

    QUOR_FIELDS(CurrencyBlob, (), ())
    static void describeFields(serial::FieldTableBuilder<CurrencyBlob>& fields);

    /// A new wallet: no coins, 1, 1, 2 and 1 suit gems and 50 lives.
    CurrencyBlob();
    /// Filled from an object or its JSON text; gem ids 1 to gemCount that it lacks hold 0.
    /// Throws as parse does.
    static std::shared_ptr<CurrencyBlob> create(const serial::Value& data, int gemCount = GEM_KINDS);

    /// Checks the whole record first: a `coins` or gem count that is not a plain value, or
    /// `gems` that is not an object, throws serial::FieldError and changes nothing.
    void parse(const serial::Value& data) override;
    static std::optional<std::string> check(const serial::Value& data);

    std::int32_t coins() const { return _coins; }
    void setCoins(std::int32_t value);
    void addCoins(std::int32_t amount);

    const std::map<int, std::int32_t>& getGems() const { return _gems; }
    /// 0 for a gem the record does not hold.
    std::int32_t getGem(int gemId) const;
    std::int32_t getGemByKey(const std::string& key) const;
    bool hasGem(int gemId) const { return _gems.contains(gemId); }
    void addGem(int gemId, std::int32_t count);
    void addGemByKey(const std::string& key, std::int32_t count);
    void setGem(int gemId, std::int32_t value);

    /// Coins, gems 1 to 5 and the revision, without reporting.
    void copyTo(CurrencyBlob& other) const;
    /// The same coins and gems 1 to 5; the revision aside.
    bool sameAmounts(const CurrencyBlob& other) const;
    /// Adds what changed here since lastPushed onto received, in 32-bit arithmetic; reports as
    /// any change does. A gem the received copy lacks keeps its count here.
    void mergeBlobBeforePush(const CurrencyBlob& lastPushed, const CurrencyBlob& received);

    void setRevisionBlobId(std::int32_t revision) { _revision = revision; }
    std::int32_t getRevisionBlobId() const { return _revision; }

    static void setOnChangeCB(CoinsChanged coinsCB, GemChanged gemCB);
    /// Process-wide; on at start.
    static bool& doVisualUpdates();

private:
    serial::Value coinsValue() const { return _coins; }
    void setCoinsValue(serial::Value value) { setCoins(value.toInt32()); }
    serial::Value gemsValue() const;
    void setGemsValue(serial::Value value);

    std::int32_t _coins = 0;
    std::map<int, std::int32_t> _gems;
    std::int32_t _revision = 0;
};

} // namespace quor::solitaire
