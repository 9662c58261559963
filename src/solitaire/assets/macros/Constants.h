#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace quor::solitaire {

enum class ConstantType { Int, Real };

/// A tuning constant's key in the configuration and the type it is read as.
struct ConstantEntry {
    std::string_view key;
    ConstantType type;
};

/// One tuning constant, read from the loaded configuration on every call: Constants::PRICE_SOLO().
template <class T> class Constant {
public:
    constexpr explicit Constant(std::string_view key) : _key(key) { }

    T operator()() const;
    constexpr std::string_view key() const { return _key; }
    constexpr ConstantEntry entry() const
    {
        return {_key, std::is_same_v<T, double> ? ConstantType::Real : ConstantType::Int};
    }

private:
    std::string_view _key;
};

using IntConstant = Constant<std::int32_t>;
using RealConstant = Constant<double>;

/// Prices, reward timers, A/B shares, feature switches and a few layout measures, which come with
/// the configuration rather than the program. Each is named after its key upper-cased and read by
/// the language-aware lookup of the configuration's constants, so a key with the device
/// language's suffix wins. A missing key reads 0; a text that is not a number reads 0 as an
/// integer and NaN as a real. Nothing is cached, and nothing may be read before the asset manager
/// has installed the lookup of the loaded configuration.
class Constants {
public:
    static constexpr std::size_t COUNT = 70;

    /// The value text of a key, as the asset manager finds it; "0" for a missing key.
    using Lookup = std::function<std::string(const std::string& key)>;
    /// Null reads every key as missing.
    static void setLookup(Lookup lookup);

    /// The leading integer of the value text: white space, a sign, "0x" for hexadecimal, never
    /// octal; wraps to 32 bits; 0 for a text without one.
    static std::int32_t readInt(std::string_view key);
    /// The leading decimal number of the value text, or NaN.
    static double readReal(std::string_view key);
    /// Every constant, grouped as below.
    static std::span<const ConstantEntry> all();

    // Shares (percentages) and switches.
    static constexpr IntConstant FUXENABLED{"fuxenabled"};
    static constexpr IntConstant SINGLEPLAYER_VISIBLE{"singleplayer_visible"};
    static constexpr IntConstant PLAYAGAINVISIBLE{"playagainvisible"};
    static constexpr IntConstant PLAYAGAINRANDOM{"playagainrandom"};
    static constexpr IntConstant MAPENABLED{"mapenabled"};
    static constexpr IntConstant MAP_ISFIRSTSCREEN{"map_isfirstscreen"};
    static constexpr IntConstant STANDINGENABLED{"standingenabled"};
    static constexpr IntConstant SLOTMACHINE_ENABLED{"slotmachine_enabled"};
    static constexpr IntConstant GIFT_ENABLE{"gift_enable"};
    static constexpr IntConstant FREE_GEMS_WHEN_ZERO{"free_gems_when_zero"};
    static constexpr IntConstant GA_MASK{"ga_mask"};

    // Prices, in coins or in lives.
    static constexpr IntConstant GEM1_COST{"gem1_cost"};
    static constexpr IntConstant GEM2_COST{"gem2_cost"};
    static constexpr IntConstant GEM3_COST{"gem3_cost"};
    static constexpr IntConstant GEM4_COST{"gem4_cost"};
    static constexpr IntConstant GEM5_COST{"gem5_cost"};
    static constexpr IntConstant HELP_COST{"help_cost"};
    static constexpr IntConstant PRICE_SOLO{"price_solo"};
    static constexpr IntConstant PRICE_RANDOM{"price_random"};
    static constexpr IntConstant PRICE_FB_NEW{"price_fb_new"};
    static constexpr IntConstant PRICE_FB_OLD{"price_fb_old"};

    // Free-reward timers, in seconds, and reward sizes.
    static constexpr IntConstant FREE_COINS_FIRST_INTERVAL_SECONDS{"free_coins_first_interval_seconds"};
    static constexpr IntConstant FREE_COINS_INTERVAL_SECONDS{"free_coins_interval_seconds"};
    static constexpr IntConstant FREE_GEMS_FIRST_INTERVAL_SECONDS{"free_gems_first_interval_seconds"};
    static constexpr IntConstant FREE_GEMS_INTERVAL_SECONDS{"free_gems_interval_seconds"};
    static constexpr IntConstant FREE_GEMS_RANDOM_SECONDS{"free_gems_random_seconds"};
    static constexpr IntConstant GIFT_WRITERATE{"gift_writerate"};
    static constexpr IntConstant GIFT_WRITERANDOM{"gift_writerandom"};
    static constexpr IntConstant FREE_GAME_FIRST_INTERVALS_SECONDS{"free_game_first_intervals_seconds"};
    static constexpr IntConstant FREE_GAME_INTERNAL_SECONDS{"free_game_internal_seconds"};
    static constexpr IntConstant FREE_GAME_RANDOM_SECONDS{"free_game_random_seconds"};
    static constexpr IntConstant FREE_COINS_NUMBER{"free_coins_number"};
    static constexpr IntConstant FREE_GEMS_NUMBER{"free_gems_number"};
    static constexpr IntConstant GIFT_REGIFTWAIT{"gift_regiftwait"};
    static constexpr IntConstant GIFT_READREFRESHRATE{"gift_readrefreshrate"};
    static constexpr IntConstant FEED_MAXRATE_SEC{"feed_maxrate_sec"};

    // The random-opponent offer: a chance in percent and a delay range in seconds.
    static constexpr RealConstant RANDOMPOPUP_CHANCE{"randompopup_chance"};
    static constexpr RealConstant RANDOMPOPUP_MINTIME{"randompopup_mintime"};
    static constexpr RealConstant RANDOMPOPUP_MAXTIME{"randompopup_maxtime"};

    // Layout measures, in design points.
    static constexpr IntConstant ACHIEVEMENTS_THUMB_WIDTH{"achievements_thumb_width"};
    static constexpr IntConstant ACHIEVEMENTS_THUMB_HEIGHT{"achievements_thumb_height"};
    static constexpr IntConstant CARD_DEFAULT_SPACING{"card_default_spacing"};
    static constexpr IntConstant CARD_SPACING_FROM_BOTTOM{"card_spacing_from_bottom"};
    static constexpr IntConstant GAME_BBAR_BUTTON_YBOTTOM{"game_bbar_button_yBottom"};
    static constexpr IntConstant GAME_CHATPOPUP_Y{"game_chatpopup_y"};
    static constexpr IntConstant GAME_CHATPOPUP_INPUT_X{"game_chatpopup_input_x"};
    static constexpr IntConstant GAME_CHATPOPUP_INPUT_WIDTH{"game_chatpopup_input_width"};
    static constexpr IntConstant GAME_CHATPOPUP_INPUT_PADBOTTOM{"game_chatpopup_input_padbottom"};
    static constexpr IntConstant GAME_CHATPOPUP_DISPLAYWIDTH{"game_chatpopup_displaywidth"};
    static constexpr IntConstant GAME_CHATPOPUP_DESCPAD{"game_chatpopup_descpad"};
    static constexpr IntConstant CASHOUT_POPUP_EARNED_YRIGHT{"cashout_popup_earned_yright"};
    static constexpr IntConstant CASHOUT_POPUP_PADRIGHT{"cashout_popup_padright"};

    // Carried by the configuration; nothing depends on them.
    static constexpr IntConstant COINPACK_1{"coinPack_1"};
    static constexpr IntConstant COINPACK_2{"coinPack_2"};
    static constexpr IntConstant COINPACK_3{"coinPack_3"};
    static constexpr IntConstant COINPACK_4{"coinPack_4"};
    static constexpr IntConstant COINPACK_5{"coinPack_5"};
    static constexpr IntConstant COINPACK_6{"coinPack_6"};
    static constexpr IntConstant COINPACK_COUNT{"coinPack_count"};
    static constexpr IntConstant CASHOUT_POPUP_ANIMINTERVAL_MILISECONDS{"cashout_popup_animinterval_miliseconds"};
    static constexpr IntConstant GAME_BACK_X{"game_back_x"};
    static constexpr IntConstant GAME_BACK_Y{"game_back_y"};
    static constexpr IntConstant GAME_BADGE_LABEL_X{"game_badge_label_x"};
    static constexpr IntConstant GAME_BADGE_LABEL_Y{"game_badge_label_y"};
    static constexpr IntConstant GAME_CHAT_XRIGHT{"game_chat_xRight"};
    static constexpr IntConstant GAME_CHAT_Y{"game_chat_y"};
    static constexpr IntConstant GAME_LITTLE_GEM_WIDTH{"game_little_gem_width"};
    static constexpr IntConstant GAME_LITTLE_GEM_Y{"game_little_gem_y"};
    static constexpr IntConstant GAME_SCORE_XCENTER{"game_score_xCenter"};
    static constexpr IntConstant GAME_SCORE_Y{"game_score_y"};
};

template <> inline std::int32_t Constant<std::int32_t>::operator()() const
{
    return Constants::readInt(_key);
}

template <> inline double Constant<double>::operator()() const
{
    return Constants::readReal(_key);
}

} // namespace quor::solitaire
