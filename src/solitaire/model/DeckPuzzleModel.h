#pragma once

#include "engine/serial/Xml.h"
#include "solitaire/model/DeckPuzzlePieceModel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quor::solitaire {

class AchievementDef;

/// One story deck: a picture cut into quest pieces, in the order of the decks file. Texts are
/// string-table keys from the first three characters of its id ("c01" for "c01_deck").
/// Built once; only its cache of pieces per event type fills later.
class DeckPuzzleModel {
public:
    using RulesById = std::map<std::string, std::shared_ptr<AchievementDef>>;
    using Pieces = std::vector<std::shared_ptr<DeckPuzzlePieceModel>>;

    std::int32_t deckIndex = 0;
    std::string id = "temp";
    std::string cutscene;
    std::string bgImage;
    Pieces puzzlePieces;

    /// A deck without an element: "temp", no pieces.
    DeckPuzzleModel() = default;
    DeckPuzzleModel(const serial::XmlElement& element, std::int32_t deckIndex);

    std::string titleStringId() const { return _textBase + "--title"; }
    std::string title() const;
    std::int32_t numAchievements() const { return static_cast<std::int32_t>(puzzlePieces.size()); }
    std::string image() const { return "achievements/decks/" + id + "c.png"; }
    std::string base() const { return "achievements/decks/" + id + "bw.png"; }
    std::string thumb() const { return "achievements/decks/" + id + "t.png"; }
    static std::string thumbLock() { return "achievements/decks/decklock.png"; }
    /// The page name of the deck on the social network, as "the_first_deck_1".
    std::string urlForFacebook() const;
    bool hasCutSceneUrl() const { return !cutscene.empty(); }
    const std::string& textBase() const { return _textBase; }

    /// The pieces whose rule is among the rules of that event, in piece order. The first answer
    /// for an event type is kept and given for every later call of that type, whatever rules.
    const Pieces& getPuzzlePiecesThatMatch(const std::string& onEventType, const RulesById& achievementIdsMap);

private:
    std::string _textBase = "ch??";
    std::map<std::string, Pieces> _matched;
};

/// A page name from a localized text: blanks become "_", anything but ASCII letters, digits and
/// "_" goes, and the rest is lower case; then "_" and the number.
std::string pageNameOf(const std::string& text, const std::string& number);

} // namespace quor::solitaire
