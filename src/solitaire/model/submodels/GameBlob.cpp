/*
 * Merges a received record into the held game in two routes. GameBlob::parse() first has the
 * record checked against the held cards, then gives the plain keys to ModelParser and each list to
 * its setter. A list key must stand both in describeFields(), which serves the property path, and
 * in listReaders(), which parse() uses to tell the lists from the plain keys.
 */
#include "solitaire/model/submodels/GameBlob.h"

#include "solitaire/model/submodels/GameRecordCheck.h"

namespace quor::solitaire {

void GameBlob::describeFields(serial::FieldTableBuilder<GameBlob>& fields)
{
    fields.property("gamestate", &GameBlob::gamestate, &GameBlob::setGamestate)
        .property("gameachievementsP0", &GameBlob::gameachievementsP0, &GameBlob::setGameachievementsP0)
        .property("gameachievementsP1", &GameBlob::gameachievementsP1, &GameBlob::setGameachievementsP1)
        .property("gameanimations", &GameBlob::gameanimations, &GameBlob::setGameanimations)
        .property("gamecashouts", &GameBlob::gamecashouts, &GameBlob::setGamecashouts)
        .property("gamecreeypcountdowns", &GameBlob::gamecreeypcountdowns, &GameBlob::setGamecreeypcountdowns)
        .property("gamegems", &GameBlob::gamegems, &GameBlob::setGamegems);
}

GameBlob::GameBlob(CardAccountant& cardAccountant)
{
    _cards._cardAccountant = &cardAccountant;
}

void GameBlob::parse(const serial::Value& data)
{
    if (!data.isObject()) {
        throw serial::FieldError("a game record is an object, not " + data.toText());
    }
    const auto& record = data.asObject();
    // Must run before the first write below, since the merge itself has no way back once fields
    // have changed.
    GameRecordCheck::check(record, *this);
    // The lists go straight to their classes: the generic property path would first copy each
    // held list out through its getter, a whole write of the record on every merge.
    auto plain = serial::Value::object();
    for (const auto& [key, value] : record.members) {
        if (!listReaders().contains(key)) {
            plain.asObject().members.emplace_back(key, value);
        }
    }
    ModelParser::parse(plain);
    for (const auto& [key, value] : record.members) {
        // A null list is skipped here just as the check skips it. Passed on, it would make a
        // reader such as GameGemsModel::parse() throw with the plain keys already replaced.
        const auto reader = listReaders().find(key);
        if (reader != listReaders().end() && !value.isNullish()) {
            (this->*(reader->second))(value);
        }
    }
}

const std::unordered_map<std::string, GameBlob::ListReader>& GameBlob::listReaders()
{
    // Built on the first call and shared by all records. It holds member pointers, so parse()
    // applies them to its own object.
    static const std::unordered_map<std::string, ListReader> readers = {
        {"gamestate", &GameBlob::setGamestate},
        {"gameachievementsP0", &GameBlob::setGameachievementsP0},
        {"gameachievementsP1", &GameBlob::setGameachievementsP1},
        {"gameanimations", &GameBlob::setGameanimations},
        {"gamecashouts", &GameBlob::setGamecashouts},
        {"gamecreeypcountdowns", &GameBlob::setGamecreeypcountdowns},
        {"gamegems", &GameBlob::setGamegems},
    };
    return readers;
}

} // namespace quor::solitaire
