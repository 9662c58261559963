#pragma once

#include "engine/serial/Xml.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quor::common {
class QuorAtlasImage;
}

namespace quor::solitaire {

/// One piece of a story deck: a quest with its rule, parameters, cost, required gem and texts.
/// Texts are string-table keys made from the deck's key base and the piece's position from 0
/// ("c01_0_begin"); pictures are paths on the remote assets host. Built once and never changed.
class DeckPuzzlePieceModel {
public:
    static constexpr const char* ICON_SOLO = "ingame-player_icon_1_up";
    static constexpr const char* ICON_TWO_PLAYER = "ingame-player_icon_2_up";

    std::int32_t deckIndex = 0;
    std::int32_t index = 0;
    std::string achievementId;
    std::vector<std::string> params;
    /// The gem that must be on while the quest is met; 0 for none.
    std::int32_t gem = 0;
    /// Coins to buy the piece.
    std::int32_t cost = 0;
    bool multiplayer = false;

    DeckPuzzlePieceModel(
        const serial::XmlElement& element, std::int32_t deckIndex, std::int32_t index, std::string textBase);

    std::string beginTextId() const { return textId("_begin"); }
    std::string rewardTextId() const { return textId("_reward"); }
    std::string requirementsTextId() const { return textId("_reqires"); }
    std::string beginText() const;
    std::string rewardText() const;
    std::string requirements() const;
    /// The page name of the piece on the social network, as "retire_the_ace_01".
    std::string urlForFacebook() const;

    bool hasGemRequirement() const { return gem > 0; }
    /// The atlas image id of the player icon; the view makes the image.
    std::string iconId() const { return multiplayer ? ICON_TWO_PLAYER : ICON_SOLO; }
    const std::string& getArt() const { return _art; }
    std::string getArtURL() const { return "achievements/characters/" + _art + ".png"; }
    std::string getArtBackURL() const { return "achievements/characters/" + _art + "_ol.png"; }
    /// The atlas image id of the popup header, as "ingame-ui_popup_top_spades".
    std::string bg() const;
    /// New pictures from the loaded configuration, owned by the caller: the piece's icon (one or
    /// two players) and its popup header.
    std::shared_ptr<common::QuorAtlasImage> getIcon() const;
    std::shared_ptr<common::QuorAtlasImage> getPopupHeader() const;
    const std::string& getIconName() const { return _icon; }

private:
    std::string textId(const char* suffix) const;

    std::string _art;
    std::string _bg;
    std::string _icon;
    std::string _textBase;
};

} // namespace quor::solitaire
