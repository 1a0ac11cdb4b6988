// The editor's option tables: the stored values, labels in option order and the area-kind
// lookups, including the kinds that have no option.
#include <gtest/gtest.h>

#include "base/Error.h"
#include "maps/editor/MapOptionConfig.h"
#include "maps/navigation/ENavArea.h"

namespace {

using QVEditor::MapOptionConfig;
using QVGame::ENavArea;

// Position and stored value are different things: the restriction at position 8 stores 15 and the
// one at position 9 stores 12. Sorting the table or deriving values from positions would break
// this.
TEST(MapOptionConfig, TablesKeepTheirStoredValuesAndLabelOrder) {
    EXPECT_EQ(MapOptionConfig::FightModes().Length(), 8);
    const auto& r = MapOptionConfig::RestrictionTypes();
    ASSERT_EQ(r.Length(), 10);
    EXPECT_EQ(r.list[8].value, 15);
    EXPECT_EQ(r.list[9].value, 12);
    // The labels are a parallel list, so entry i of both lists must describe the same option.
    for (size_t i = 0; i < r.list.size(); ++i) EXPECT_EQ(r.textList[i], r.list[i].text);
    EXPECT_EQ(MapOptionConfig::SpecialAttrTypes().list[4].key, "canFollowEnter");
    EXPECT_EQ(MapOptionConfig::CenterTown, "1104001");
    EXPECT_EQ(&MapOptionConfig::NpcTypes(), &MapOptionConfig::NpcTypes()) << "built once";
}

TEST(MapOptionConfig, AreaKindsMapToPositionsAndColours) {
    const auto& e = MapOptionConfig::EnavOptions();
    // Kind to position and position to kind must be inverse; both directions are checked at 15.
    EXPECT_EQ(e.GetIndex(ENavArea::DoorEnd), 15);
    EXPECT_EQ(e.GetENavArea(15), ENavArea::DoorEnd);
    EXPECT_EQ(e.textList[15], "门13");
    auto c = e.GetColor(ENavArea::WalkUneven);
    // Colour channels run from 0 to 1, so a byte value of 235 is stored as 235/255.
    EXPECT_FLOAT_EQ(c.g, 235.f / 255);
    EXPECT_FLOAT_EQ(e.GetColor(ENavArea::Door9).a, 0.5f);
    // Kinds without an option raise instead of returning a default, and so does a position outside
    // the table.
    EXPECT_THROW(e.GetIndex(ENavArea::WalkQuick), Engine::ArgumentError);
    EXPECT_THROW(e.GetColor(ENavArea::JumpIdBegin), Engine::ArgumentError);
    EXPECT_THROW(e.GetENavArea(18), Engine::ArgumentError);
}

}  // namespace
