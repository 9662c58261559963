/*
 * Keeps a record of paid cash-outs, each under a text key with the time of payment as its value.
 * key() builds the text, isPaid() looks it up and markPaid() writes it. The store is the lasting
 * record; a set in memory stands in for entries it could not take. The stored time serves only to
 * choose which entries to drop.
 */
#include "solitaire/commands/game/CashOutLedger.h"

#include "core/logging/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/runtime/Clock.h"
#include "solitaire/model/GameModel.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <fmt/core.h>

namespace quor::solitaire {

namespace {
constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ULL;
constexpr std::uint64_t FNV_PRIME = 1099511628211ULL;
constexpr char SEPARATOR = '|';

/// Paid this run while the device store could not be written.
std::set<std::string>& paidThisRun()
{
    static std::set<std::string> paid;
    return paid;
}

void hash(std::uint64_t& digest, const std::string& text)
{
    // Read as unsigned bytes, so a character above 127 gives the same digest whether or not the
    // platform's char is signed.
    for (const unsigned char byte : text) {
        digest = (digest ^ byte) * FNV_PRIME;
    }
    // Closes each text, so that "ab" then "c" gives other input than "a" then "bc".
    digest = (digest ^ static_cast<unsigned char>(SEPARATOR)) * FNV_PRIME;
}

/// Where each card lay at the deal; with the start time it tells apart games filed under one id.
std::string dealDigest(const GameModel& game)
{
    std::uint64_t digest = FNV_OFFSET;
    for (const auto& card : game.getCardModels()) {
        hash(digest, card->id);
        // The first move holds the card's place at the deal; a card without moves adds only its
        // id. Cards are hashed in list order, so that order must be stable for a game.
        if (!card->moves.empty()) {
            hash(digest, card->moves.front().pileId);
            hash(digest, std::to_string(card->moves.front().position));
        }
    }
    return fmt::format("{:016x}", digest);
}

void pruneOldest(io::KeyValueStore& store)
{
    auto keys = store.keys();
    // Returning here also keeps the unsigned subtraction below from wrapping.
    if (keys.size() <= CashOutLedger::MAX_ENTRIES) {
        return;
    }
    std::vector<std::pair<double, std::string>> byAge;
    byAge.reserve(keys.size());
    for (auto& key : keys) {
        // The key is moved only when the pair is built, after getNumber() has read it.
        byAge.emplace_back(store.getNumber(key), std::move(key));
    }
    std::stable_sort(byAge.begin(), byAge.end());
    // Sorted by time, the oldest come first: 515 entries give an excess of 3, and indexes 0 to 2
    // are erased.
    const auto excess = byAge.size() - CashOutLedger::MAX_ENTRIES;
    for (std::size_t index = 0; index < excess; ++index) {
        store.erase(byAge[index].second);
    }
}
} // namespace

std::string CashOutLedger::key(const GameModel& game, std::int32_t moveId)
{
    // Stored keys are compared as whole text, so changing a part, its order or the digest makes
    // earlier payments unrecognisable.
    return MatchModel::getMyUserId() + SEPARATOR + game.id() + SEPARATOR + game.gameBlob().startTime + SEPARATOR
        + dealDigest(game) + SEPARATOR + std::to_string(moveId);
}

bool CashOutLedger::isPaid(const std::string& key)
{
    if (paidThisRun().contains(key)) {
        return true;
    }
    const auto store = io::KeyValueStore::open(STORE_NAME);
    return store && store->has(key);
}

bool CashOutLedger::markPaid(const std::string& key)
{
    const auto store = io::KeyValueStore::open(STORE_NAME);
    if (!store || !store->set(key, static_cast<double>(Clock::wallMs()))) {
        core::Log::warn("CashOutLedger could not keep a paid cash-out on the device");
        paidThisRun().insert(key);
        return false;
    }
    pruneOldest(*store);
    return true;
}

} // namespace quor::solitaire
