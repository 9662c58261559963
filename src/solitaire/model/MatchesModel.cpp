/*
 * Keeps each listed match in two places that share one object: models holds the display order and
 * _byId finds a record by its id. parse adds to both, while sort only rearranges models. A
 * separate list holds ids that are not listed yet, oldest first, and is created on first use.
 */
#include "solitaire/model/MatchesModel.h"

#include "core/logging/Log.h"

#include <algorithm>

namespace quor::solitaire {

namespace {
enum class Standing { MyTurn, TheirTurn, Other };

struct SortKey {
    Standing standing;
    double lastUpdated;
};

SortKey keyOf(MatchModel& match)
{
    const auto standing = match.isMyTurn() ? Standing::MyTurn
        : match.isTheirTurn()              ? Standing::TheirTurn
                                           : Standing::Other;
    return {standing, match.getLastUpdated()};
}

// The enum order ranks first, the date only breaks ties. A match in TheirTurn updated at 900 still
// comes after one in MyTurn updated at 100.
bool comesBefore(const SortKey& a, const SortKey& b)
{
    if (a.standing != b.standing) {
        return a.standing < b.standing;
    }
    return a.lastUpdated > b.lastUpdated;
}

// Text and number ids both become text, so they are looked up in the same map.
std::optional<std::string> idOf(const serial::Value& record)
{
    const auto id = record.get("id");
    if (!id.isString() && !id.isNumber()) {
        return std::nullopt;
    }
    return id.toText();
}
} // namespace

std::vector<std::string> MatchesModel::parse(const serial::Value& list)
{
    if (list.isNullish()) {
        return {};
    }
    if (!list.isArray()) {
        core::Log::warn("MatchesModel: the match list is not a list");
        return {"the match list is not a list"};
    }
    std::vector<std::string> problems;
    std::size_t merged = 0;
    for (const auto& record : list.asArray()) {
        const auto id = idOf(record);
        // The check runs before anything is touched, so a refused record leaves the listed one as
        // it was.
        auto problem = id ? MatchModel::check(record) : std::optional<std::string>("a match without an id");
        if (problem) {
            core::Log::warn("MatchesModel: skipped a match record: ", *problem);
            problems.push_back(std::move(*problem));
            continue;
        }
        // A repeated id within one list fills the record that its first appearance created, so
        // models gets no second entry.
        if (const auto listed = _byId.find(*id); listed != _byId.end()) {
            listed->second->parse(record);
        } else {
            auto match = MatchModel::create(record);
            // The map takes its copy of the pointer first, because the next line moves the pointer
            // away.
            _byId.emplace(*id, match);
            models.push_back(std::move(match));
        }
        ++merged;
    }
    // Sorting comes before the signal so that listeners see the new order. If every record was
    // skipped, neither happens.
    if (merged > 0) {
        sort();
        onChange.dispatch();
    }
    return problems;
}

void MatchesModel::sort()
{
    // Keys first: standing and dates are worked out once per record, not once per comparison.
    std::vector<std::pair<SortKey, std::shared_ptr<MatchModel>>> keyed;
    keyed.reserve(models.size());
    for (auto& match : models) {
        keyed.emplace_back(keyOf(*match), match);
    }
    std::stable_sort(
        keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return comesBefore(a.first, b.first); });
    // keyed owns a pointer to every record, so overwriting the slots one by one cannot lose a
    // match.
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        models[i] = std::move(keyed[i].second);
    }
}

// An unlisted id is not added here, so hasMatch still answers false for it afterwards.
std::shared_ptr<MatchModel> MatchesModel::getMatchModel(const std::string& matchId) const
{
    if (const auto listed = _byId.find(matchId); listed != _byId.end()) {
        return listed->second;
    }
    return MatchModel::withId(matchId);
}

std::vector<std::string> MatchesModel::getKnownMatches() const
{
    std::vector<std::string> known;
    known.reserve(models.size());
    for (const auto& match : models) {
        known.push_back(match->id.value_or("null") + ":" + std::to_string(match->matchRevisionId));
    }
    return known;
}

std::vector<std::string> MatchesModel::addInvisibleMatchesToArray(std::vector<std::string> list)
{
    if (!_invisible || _invisible->empty()) {
        return list;
    }
    auto& invisible = *_invisible;
    // Walking backwards makes the erase below harmless to the walk: it shifts only entries already
    // visited.
    for (auto i = invisible.size(); i-- > 0;) {
        if (hasMatch(invisible[i])) {
            invisible.erase(invisible.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Trimming happens before the append, so the result may hold one more than the limit. With
        // 12 entries the first 2 go, leaving 10, and the append makes 11; the next id drops 1 and
        // makes 11 again.
        if (list.size() > kMaxInvisibleMatches) {
            list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(kMaxInvisibleMatches));
        }
        list.push_back(invisible[i] + ":0");
    }
    return list;
}

void MatchesModel::addInvisibleMatch(const std::string& matchId)
{
    if (!_invisible) {
        _invisible.emplace();
    }
    // Listed ids and repeats are ignored, so an id is remembered at most once and keeps its first
    // position.
    if (hasMatch(matchId) || std::find(_invisible->begin(), _invisible->end(), matchId) != _invisible->end()) {
        return;
    }
    _invisible->push_back(matchId);
}

void MatchesModel::removeInvisibleMatch(const std::string& matchId)
{
    if (_invisible) {
        std::erase(*_invisible, matchId);
    }
}

} // namespace quor::solitaire
