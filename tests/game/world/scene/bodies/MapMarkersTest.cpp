// The map markers of the scene's units and areas: only living units and shown areas whose label
// is not empty, with the label and colour of their kind (kind 1 by its head label's icon), the
// kind's marker icon as their order, the area's centre as its position, and no list at all when
// the manager holds nothing.
#include "game/framework/ColorTable.h"
#include "game/features/minimap/MapMarkerRecord.h"
#include "game/world/scene/MapMarkers.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "game/world/scene/SceneUnitTable.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Utf8(System::String* text)
{
    return text == nullptr ? std::string("<null>") : System::String::ToUtf8(text);
}

NuvraEngine::Color32 Entry(int32_t entry)
{
    return NuvraEngine::Color32::FromColor(ColorTable::Entry(entry));
}
} // namespace

TEST_F(SceneTest, UnitMarkersListTheLivingUnitsWithALabel)
{
    SceneObjectMgr::DestroyInstance();
    SceneObjectMgr* units = SceneObjectMgr::get_Instance();
    EXPECT_EQ(units->BuildMarkers(), nullptr) << "no units: no list";

    struct Row
    {
        uint16_t id;
        uint8_t kind;
        uint8_t state;
    } rows[] = {
        {11, 3, SceneObject::kShown},   // marker icon 4
        {12, 13, SceneObject::kShown},  // the battle unit: red, icon 3
        {13, 10, SceneObject::kShown},  // a kind without marker icon: no label
        {14, 3, SceneObjectMgr::kDeadState},
        {15, 3, SceneObjectMgr::kRemovedState},
        {16, 1, SceneObject::kShown},   // kind 1 without a head label shows icon 0: no label
        {17, 2, SceneObject::kShown},   // marker icon 5
    };
    std::vector<SceneUnitRecord> table;
    for (const Row& row : rows)
    {
        SceneUnitRecord unit;
        unit.id = row.id;
        unit.kind = row.kind;
        table.push_back(unit);
    }
    SceneUnitTable::Store(table);
    for (const Row& row : rows)
    {
        SceneObjectRecord record;
        record.objectId = row.id;
        record.x = row.id * 1.5f;
        record.z = -row.id * 1.0f;
        units->AddObject(record, 0, 0);
        units->SetState(row.id, row.state, false);
    }

    System::Collections::Generic::List<MapMarkerRecord>* markers = units->BuildMarkers();
    ASSERT_NE(markers, nullptr);
    struct Expected
    {
        uint16_t id;
        const char* label;
        uint8_t order;
        NuvraEngine::Color32 colour;
    } expected[] = {
        {11, "mapmark_kind4", 4, Entry(0)},
        {12, "mapmark_kind3", 3, Entry(15)},
        {17, "mapmark_kind5", 5, Entry(0)},
    };
    ASSERT_EQ(markers->GetCount(), static_cast<int32_t>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const MapMarkerRecord& marker = markers->Get(static_cast<int32_t>(i));
        EXPECT_EQ(marker.id, expected[i].id) << i;
        EXPECT_EQ(Utf8(marker.label), expected[i].label) << i;
        EXPECT_EQ(marker.order, expected[i].order) << i;
        EXPECT_TRUE(marker.colour.Equals(expected[i].colour)) << i;
        EXPECT_EQ(marker.targetType, MapMarkerRecord::kUnitTarget) << i;
        EXPECT_FLOAT_EQ(marker.x, expected[i].id * 1.5f) << i;
        EXPECT_FLOAT_EQ(marker.y, -expected[i].id * 1.0f) << i;
    }

    // One unit's marker whatever its state, but a dead unit has no label; an unknown id is zeroed.
    const MapMarkerRecord dead = units->GetMarker(14);
    EXPECT_EQ(dead.id, 14);
    EXPECT_FLOAT_EQ(dead.x, 21.0f);
    EXPECT_FALSE(dead.HasLabel());
    const MapMarkerRecord none = units->GetMarker(99);
    EXPECT_EQ(none.id, 0);
    EXPECT_EQ(none.targetType, 0);
    EXPECT_FALSE(none.HasLabel());

    // The list is reused: a second build does not add to the first. The map window reads the
    // same markers and looks through the sources the world installs.
    EXPECT_EQ(units->BuildMarkers(), markers);
    EXPECT_EQ(markers->GetCount(), static_cast<int32_t>(std::size(expected)));
    InstallMapMarkerSources();
    EXPECT_EQ(MapMarkerSources::GetUnitMarkers(), markers);
    EXPECT_EQ(MapMarkerSources::GetUnitMarker(17).order, 5);
    NuvraEngine::Color32 colour{};
    EXPECT_EQ(Utf8(MapMarkerSources::GetUnitMarkerLook(12, colour)), "mapmark_kind3");
    EXPECT_TRUE(colour.Equals(Entry(15)));
    EXPECT_EQ(Utf8(MapMarkerSources::GetUnitMarkerLook(14, colour)), "") << "a dead unit";
    EXPECT_TRUE(colour.Equals(Entry(0)));
    SceneUnitTable::Clear();
    SceneObjectMgr::DestroyInstance();
}

TEST_F(SceneTest, AreaMarkersListTheShownAreasOfKindOne)
{
    SceneAreaMgr::DestroyInstance();
    SceneAreaMgr* areas = SceneAreaMgr::get_Instance();
    EXPECT_EQ(areas->BuildMarkers(), nullptr) << "no areas: no list";
    const auto row = [](uint16_t id, uint8_t kind, int32_t x1, int32_t z1, int32_t x2, int32_t z2) {
        AreaRecord record;
        record.areaId = id;
        record.kind = kind;
        record.x1 = x1;
        record.z1 = z1;
        record.x2 = x2;
        record.z2 = z2;
        return record;
    };
    const AreaRecord table[] = {
        row(5, 1, 1000, 2000, 3000, 6000),
        row(6, 2, 0, 0, 1000, 1000),  // kind 2 has no area label
        row(7, 1, 0, 0, 1000, 1000),  // hidden below
        row(8, 1, -4000, 0, 0, -2000),
    };
    areas->Load(table, static_cast<int32_t>(std::size(table)));
    areas->SetAllStates(SceneArea::kShown);
    AreaState hidden;
    hidden.x2 = 1000;
    hidden.z2 = 1000;
    hidden.state = SceneArea::kHidden;
    areas->UpdateArea(7, hidden);

    System::Collections::Generic::List<MapMarkerRecord>* markers = areas->BuildMarkers();
    ASSERT_NE(markers, nullptr);
    ASSERT_EQ(markers->GetCount(), 2);
    EXPECT_EQ(markers->Get(0).id, 5);
    EXPECT_FLOAT_EQ(markers->Get(0).x, 2.0f);
    EXPECT_FLOAT_EQ(markers->Get(0).y, 4.0f);
    EXPECT_EQ(markers->Get(1).id, 8);
    EXPECT_FLOAT_EQ(markers->Get(1).x, -2.0f);
    EXPECT_FLOAT_EQ(markers->Get(1).y, -1.0f);
    for (int32_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(markers->Get(i).order, SceneObjectMgr::kNoMarkerIcon);
        EXPECT_EQ(markers->Get(i).targetType, MapMarkerRecord::kAreaTarget);
        EXPECT_EQ(Utf8(markers->Get(i).label), "mapmark_area");
    }
    areas->Clear();
    EXPECT_EQ(areas->BuildMarkers(), nullptr);
    SceneAreaMgr::DestroyInstance();
}
