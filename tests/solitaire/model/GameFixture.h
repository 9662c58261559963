#pragma once

#include "engine/runtime/Clock.h"
#include "engine/runtime/Random.h"
#include "engine/serial/Json.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/GameModels.h"
#include "solitaire/model/PlayerLogin.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace quor::solitaire::testing {

inline constexpr const char* ALICE = "alice";
inline constexpr const char* BOB = "bob";
inline constexpr std::int64_t SOME_DAY_MS = 1700000000000;

/// The player the models take for "me" from now on.
inline void signIn(const std::string& userId)
{
    auto login = std::make_shared<PlayerLogin::Fixed>();
    login->id = userId;
    login->loggedIn = true;
    login->name = userId;
    PlayerLogin::install(login);
}

/// A random match of alice (seat 0) and bob, who was invited (seat 1), as the server lists it.
inline std::shared_ptr<MatchModel> duelMatch(const std::string& nextPlayer, std::int32_t blobRevision = 0)
{
    return MatchModel::create(serial::Json::parse(R"({"id": "m1", "matchmakingmode": "random",
        "players": ["alice", "bob"], "invitedplayers": ["bob"], "nextturnplayers": [")"
        + nextPlayer + R"("], "blobRevisionId": )" + std::to_string(blobRevision) + "}"));
}

/// Signs alice in and deals her a fresh two-player game.
inline std::shared_ptr<GameModel> dealtDuel(GameModels& games, std::uint64_t seed = 1)
{
    signIn(ALICE);
    Random::seed(seed);
    return games.getGame(duelMatch(ALICE));
}

/// A manual clock and the guest login for every test, so that dates and seats are fixed.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setManual(true);
        Clock::setWallMs(SOME_DAY_MS);
        PlayerLogin::install(nullptr);
    }
    void TearDown() override
    {
        PlayerLogin::install(nullptr);
        Clock::setManual(false);
    }
};

/// The card ids of a pile at the head, bottom first.
inline std::vector<std::string> pileCards(const GameModel& game, const std::string& pileId)
{
    std::vector<std::string> cards;
    for (std::int32_t position = 0; position < game.getPileLength(pileId); ++position) {
        cards.push_back(game.getCardModelAt(pileId, position).id);
    }
    return cards;
}

} // namespace quor::solitaire::testing
