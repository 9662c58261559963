/*
 * Builds an unlit and a lit icon for each gem once, in onCreate(), and afterwards shows a gem's
 * state only by toggling the lit one. update() puts the question to isLit(), which reads the game
 * model from the side chosen by setGameModelAndIsMe(). Both need the icons, so onCreate() must
 * have run first.
 */
#include "solitaire/view/game/hud/NameNGems.h"

#include "common/assets/AssetManager.h"
#include "common/ui/ComponentRegistry.h"
#include "solitaire/model/GameModel.h"

namespace quor::solitaire {

namespace {

/// Icons of gem id 1 to 4, in that order. The unlit diamond is named "gemicon_", the others
/// "gemicons_".
constexpr std::array<const char*, NameNGems::GEM_COUNT> LIT_IDS
    = {"ingame-gemicons_diamond_on", "ingame-gemicons_club_on", "ingame-gemicons_heart_on", "ingame-gemicons_spade_on"};
constexpr std::array<const char*, NameNGems::GEM_COUNT> UNLIT_IDS = {
    "ingame-gemicon_diamond_off", "ingame-gemicons_club_off", "ingame-gemicons_heart_off", "ingame-gemicons_spade_off"};
/// The icons are drawn at 20 points; the block sits under a player's name at about half that.
constexpr double ICON_SCALE = 0.55;
constexpr int COLUMNS = 2;
// Tested against an index of 0 to 3, this bit is clear for the first two gems and set for the last
// two.
constexpr int ROW_BIT = 2;

// Gem ids start at 1 and slots at 0. The caller must keep the id within 1 to 4, as an id of 0
// would wrap to a huge index.
std::size_t slotOf(std::int32_t gemId)
{
    return static_cast<std::size_t>(gemId - 1);
}

} // namespace

void NameNGems::registerClass()
{
    common::ComponentRegistry::add<NameNGems>(NAME);
}

void NameNGems::markFields(common::FieldMarks& marks) const
{
    common::QuorComponent::markFields(marks);
    marks.exposed("gemSpaceX").exposed("gemSpaceY");
}

void NameNGems::onCreate()
{
    common::QuorComponent::onCreate();
    for (std::size_t slot = 0; slot < GEM_COUNT; ++slot) {
        _unlit[slot] = common::AssetManager::getAtlasImage(UNLIT_IDS[slot]);
        _lit[slot] = common::AssetManager::getAtlasImage(LIT_IDS[slot]);
        // The unlit icon is added first so that the lit one covers it.
        for (const auto& icon : {_unlit[slot], _lit[slot]}) {
            icon->setScale(ICON_SCALE);
            icon->setTouchable(false);
            addChild(icon);
        }
    }
    placeGems();
    update();
}

void NameNGems::setGameModelAndIsMe(std::shared_ptr<GameModel> gameModel, bool isMe)
{
    _gameModel = std::move(gameModel);
    _isMe = isMe;
    update();
}

void NameNGems::update()
{
    for (std::int32_t gemId = 1; gemId <= GEM_COUNT; ++gemId) {
        _lit[slotOf(gemId)]->setVisible(isLit(gemId));
    }
}

bool NameNGems::isLit(std::int32_t gemId) const
{
    // Before a game is set, all gems count as available.
    if (!_gameModel) {
        return true;
    }
    return _isMe ? !_gameModel->isGemUsed(gemId) : _gameModel->canTheyUseGem(gemId);
}

std::shared_ptr<common::QuorAtlasImage> NameNGems::gemImage(std::int32_t gemId, bool lit) const
{
    // Checked before slotOf(), which has no bounds check.
    if (gemId < 1 || gemId > GEM_COUNT) {
        return nullptr;
    }
    return lit ? _lit[slotOf(gemId)] : _unlit[slotOf(gemId)];
}

void NameNGems::placeGems()
{
    for (std::int32_t gemId = 1; gemId <= GEM_COUNT; ++gemId) {
        const auto index = gemId - 1;
        // The rows lie twice gemSpaceY apart: the row bit is 2, not 1.
        const double gemX = (index % COLUMNS) * gemSpaceX;
        // With both spacings at 10, gem 4 has index 3 and lies at (10, 20); gem 3 has index 2 and
        // lies at (0, 20).
        const double gemY = (index & ROW_BIT) * gemSpaceY;
        _unlit[slotOf(gemId)]->setPosition(gemX, gemY);
        _lit[slotOf(gemId)]->setPosition(gemX, gemY);
    }
}

void NameNGems::draw()
{
    // Placed again on each draw, so a changed spacing takes effect without rebuilding the icons.
    placeGems();
    common::QuorComponent::draw();
}

} // namespace quor::solitaire
