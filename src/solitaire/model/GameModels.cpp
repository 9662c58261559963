/*
 * Holds the games by match id, makes them on demand and starts new solo games. Every record passes
 * through parse, which merges into a held game or builds one. getGame feeds it a minimal record
 * when nothing is held, while getSinglePlayerGame first removes the old solo game so that parse
 * has to build a new one.
 */
#include "solitaire/model/GameModels.h"

#include "solitaire/model/FirstUseLayout.h"
#include "solitaire/model/GameModelHooks.h"
#include "solitaire/model/PlayerLogin.h"

namespace quor::solitaire {

namespace {
serial::Value freshRecord(const std::string& matchId, const char* gameType)
{
    auto record = serial::Value::object();
    record.asObject().set("id", matchId);
    record.asObject().set("version", GameModel::VERSION);
    record.asObject().set("gametype", gameType);
    return record;
}

// A match with me as its only player, named and pictured from the login. It carries no matchmaking
// mode; getSinglePlayerGame sets that.
std::shared_ptr<MatchModel> soloMatch()
{
    const auto me = PlayerLogin::userId();
    auto profile = serial::Value::object();
    profile.asObject().set("pictURL", PlayerLogin::smallPic());
    profile.asObject().set("prettyName", PlayerLogin::displayName());
    auto profiles = serial::Value::object();
    profiles.asObject().set(me, profile);
    auto record = serial::Value::object();
    record.asObject().set("id", GameModels::SINGLE_PLAYER_KEY);
    record.asObject().set("players", serial::Value::array({me}));
    record.asObject().set("playersProfiles", profiles);
    return MatchModel::create(record);
}
} // namespace

std::string GameModels::keyOf(const MatchModel& matchModel)
{
    return matchModel.id.value_or("");
}

std::shared_ptr<GameModel> GameModels::parse(
    std::uint32_t blobRevisionId, const serial::Value& data, const std::shared_ptr<MatchModel>& matchModel)
{
    const auto key = keyOf(*matchModel);
    std::shared_ptr<GameModel> game;
    if (const auto held = _games.find(key); held != _games.end()) {
        game = held->second;
        // Merging in place keeps pointers and listeners held elsewhere attached to the live game.
        game->parse(data);
    } else {
        game = std::make_shared<GameModel>(data, matchModel);
        _games[key] = game;
    }
    game->gameBlob().blobRevisionId = static_cast<std::int32_t>(blobRevisionId);
    return game;
}

std::shared_ptr<GameModel> GameModels::getGame(const std::shared_ptr<MatchModel>& matchModel)
{
    const auto key = keyOf(*matchModel);
    if (!hasGame(key)) {
        const auto* gameType
            = matchModel->isSinglePlayer() ? GameBlob::GAME_TYPE_SINGLEPLAYER : GameBlob::GAME_TYPE_MULTIPLAYER;
        parse(0, freshRecord(key, gameType), matchModel);
    }
    auto game = _games.at(key);
    // A status already set, a turn that is not mine, or a revision above 0 each leave the game
    // undealt, so a game already begun is not dealt over.
    if (game->getStatus() == GameModel::STATUS_NOT_SET && matchModel->isMyTurn() && matchModel->blobRevisionId == 0) {
        game->deal();
    }
    return game;
}

std::shared_ptr<GameModel> GameModels::getSinglePlayerGame(bool alwaysWinnable, const CustomDeal& customDeal)
{
    const bool laidOut = GameModelHooks::alwaysWinnable() || alwaysWinnable;
    const auto data = laidOut ? firstUseLayout() : freshRecord(SINGLE_PLAYER_KEY, GameBlob::GAME_TYPE_SINGLEPLAYER);
    auto matchModel = soloMatch();
    if (const auto held = _games.find(SINGLE_PLAYER_KEY); held != _games.end()) {
        // Others may still hold the old game, so erasing it alone would not silence its listeners.
        held->second->onChange.removeAll();
        _games.erase(held);
    }
    // The last solo game may be filed under its server id by now; it is replaced all the same.
    if (const auto last = _lastSolo.lock()) {
        last->onChange.removeAll();
    }
    auto game = parse(0, data, matchModel);
    _lastSolo = game;
    // Until this line isSinglePlayer is false for the match, so it has to come before any dealing.
    matchModel->matchmakingmode = MatchModel::MODE_SINGLE_PLAYER;
    // A laid-out record brings its cards along, so it only needs its start time, and a customDeal
    // passed with it is not called.
    if (!game->getCardModels().empty()) {
        game->setStartTime();
    } else if (customDeal) {
        customDeal(*game);
    } else {
        game->deal();
    }
    return game;
}

void GameModels::fileUnder(const std::shared_ptr<GameModel>& game, const std::string& matchId)
{
    // Removes the game from each key it was held under, so that it does not stay reachable by its
    // former id as well.
    std::erase_if(_games, [&](const auto& entry) { return entry.second == game; });
    _games[matchId] = game;
}

} // namespace quor::solitaire
