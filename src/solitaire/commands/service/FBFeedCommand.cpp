/*
 * Turns game events into feed posts in two stages. Each sendFeedFor_ method first asks
 * isSendFeedOkay, which also moves the shared lastFeed time forward, and then gives postLater a
 * function that builds a Story from a picture and texts. When the delay is over, postLater runs
 * that function, looks the network up afresh and posts. Builders signal a missing piece by
 * throwing, which drops the whole story, while getGameDescription catches its own exceptions and
 * yields empty text instead.
 */
#include "solitaire/commands/service/FBFeedCommand.h"

#include "common/assets/Localization.h"
#include "core/platform/IPlatform.h"
#include "core/social/ISocialNetworkInterface.h"
#include "core/utils/DelayedCall.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Random.h"
#include "engine/serial/Value.h"
#include "solitaire/assets/defs/AchievementDefs.h"
#include "solitaire/assets/macros/Constants.h"
#include "solitaire/model/AchievementsModel.h"
#include "solitaire/model/CurrencyModel.h"
#include "solitaire/model/DeckPuzzleModel.h"
#include "solitaire/model/GameModel.h"
#include "solitaire/model/GameSettings.h"
#include "solitaire/model/MatchModel.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

#include <array>
#include <exception>
#include <functional>
#include <stdexcept>

namespace quor::solitaire {

namespace {

using common::Localization;

constexpr double msPerSecond = 1000;
// Indexed by gem id, 1 to 5. Slot 0 only fills the gap, as gemPicture refuses it.
constexpr std::array<const char*, 6> kGemsImage{
    "", "gemdiamond.jpg", "gemclub.jpg", "gemheart.jpg", "gemspade.jpg", "gemlife.jpg"};
constexpr std::array<const char*, 2> kGeneric{"generic_story.jpg", "generic_4gems.jpg"};
// Repeated names weight the draw in atRandom: generic_coins.jpg fills two of the four slots, so it
// comes up about half the time.
constexpr std::array<const char*, 4> kFreeCoinsImage{
    "generic_coins.jpg", "generic_coins.jpg", "generic.jpg", "icon.jpg"};
constexpr std::array<const char*, 4> kQuestImage{"generic_chest.jpg", "generic_chest.jpg", "generic.jpg", "icon.jpg"};

// In nowMs units and shared by all story kinds, so a gem story can hold back a quest story.
std::uint32_t lastFeed = 0;

struct Story {
    std::string picture;
    std::string caption;
    std::string description;
    std::string message;
};

std::string randomText()
{
    return serial::numberToText(Random::uniform());
}

// The random query gives the same picture a different address in nearly every story.
std::string pictureUrl(const std::string& name)
{
    return FBFeedCommand::BASE_IMAGE_URL() + name + "?" + randomText();
}

// Scales a random fraction to an index: with four pictures, 0.6 gives 2.4 and so slot 2. The
// remainder keeps a draw of exactly 1 in range by wrapping it to slot 0.
template <std::size_t N> std::string atRandom(const std::array<const char*, N>& pictures)
{
    return pictures[static_cast<std::size_t>(Random::uniform() * N) % N];
}

// Keeps the low 32 bits of the clock, which wrap about every 49.7 days. The step through 64 bits
// matters: a floating-point value too large for 32 bits has no defined direct conversion to them.
std::uint32_t nowMs()
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(Clock::nowMs()));
}

std::string withGemName(const std::string& key, std::int32_t gemId)
{
    return Localization::getStringAndSubstitute(key, {GameModel::getGemNameFromId(gemId)});
}

std::string gemPicture(std::int32_t gemId)
{
    const auto index = static_cast<std::size_t>(gemId);
    // A negative id has become a huge index by now, but the sign test refuses it first.
    if (gemId <= 0 || index >= kGemsImage.size()) {
        throw std::out_of_range("no picture for that gem");
    }
    return kGemsImage[index];
}

// Throws when the achievements or their definitions are absent or the deck index is out of range,
// and postLater then drops the story.
std::string wrapUp(const GameModel& game)
{
    const auto& achievements = SolitaireModel::achievements();
    const auto& defs = SolitaireModel::achievementDefs();
    if (!achievements || !defs) {
        throw std::invalid_argument("no story decks");
    }
    const auto deck = achievements->getDeckIndex();
    const auto pieces = defs->decks.at(static_cast<std::size_t>(deck))->numAchievements();
    const auto finished = achievements->getDeckCompletionCount(deck, pieces);
    return Localization::getString("wrap_coins_earned") + " " + std::to_string(game.getTotalCoinsEarned()) + ".\n"
        + Localization::getString("wrap_total_coins") + " " + std::to_string(SolitaireModel::currency()->getNumCoins())
        + ".\n" + Localization::getString("wrap_achievements") + " " + std::to_string(finished) + " / "
        + std::to_string(pieces);
}

/// Builds the story and posts it half a second from now; any failure loses it quietly.
void postLater(std::function<Story()> build)
{
    core::DelayedCall::call(FBFeedCommand::POST_DELAY_SECONDS, [build = std::move(build)] {
        try {
            const auto story = build();
            const auto platform = core::Platform::current();
            const auto network = platform ? platform->socialNetwork() : nullptr;
            if (!network) {
                return;
            }
            network->postToFeed(FBFeedCommand::STORY_TYPE, FBFeedCommand::LINK_URL() + randomText(),
                pictureUrl(story.picture), story.caption, story.description, story.message);
        } catch (const std::exception&) {
            // The feed is best effort: nothing is shown, retried or logged.
        }
    });
}

} // namespace

std::string& FBFeedCommand::BASE_IMAGE_URL()
{
    static std::string url = "http://127.0.0.1/solitaire/feeds/";
    return url;
}

std::string& FBFeedCommand::LINK_URL()
{
    static std::string url = "127.0.0.1/solitaire?";
    return url;
}

bool FBFeedCommand::isSendFeedOkay(bool checkTime)
{
    const auto now = nowMs();
    const auto rateMs = static_cast<std::uint32_t>(Constants::FEED_MAXRATE_SEC()) * msPerSecond;
    // Unsigned subtraction survives the wrap of the 32-bit clock: from 4294967000 to 704 it gives
    // 1000 ms.
    if (checkTime && now - lastFeed < rateMs) {
        return false;
    }
    if (!GameSettings::POST_ACHIEVEMENTS_TO_FACEBOOK() || !SolitaireService::authentication().isLoggedIn()) {
        return false;
    }
    const auto platform = core::Platform::current();
    const auto network = platform ? platform->socialNetwork() : nullptr;
    if (!network || !network->connected()) {
        return false;
    }
    // Stored only once every test has passed, but also for calls that skip the rate test, so a
    // story the player asked to share delays the rate-limited ones after it.
    lastFeed = now;
    return true;
}

std::string FBFeedCommand::getGameDescription(const std::string& base, const std::shared_ptr<GameModel>& game)
{
    try {
        const bool multi = game->isMultiPlayer();
        // A solo game passes an empty name, so that the turns, score and multiplier keep the same
        // token positions under both keys.
        const auto their = multi ? game->matchModel().getTheirDisplayName() : std::string();
        return Localization::getStringAndSubstitute(base + (multi ? "_multi" : "_solo"),
            {their, game->getNumTurns(), game->getMyScore(), game->getMultiplier()}, true);
    } catch (const std::exception&) {
        return {};
    }
}

void FBFeedCommand::sendFeedFor_GemSpent(std::int32_t gemId, std::shared_ptr<GameModel> game)
{
    if (!isSendFeedOkay()) {
        return;
    }
    postLater([gemId, game] {
        return Story{gemPicture(gemId), withGemName("feed_cap_gem", gemId), getGameDescription("feed_game", game),
            withGemName("feed_msg_gem", gemId)};
    });
}

void FBFeedCommand::sendFeedFor_GemWon(std::int32_t gemId)
{
    if (!isSendFeedOkay()) {
        return;
    }
    postLater([gemId] {
        return Story{gemPicture(gemId), withGemName("feed_cap_gem_won", gemId), withGemName("feed_des_gem_won", gemId),
            withGemName("feed_msg_gem_won", gemId)};
    });
}

void FBFeedCommand::sendFeedFor_GameWon(std::shared_ptr<GameModel> game, bool checkTime)
{
    if (!isSendFeedOkay(checkTime)) {
        return;
    }
    postLater([game] {
        return Story{atRandom(kGeneric), Localization::getString("feed_cap_won"), getGameDescription("feed_game", game),
            Localization::getString("feed_msg_won")};
    });
}

void FBFeedCommand::sendFeedFor_GameOver(std::shared_ptr<GameModel> game)
{
    if (!isSendFeedOkay()) {
        return;
    }
    postLater([game] {
        // Checked here because wrapUp takes a reference; the throw makes postLater drop the story.
        if (!game) {
            throw std::invalid_argument("no game");
        }
        return Story{atRandom(kGeneric), getGameDescription("feed_cap_gameover", game), wrapUp(*game),
            getGameDescription("feed_msg_gameover", game)};
    });
}

void FBFeedCommand::sendFeedFor_GotCoins()
{
    if (!isSendFeedOkay()) {
        return;
    }
    postLater([] {
        return Story{atRandom(kFreeCoinsImage), Localization::getString("feed_msg_freeicons"),
            Localization::getString("feed_des_freeicons"), std::string()};
    });
}

void FBFeedCommand::sendFeedFor_QuestProgress(std::string title, std::string message)
{
    if (!isSendFeedOkay()) {
        return;
    }
    // The title goes out as the caption and the message as the description; the post's own message
    // stays empty.
    postLater([title = std::move(title), message = std::move(message)] {
        return Story{atRandom(kQuestImage), title, message, std::string()};
    });
}

} // namespace quor::solitaire
