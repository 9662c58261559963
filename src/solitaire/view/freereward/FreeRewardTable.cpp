/*
 * Turns a fixed list of text keys and constant names into the free-reward rows. freeRewardTable()
 * builds them on first use, resolving the waits through freeRewardConstant(), and then hands out
 * the same vector until forgetFreeRewardTable() drops it. A constant that changes in between has
 * no effect on the rows.
 */
#include "solitaire/view/freereward/FreeRewardTable.h"

#include "common/assets/AssetManager.h"
#include "engine/serial/Value.h"

#include <optional>

namespace quor::solitaire {

namespace {

struct RowSource {
    const char* type;
    const char* localNotif;
    const char* store;
    const char* waitFirst;
    const char* wait;
    const char* random;
    const char* ticker;
    const char* title;
    const char* body;
};

// The position of a row is its timer's index, so the order matters. "coins" names no random
// constant, which gives 0, and "gift" has an empty ticker, so its hasReminders() is false.
constexpr RowSource kRows[] = {
    {"coins", "freecoins_body", "coins", "free_coins_first_interval_seconds", "free_coins_interval_seconds", nullptr,
        "freecoins_ticker", "freecoins_title", "freecoins_body"},
    {"lifegems", "freegems_body", "gems", "free_gems_first_interval_seconds", "free_gems_interval_seconds",
        "free_gems_random_seconds", "freegems_ticker", "freegems_title", "freegems_body"},
    {"gift", "", "", "gift_writerate", "gift_writerate", "gift_writerandom", "", "", ""},
    {"game", "game_waiting2", "freegame", "free_game_first_intervals_seconds", "free_game_internal_seconds",
        "free_game_random_seconds", "game_waiting2", "nudge_2", "game_waiting2"},
};

std::int32_t constantOrZero(const char* id)
{
    return id ? freeRewardConstant(id) : 0;
}

std::vector<FreeRewardRow> build()
{
    std::vector<FreeRewardRow> rows;
    for (const auto& source : kRows) {
        rows.push_back({source.type, source.localNotif, source.store, constantOrZero(source.waitFirst),
            constantOrZero(source.wait), constantOrZero(source.random), source.ticker, source.title, source.body});
    }
    return rows;
}

} // namespace

std::int32_t freeRewardConstant(const std::string& id)
{
    return serial::toInt32(serial::textToNumber(common::AssetManager::getConstant(id)));
}

namespace {

std::optional<std::vector<FreeRewardRow>>& builtRows()
{
    static std::optional<std::vector<FreeRewardRow>> rows;
    return rows;
}

} // namespace

const std::vector<FreeRewardRow>& freeRewardTable()
{
    auto& rows = builtRows();
    if (!rows) {
        rows = build();
    }
    return *rows;
}

void forgetFreeRewardTable()
{
    // Destroys the vector, so references that freeRewardTable() returned earlier must not be used
    // after this.
    builtRows().reset();
}

} // namespace quor::solitaire
