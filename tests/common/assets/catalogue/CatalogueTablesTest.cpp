/*
 * Checks the id tables of the catalogue as plain data, without any configuration: their length,
 * order, uniqueness and default entry, and how the atlas pictures divide among the atlases.
 */
#include "common/assets/catalogue/Atlases.h"
#include "common/assets/catalogue/Buttons.h"
#include "common/assets/catalogue/Images.h"
#include "common/assets/catalogue/Labels.h"
#include "common/assets/catalogue/Movies.h"
#include "common/assets/catalogue/VFXs.h"
#include "common/assets/catalogue/XMLs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string_view>

namespace quor::common {
namespace {

struct TableCase {
    const char* name;
    std::span<const std::string_view> ids;
    // A fixed number, to be changed together with the list: an id added or dropped fails the test
    // until it is.
    std::size_t count;
    std::string_view defaultId;
};

TEST(CatalogueTables, HoldEveryIdOfTheirListOnceInAscendingOrderWithADefault)
{
    const TableCase tables[] = {
        {"Atlases", Atlases::IDS, 213, "ingame-default"},
        {"Buttons", Buttons::IDS, 35, "default"},
        {"Images", Images::IDS, 48, "default"},
        {"Labels", Labels::IDS, 25, "default"},
        {"Movies", Movies::IDS, 7, "default"},
        {"VFXs", VFXs::IDS, 27, "default"},
        {"XMLs", XMLs::IDS, 10, "default"},
    };
    for (const auto& table : tables) {
        SCOPED_TRACE(table.name);
        EXPECT_EQ(table.ids.size(), table.count);
        // Sorting allows equal neighbours, so the next check rules out duplicates; it finds them
        // all only because equal ids stand side by side in a sorted table. The binary search
        // relies on the same order.
        EXPECT_TRUE(std::is_sorted(table.ids.begin(), table.ids.end()));
        EXPECT_EQ(std::adjacent_find(table.ids.begin(), table.ids.end()), table.ids.end());
        EXPECT_TRUE(std::binary_search(table.ids.begin(), table.ids.end(), table.defaultId));
    }
}

TEST(CatalogueTables, SplitTheirAtlasPicturesBetweenTheInterfaceAndTheStore)
{
    const auto inAtlas = [](std::string_view atlas) {
        // Compares the part before the first dash, so "ingame-default" counts for "ingame". An id
        // without a dash would be compared whole.
        return std::count_if(Atlases::IDS.begin(), Atlases::IDS.end(),
            [&](std::string_view id) { return id.substr(0, id.find('-')) == atlas; });
    };
    // 178 and 35 add up to 213, the full length of the table, so no picture belongs to any other
    // atlas.
    EXPECT_EQ(inAtlas(Atlases::ATLAS_INGAME_ID), 178);
    EXPECT_EQ(inAtlas(Atlases::ATLAS_STORE_ID), 35);
    EXPECT_EQ(inAtlas(Atlases::ATLAS_GAMEOVER_ID), 0);
    EXPECT_EQ(inAtlas(Atlases::ATLAS_CARDS_00_ID), 0);
}

} // namespace
} // namespace quor::common
