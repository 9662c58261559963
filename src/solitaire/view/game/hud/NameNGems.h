#pragma once

#include "common/ui/QuorAtlasImage.h"
#include "common/ui/QuorComponent.h"

#include <array>
#include <cstdint>
#include <memory>

namespace quor::solitaire {

class GameModel;

/// A player's four gems as a two by two block of icons, each lit while that gem is still there
/// for the player in this game; a spent gem shows its unlit icon, which lies beneath. The table
/// builds one, gives it the game before putting it on the stage, and calls update() on every
/// refresh of its heads-up display.
class NameNGems : public common::QuorComponent {
public:
    static constexpr const char* NAME = "quorvane.solitaire.view.game.hud::NameNGems";
    static constexpr int GEM_COUNT = 4;

    /// The x step between the two columns.
    double gemSpaceX = 10;
    /// Half the y step between the two rows.
    double gemSpaceY = 10;

    QUOR_FIELDS(NameNGems, (common::QuorComponent), (gemSpaceX, gemSpaceY))

    static void registerClass();

    /// isMe: the local player (lit while not used), else the other player (lit while they can
    /// still use it).
    void setGameModelAndIsMe(std::shared_ptr<GameModel> gameModel, bool isMe);
    void update();

    /// The icon of a gem id 1 to 4, lit or not; null for another id.
    std::shared_ptr<common::QuorAtlasImage> gemImage(std::int32_t gemId, bool lit) const;

    void markFields(common::FieldMarks& marks) const override;

protected:
    void onCreate() override;
    void draw() override;

private:
    void placeGems();
    bool isLit(std::int32_t gemId) const;

    std::shared_ptr<GameModel> _gameModel;
    bool _isMe = true;
    std::array<std::shared_ptr<common::QuorAtlasImage>, GEM_COUNT> _lit;
    std::array<std::shared_ptr<common::QuorAtlasImage>, GEM_COUNT> _unlit;
};

} // namespace quor::solitaire
