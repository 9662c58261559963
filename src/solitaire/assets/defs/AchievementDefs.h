#pragma once

#include "common/assets/IDataFileLoader.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Signal.h"
#include "engine/serial/Xml.h"
#include "solitaire/assets/defs/AchievementDef.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::solitaire {

class DeckPuzzleModel;

/// The quest rules and the story decks, read once from the data files "achievementdefs" and
/// "achievements"; the model registry holds the one instance for the life of the process.
/// Make it with create<AchievementDefs>(loader, onComplete): the completion runs once both files
/// have been read, in whichever order they arrive, and inside create when both are at hand.
/// A file that fails to load or read leaves its part empty, is named by error(), and still counts
/// as read, so that start-up goes on.
class AchievementDefs : public Object, public AchievementEvents {
public:
    using RuleMap = std::map<std::string, std::shared_ptr<AchievementDef>>;

    static constexpr const char* RULES_FILE = "achievementdefs";
    static constexpr const char* DECKS_FILE = "achievements";

    /// A null loader takes the installed one.
    explicit AchievementDefs(
        std::shared_ptr<common::IDataFileLoader> loader = nullptr, std::function<void()> onComplete = nullptr);

    std::string openingCutscene;
    std::vector<std::shared_ptr<AchievementDef>> defs;
    /// Index in the list is the deck index.
    std::vector<std::shared_ptr<DeckPuzzleModel>> decks;
    Signal<> completed;

    /// The rules of that event by id; an empty map when none listens to it.
    RuleMap getAchievementDefsForEventType(const std::string& event) const;
    std::shared_ptr<AchievementDef> getAchievementDef(const std::string& id) const;
    std::shared_ptr<DeckPuzzleModel> getAchievementDeck(const std::string& id) const;

    /// Both files have been read (or have failed).
    bool isComplete() const { return _rulesRead && _decksRead; }
    /// Why files did not load or read, when one did not; reasons are joined by "; ".
    const std::optional<std::string>& error() const { return _error; }

    /// Reads the rule file's root, replacing the rules held.
    void readRules(const serial::XmlElement& root);
    /// Reads the decks file's root, replacing the decks held; a file without its opening cutscene
    /// is malformed and changes nothing. False then, with the reason in error().
    bool readDecks(const serial::XmlElement& root);

protected:
    void onCreate() override;

private:
    void load(const std::string& id, std::function<void(const serial::XmlElement&)> read, bool& done);
    void fail(const std::string& reason);
    void completeWhenBothRead();

    std::shared_ptr<common::IDataFileLoader> _loader;
    std::map<std::string, RuleMap> _rulesByEvent;
    RuleMap _rulesById;
    std::map<std::string, std::shared_ptr<DeckPuzzleModel>> _decksById;
    bool _rulesRead = false;
    bool _decksRead = false;
    bool _completed = false;
    std::optional<std::string> _error;
};

} // namespace quor::solitaire
