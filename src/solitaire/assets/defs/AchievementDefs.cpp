/*
 * Loads the rule file and the deck file, indexes both for lookup and signals once when neither is
 * outstanding. onCreate() starts two loads; each answer, good or bad, sets its own flag and then
 * calls completeWhenBothRead(). The readers build fresh lists and maps before they replace the
 * held ones, so malformed decks leave the old ones in place.
 */
#include "solitaire/assets/defs/AchievementDefs.h"

#include "core/logging/Log.h"
#include "solitaire/model/DeckPuzzleModel.h"

namespace quor::solitaire {

namespace {

constexpr std::string_view ruleElement = "achievementdef";
constexpr std::string_view deckElement = "deck";
constexpr std::string_view cutsceneElement = "openingCutscene";

} // namespace

AchievementDefs::AchievementDefs(std::shared_ptr<common::IDataFileLoader> loader, std::function<void()> onComplete)
    : _loader(loader ? std::move(loader) : common::IDataFileLoader::installed())
{
    // Registered before onCreate() asks for the files, since a loader that answers at once
    // completes inside that call.
    if (onComplete) {
        completed.add(std::move(onComplete));
    }
}

void AchievementDefs::onCreate()
{
    load(
        RULES_FILE, [this](const serial::XmlElement& root) { readRules(root); }, _rulesRead);
    load(
        DECKS_FILE, [this](const serial::XmlElement& root) { readDecks(root); }, _decksRead);
}

void AchievementDefs::load(const std::string& id, std::function<void(const serial::XmlElement&)> read, bool& done)
{
    // The loader may answer later: the callbacks are bound, and `done` is a member of this object.
    _loader->getDataFile(id, bind([this, read, &done](const serial::XmlElement& root) {
        read(root);
        // Set after reading and before the check, which looks at both flags; a decks file that
        // readDecks() refuses counts as done too.
        done = true;
        completeWhenBothRead();
    }),
        bind([this, &done](const std::string& reason) {
            fail(reason);
            done = true;
            completeWhenBothRead();
        }));
}

void AchievementDefs::fail(const std::string& reason)
{
    core::Log::warn("AchievementDefs ", reason);
    // A second reason is appended: "a" then "b" gives "a; b".
    _error = _error ? *_error + "; " + reason : reason;
}

void AchievementDefs::completeWhenBothRead()
{
    if (!isComplete() || _completed) {
        return;
    }
    // Set before dispatching, so a listener that leads back here does not signal again.
    _completed = true;
    completed.dispatch();
    completed.removeAll();
}

void AchievementDefs::readRules(const serial::XmlElement& root)
{
    std::vector<std::shared_ptr<AchievementDef>> rules;
    std::map<std::string, RuleMap> byEvent;
    RuleMap byId;
    for (const auto& element : root.children(ruleElement)) {
        auto rule = std::make_shared<AchievementDef>(element);
        rules.push_back(rule);
        // For a repeated id the later rule wins in the maps, while the list keeps both; under two
        // events, each event keeps its own.
        byEvent[rule->on][rule->id] = rule;
        byId[rule->id] = rule;
    }
    defs = std::move(rules);
    _rulesByEvent = std::move(byEvent);
    _rulesById = std::move(byId);
}

bool AchievementDefs::readDecks(const serial::XmlElement& root)
{
    const auto cutscene = root.child(cutsceneElement);
    if (!cutscene) {
        fail("the story decks file has no opening cutscene");
        return false;
    }
    std::vector<std::shared_ptr<DeckPuzzleModel>> read;
    std::map<std::string, std::shared_ptr<DeckPuzzleModel>> byId;
    for (const auto& element : root.children(deckElement)) {
        // The index is the number of decks read so far: the third deck gets 2.
        auto deck = std::make_shared<DeckPuzzleModel>(element, static_cast<std::int32_t>(read.size()));
        byId[deck->id] = deck;
        read.push_back(std::move(deck));
    }
    openingCutscene = cutscene.attribute("id").value_or("");
    decks = std::move(read);
    _decksById = std::move(byId);
    return true;
}

AchievementDefs::RuleMap AchievementDefs::getAchievementDefsForEventType(const std::string& event) const
{
    const auto found = _rulesByEvent.find(event);
    // The map is copied, so the result stays usable after readRules() replaces the index; the
    // rules themselves are shared.
    return found == _rulesByEvent.end() ? RuleMap{} : found->second;
}

std::shared_ptr<AchievementDef> AchievementDefs::getAchievementDef(const std::string& id) const
{
    const auto found = _rulesById.find(id);
    return found == _rulesById.end() ? nullptr : found->second;
}

std::shared_ptr<DeckPuzzleModel> AchievementDefs::getAchievementDeck(const std::string& id) const
{
    const auto found = _decksById.find(id);
    return found == _decksById.end() ? nullptr : found->second;
}

} // namespace quor::solitaire
