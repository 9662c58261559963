#include "core/utils/AppUtil.h"
#include "solitaire/view/game/card/Card.h"
#include "solitaire/view/gamecontrols/ControlsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quor::solitaire::testing {
namespace {

struct Screen {
    const char* name;
    double width;
    double height;
    int density;
};

/// The table on the phones and the tablet the game is drawn for, shot to /tmp/shots/table/.
struct TableLook : ControlsScene, ::testing::WithParamInterface<Screen> {
    Phone phone() const override { return {GetParam().width, GetParam().height, GetParam().density}; }

    void shotOfTable(const std::string& what)
    {
        runSeconds(kSettleSeconds);
        shot(*view, core::AppUtil::fullSizeWidth(), core::AppUtil::fullSizeHeight(), kFelt,
            "/tmp/shots/table/" + what + "_" + GetParam().name + ".png");
        ASSERT_TRUE(lastShot);
    }

    display::Point onStage(const Card& card, double dx, double dy) const
    {
        return table->localToGlobal({card.x() + dx, card.y() + dy});
    }
};

TEST_P(TableLook, ShowsAFreshDeal)
{
    open(games.getSinglePlayerGame(false));
    EXPECT_EQ(table->allCards.size(), 52U);
    shotOfTable("deal");
}

TEST_P(TableLook, ShowsAMidGameTableWithALongPileAndADragInProgress)
{
    open(soloGame({
        {"t1", "~134 ~124 ~114 131 122 113 102 093 084 073 064 053 044"},
        {"t2", "~103 092"},
        {"t3", "~071 ~062 051"},
        {"t4", "132 121"},
        {"t6", "~041 ~112 083"},
        {"t7", "~111 ~101 091 082"},
        {"f1", "012 022"},
        {"f2", "013 023 033"},
        {"f3", "014 024 034"},
        {"wp0", "043 052 061 074"},
        {"dp0", "~021 ~031 ~081 ~094 ~123 ~133 ~054 ~063 ~072"},
    }));
    shotOfTable("midgame");

    // The waste's top card, carried down over the tableau; the test stage is only as large as
    // the smallest phone's pixels, so the drag stays in its top left part.
    const auto& run = *table->allCards.at("074");
    const auto from = onStage(run, 20, 20);
    const auto to = onStage(run, -60, 160);
    down(from.x, from.y);
    move(to.x, to.y);
    frame();
    EXPECT_TRUE(run.dragging());
    shotOfTable("drag");
    up(to.x, to.y);
}

INSTANTIATE_TEST_SUITE_P(Screens, TableLook,
    ::testing::Values(
        Screen{"320x480", 320, 480, 2}, Screen{"320x568", 320, 568, 2}, Screen{"3x4_720x960", 360, 480, 2}),
    [](const auto& param) {
        auto name = std::string(param.param.name);
        std::replace(name.begin(), name.end(), 'x', '_');
        return name;
    });

} // namespace
} // namespace quor::solitaire::testing
