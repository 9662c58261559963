#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quor::solitaire {

/// The vocabulary of the table: card, pile and gem ids and the game status texts.
/// A card id is the rank as two digits ("01" ace to "13" king) and the suit digit (1 diamonds,
/// 2 clubs, 3 hearts, 4 spades). Player 1 of the status texts sits at player index 0.
struct GameTable {
    static constexpr std::int32_t GEM_DIAMONDS = 1;
    static constexpr std::int32_t GEM_CLUBS = 2;
    static constexpr std::int32_t GEM_HEARTS = 3;
    static constexpr std::int32_t GEM_SPADES = 4;
    static constexpr std::int32_t GEM_LIVES = 5;
    static constexpr std::int32_t ANY_GEM = -1;

    static constexpr const char* STATUS_NOT_SET = "notset";
    static constexpr const char* STATUS_IN_PROGRESS = "inProgress";
    static constexpr const char* STATUS_PLAYER_1_QUIT = "player1Quit";
    static constexpr const char* STATUS_PLAYER_2_QUIT = "player2Quit";
    static constexpr const char* STATUS_PLAYER_1_COMPLETE = "player1Complete";
    static constexpr const char* STATUS_PLAYER_2_COMPLETE = "player2Complete";
    static constexpr const char* STATUS_DONE = "done";

    static constexpr const char* PILE_DECK_P0 = "dp0";
    static constexpr const char* PILE_DECK_P1 = "dp1";
    static constexpr const char* PILE_WASTE_P0 = "wp0";
    static constexpr const char* PILE_WASTE_P1 = "wp1";
    static constexpr const char* PILE_FOUNDATION_1 = "f1";
    static constexpr const char* PILE_FOUNDATION_2 = "f2";
    static constexpr const char* PILE_FOUNDATION_3 = "f3";
    static constexpr const char* PILE_FOUNDATION_4 = "f4";
    static constexpr const char* PILE_TABLEAU_1 = "t1";
    static constexpr const char* PILE_TABLEAU_2 = "t2";
    static constexpr const char* PILE_TABLEAU_3 = "t3";
    static constexpr const char* PILE_TABLEAU_4 = "t4";
    static constexpr const char* PILE_TABLEAU_5 = "t5";
    static constexpr const char* PILE_TABLEAU_6 = "t6";
    static constexpr const char* PILE_TABLEAU_7 = "t7";

    static constexpr std::array<std::string_view, 4> FOUNDATION_PILE_IDS = {"f1", "f2", "f3", "f4"};
    static constexpr std::array<std::string_view, 7> TABLEAU_PILE_IDS = {"t1", "t2", "t3", "t4", "t5", "t6", "t7"};
    static constexpr std::array<std::string_view, 2> WASTE_PILE_IDS = {"wp0", "wp1"};
    static constexpr std::array<std::string_view, 2> DECK_PILE_IDS = {"dp0", "dp1"};
    static constexpr std::array<std::string_view, 15> PILE_IDS
        = {"dp0", "dp1", "f1", "f2", "f3", "f4", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "wp0", "wp1"};

    static constexpr std::int32_t NUM_RANKS = 13;
    static constexpr std::int32_t NUM_SUITS = 4;
    static constexpr std::int32_t NUM_CARDS = NUM_RANKS * NUM_SUITS;
    static constexpr std::int32_t NUM_PLAYERS = 2;

    static bool isTableauPile(std::string_view pileId);
    static bool isFoundationPile(std::string_view pileId);
    static bool isWastePile(std::string_view pileId);
    static bool isDeckPile(std::string_view pileId);
    static bool isPileId(std::string_view pileId);
    /// One of the 52 card ids.
    static bool isCardId(std::string_view cardId);
    static bool isPlayerIndex(std::int32_t index) { return index == 0 || index == 1; }

    /// The card id of rank 1 to 13 and suit 1 to 4.
    static std::string getCardId(std::int32_t rank, std::int32_t suit);
    /// The suit digit; 0 for a text too short to hold one.
    static std::int32_t getSuit(std::string_view cardId);
};

} // namespace quor::solitaire
