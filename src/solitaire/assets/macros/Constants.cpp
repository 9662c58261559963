/*
 * Serves the tuning constants: a compile-time table of keys and types, and readers that turn
 * configuration text into numbers. A call on a constant goes through readInt() or readReal() to
 * valueText(), which asks the one installed lookup, and the text is parsed afresh each time. A
 * lookup set by setLookup() therefore takes effect from the next read.
 */
#include "solitaire/assets/macros/Constants.h"

#include "common/assets/defs/AttributeText.h"

#include <array>

namespace quor::solitaire {

namespace {

// The size is fixed by COUNT: an entry too many does not compile, while missing ones leave empty
// keys at the end, and two of those trip the uniqueness check below. A new constant needs its
// declaration, its line here and a higher COUNT.
constexpr std::array<ConstantEntry, Constants::COUNT> table = {{
    Constants::FUXENABLED.entry(),
    Constants::SINGLEPLAYER_VISIBLE.entry(),
    Constants::PLAYAGAINVISIBLE.entry(),
    Constants::PLAYAGAINRANDOM.entry(),
    Constants::MAPENABLED.entry(),
    Constants::MAP_ISFIRSTSCREEN.entry(),
    Constants::STANDINGENABLED.entry(),
    Constants::SLOTMACHINE_ENABLED.entry(),
    Constants::GIFT_ENABLE.entry(),
    Constants::FREE_GEMS_WHEN_ZERO.entry(),
    Constants::GA_MASK.entry(),
    Constants::GEM1_COST.entry(),
    Constants::GEM2_COST.entry(),
    Constants::GEM3_COST.entry(),
    Constants::GEM4_COST.entry(),
    Constants::GEM5_COST.entry(),
    Constants::HELP_COST.entry(),
    Constants::PRICE_SOLO.entry(),
    Constants::PRICE_RANDOM.entry(),
    Constants::PRICE_FB_NEW.entry(),
    Constants::PRICE_FB_OLD.entry(),
    Constants::FREE_COINS_FIRST_INTERVAL_SECONDS.entry(),
    Constants::FREE_COINS_INTERVAL_SECONDS.entry(),
    Constants::FREE_GEMS_FIRST_INTERVAL_SECONDS.entry(),
    Constants::FREE_GEMS_INTERVAL_SECONDS.entry(),
    Constants::FREE_GEMS_RANDOM_SECONDS.entry(),
    Constants::GIFT_WRITERATE.entry(),
    Constants::GIFT_WRITERANDOM.entry(),
    Constants::FREE_GAME_FIRST_INTERVALS_SECONDS.entry(),
    Constants::FREE_GAME_INTERNAL_SECONDS.entry(),
    Constants::FREE_GAME_RANDOM_SECONDS.entry(),
    Constants::FREE_COINS_NUMBER.entry(),
    Constants::FREE_GEMS_NUMBER.entry(),
    Constants::GIFT_REGIFTWAIT.entry(),
    Constants::GIFT_READREFRESHRATE.entry(),
    Constants::FEED_MAXRATE_SEC.entry(),
    Constants::RANDOMPOPUP_CHANCE.entry(),
    Constants::RANDOMPOPUP_MINTIME.entry(),
    Constants::RANDOMPOPUP_MAXTIME.entry(),
    Constants::ACHIEVEMENTS_THUMB_WIDTH.entry(),
    Constants::ACHIEVEMENTS_THUMB_HEIGHT.entry(),
    Constants::CARD_DEFAULT_SPACING.entry(),
    Constants::CARD_SPACING_FROM_BOTTOM.entry(),
    Constants::GAME_BBAR_BUTTON_YBOTTOM.entry(),
    Constants::GAME_CHATPOPUP_Y.entry(),
    Constants::GAME_CHATPOPUP_INPUT_X.entry(),
    Constants::GAME_CHATPOPUP_INPUT_WIDTH.entry(),
    Constants::GAME_CHATPOPUP_INPUT_PADBOTTOM.entry(),
    Constants::GAME_CHATPOPUP_DISPLAYWIDTH.entry(),
    Constants::GAME_CHATPOPUP_DESCPAD.entry(),
    Constants::CASHOUT_POPUP_EARNED_YRIGHT.entry(),
    Constants::CASHOUT_POPUP_PADRIGHT.entry(),
    Constants::COINPACK_1.entry(),
    Constants::COINPACK_2.entry(),
    Constants::COINPACK_3.entry(),
    Constants::COINPACK_4.entry(),
    Constants::COINPACK_5.entry(),
    Constants::COINPACK_6.entry(),
    Constants::COINPACK_COUNT.entry(),
    Constants::CASHOUT_POPUP_ANIMINTERVAL_MILISECONDS.entry(),
    Constants::GAME_BACK_X.entry(),
    Constants::GAME_BACK_Y.entry(),
    Constants::GAME_BADGE_LABEL_X.entry(),
    Constants::GAME_BADGE_LABEL_Y.entry(),
    Constants::GAME_CHAT_XRIGHT.entry(),
    Constants::GAME_CHAT_Y.entry(),
    Constants::GAME_LITTLE_GEM_WIDTH.entry(),
    Constants::GAME_LITTLE_GEM_Y.entry(),
    Constants::GAME_SCORE_XCENTER.entry(),
    Constants::GAME_SCORE_Y.entry(),
}};

constexpr bool keysAreUnique()
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Starting after i compares each pair once, 70 * 69 / 2 = 2415 comparisons, done while
        // compiling.
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            if (table[i].key == table[j].key) {
                return false;
            }
        }
    }
    return true;
}

static_assert(keysAreUnique(), "a tuning constant is listed twice");

Constants::Lookup& lookupSlot()
{
    // Built on first use, so a call during another file's static initialisation finds it ready.
    static Constants::Lookup lookup;
    return lookup;
}

std::string valueText(std::string_view key)
{
    const auto& lookup = lookupSlot();
    // Calling an empty std::function would throw, so without a lookup the text is "0", which reads
    // as 0 for both types. The key is copied because the lookup takes a std::string.
    return lookup ? lookup(std::string(key)) : std::string("0");
}

} // namespace

void Constants::setLookup(Lookup lookup)
{
    // Replaces the previous lookup; whatever the new one refers to has to live as long as
    // constants are read through it.
    lookupSlot() = std::move(lookup);
}

std::int32_t Constants::readInt(std::string_view key)
{
    return common::AttributeText::toInt(valueText(key));
}

double Constants::readReal(std::string_view key)
{
    return common::AttributeText::toReal(valueText(key));
}

std::span<const ConstantEntry> Constants::all()
{
    // The table has static storage, so the span stays valid for the whole run.
    return table;
}

} // namespace quor::solitaire
