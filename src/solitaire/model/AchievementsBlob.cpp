/*
 * Stores and loads the per-deck statistics, grows them on demand and packs progress into one
 * sortable integer. Both lists go through the same helpers, so solo and two-player records follow
 * the same rules. Loading is tried on a separate record first, and only then applied to this one.
 */
#include "solitaire/model/AchievementsBlob.h"

#include "engine/serial/Errors.h"

#include <cmath>
#include <stdexcept>

namespace quor::solitaire {

namespace {
serial::Value listOf(const AchievementsBlob::DeckStatsList& list)
{
    serial::Array items;
    items.reserve(list.size());
    for (const auto& entry : list) {
        items.push_back(entry->toValue());
    }
    return serial::Value::array(std::move(items));
}

// Entry i is filled from element i where it exists and made from it where not; later entries stay.
void fillList(AchievementsBlob::DeckStatsList& list, const serial::Value& value)
{
    // Throws part-way through a list, after earlier entries have been filled; parse() relies on
    // its trial record to meet such errors first.
    if (!value.isArray()) {
        throw serial::FieldError("deck statistics are not a list");
    }
    const auto& items = value.asArray();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].isObject()) {
            throw serial::FieldError("deck statistics " + std::to_string(i) + " are not an object");
        }
        if (i == list.size()) {
            list.push_back(std::make_shared<AchievementsBlobDeckStats>());
        }
        list[i]->parse(items[i]);
    }
}

// The returned reference points at the entry, not into the vector, so it survives later growth. It
// ends when clearCurrentDeckStats() drops the entry, unless someone else shares it. The upper
// limit also bounds how many entries one call can append.
AchievementsBlobDeckStats& entryOf(AchievementsBlob::DeckStatsList& list, std::int32_t deck)
{
    if (deck < 0 || deck > AchievementsBlob::MAX_DECK_INDEX) {
        throw std::out_of_range("bad deck index " + std::to_string(deck));
    }
    while (list.size() <= static_cast<std::size_t>(deck)) {
        list.push_back(std::make_shared<AchievementsBlobDeckStats>());
    }
    return *list[static_cast<std::size_t>(deck)];
}
} // namespace

void AchievementsBlob::describeFields(serial::FieldTableBuilder<AchievementsBlob>& fields)
{
    fields.property("deckStats", &AchievementsBlob::deckStatsValue, &AchievementsBlob::setDeckStatsValue)
        .property("deckStatsMultiplayer", &AchievementsBlob::deckStatsMultiplayerValue,
            &AchievementsBlob::setDeckStatsMultiplayerValue);
}

void AchievementsBlob::parse(const serial::Value& data)
{
    if (!data.isObject()) {
        return;
    }
    const auto deck = data.get("deckIndex");
    if (!deck.isNullish()) {
        const double index = deck.toNumber();
        // Written as a negated range test so that NaN, which fails every comparison, is rejected
        // too.
        if (!(index >= 0 && index <= MAX_DECK_INDEX)) {
            throw serial::FieldError("AchievementsBlob: bad deck index " + deck.toText());
        }
    }
    // A trial on a copy first, so that a record that fails half-way changes nothing here.
    AchievementsBlob trial;
    // The trial starts with this record's contents, so the new data meets the same lists it will
    // meet here. The base parser is named outright because a plain parse() would come back to this
    // override and recurse without end.
    trial.ModelParser::parse(toValue());
    trial.ModelParser::parse(data);
    ModelParser::parse(data);
}

serial::Value AchievementsBlob::deckStatsValue() const
{
    return listOf(_deckStats);
}

void AchievementsBlob::setDeckStatsValue(serial::Value value)
{
    fillList(_deckStats, value);
}

serial::Value AchievementsBlob::deckStatsMultiplayerValue() const
{
    return listOf(_deckStatsMultiplayer);
}

void AchievementsBlob::setDeckStatsMultiplayerValue(serial::Value value)
{
    fillList(_deckStatsMultiplayer, value);
}

AchievementsBlobDeckStats& AchievementsBlob::getDeckStats(std::int32_t deck)
{
    return entryOf(_deckStats, deck);
}

AchievementsBlobDeckStats& AchievementsBlob::getDeckStatsMultiplayer(std::int32_t deck)
{
    return entryOf(_deckStatsMultiplayer, deck);
}

void AchievementsBlob::clearCurrentDeckStats()
{
    for (auto* list : {&_deckStats, &_deckStatsMultiplayer}) {
        // With deckIndex 2 and five entries, entries 0 and 1 stay and a new one becomes entry 2. A
        // negative index counts as 0; cast directly it would become huge and nothing would be
        // dropped.
        while (list->size() > static_cast<std::size_t>(std::max(deckIndex, 0))) {
            list->pop_back();
        }
        list->push_back(std::make_shared<AchievementsBlobDeckStats>());
    }
}

void AchievementsBlob::cleanPreviousDeckStats()
{
    for (auto* list : {&_deckStats, &_deckStatsMultiplayer}) {
        // Adding to i, not subtracting from size(), keeps an empty list from wrapping round.
        for (std::size_t i = 0; i + 1 < list->size(); ++i) {
            if (static_cast<std::int32_t>(i) < deckIndex) {
                (*list)[i]->clearMaps();
            }
        }
    }
}

// Deck 3, 5 pieces and 100 coins give 3 * 4194304 + 5 * 262144 + 36 = 13893668, as ln(100) * 8 is
// 36.8, cut to 36. Pieces must stay within 15, or they carry into the deck field. Coins below 1
// are caught before the logarithm.
std::int32_t AchievementsBlob::combineScore(std::int32_t rawDeck, std::int32_t piecesDone, std::int32_t coins)
{
    const std::int32_t coinTerm = coins < 1 ? 0 : static_cast<std::int32_t>(std::log(coins) * COIN_STEPS);
    const auto packed = (static_cast<std::uint32_t>(rawDeck) << DECK_SHIFT)
        + (static_cast<std::uint32_t>(piecesDone) << PIECES_SHIFT) + static_cast<std::uint32_t>(coinTerm & COINS_MASK);
    return static_cast<std::int32_t>(packed);
}

std::int32_t AchievementsBlob::getDeckFromCombinedScore(std::int32_t score)
{
    // Shifted unsigned, since decks from 512 up set the sign bit; a signed shift would turn 1023
    // into -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(score) >> DECK_SHIFT);
}

std::int32_t AchievementsBlob::getNumCompletedFromCombinedScore(std::int32_t score)
{
    // 13893668 shifted by 18 is 53, and its low four bits give 5.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(score) >> PIECES_SHIFT) & PIECES_MASK);
}

std::int32_t AchievementsBlob::getCoinsFromCombinedScore(std::int32_t score)
{
    return static_cast<std::int32_t>(std::exp((score & COINS_MASK) / COIN_STEPS));
}

} // namespace quor::solitaire
