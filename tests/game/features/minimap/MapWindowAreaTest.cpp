// The map window's area map over real UI elements: the grid cells placed by their codes below
// everything else with hidden cells skipped and the bounds from the placed cells, the cell
// sprites by type, the markers from the units and then the areas in ascending order (the lowest
// drawn on top, the arrow above all, at most the marker pool's count), the image map's markers by
// the scale factor (none without the units' list), the arrow left alone when its place is
// unchanged, the centring, the marker-state updates, the list click's flag, the marker list's
// lines (their marker shown, a tap's flag and walk), the release on Close
// and the drawing faults: range and null faults stop the drawing and are logged once for their
// cell, other faults are not hidden.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/features/minimap/AreaMapLayout.h"
#include "game/features/minimap/views/MapMarker.h"
#include "game/features/minimap/views/MapMarkerListItem.h"
#include "game/features/minimap/MapMarkerRecord.h"
#include "game/features/minimap/views/MapWindow.h"
#include "game/features/worldmap/WorldMapMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/records/MapPointRecord.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/data/tables/ActivityTables.h"
#include "engine/ui/Text.h"
#include "game/features/scene/SceneMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassOf.h"
#include "game/ui/gameutil/GameUtil.h"
#include "tests/game/framework/EchoTextSource.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/support/ScannedRows.h"
#include "tests/support/ScriptFieldSerialization.h"
#include "tools/ui/UISpriteSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::RectTransform;
using NuvraEngine::Vector2;
using NuvraEngine::UI::Image;

// The marker sources of the fixtures: the units' and the areas' records (null: no list).
MapMarkerList* g_Units = nullptr;
// Both lists stay null until a test sets them, and null is a case of its own: the grid map then
// draws the other source's markers, while the image map without g_Units draws none, not even the
// areas.
MapMarkerList* g_Areas = nullptr;
// Makes FixtureUnits throw an invalid-operation fault, which is neither a range nor a null fault,
// so a test can show that it gets through FillAreaMap.
bool g_ThrowFromUnits = false;
// The sprite name FixtureLook answers with. Tests change it between marker updates to stand for a
// unit whose look has changed.
std::string g_Look;
// Called by the window through MapMarkerSources while it draws, so a throw here starts in the
// middle of a fill, after the window has begun its work.
MapMarkerList* FixtureUnits()
{
    if (g_ThrowFromUnits)
        Runtime::ThrowInvalidOperation("the units' source failed");
    return g_Units;
}
MapMarkerList* FixtureAreas()
{
    return g_Areas;
}
// Finds one unit by its id in the same list FixtureUnits hands out. The first match wins; a null
// list or an unknown id gives a default record instead of a fault.
MapMarkerRecord FixtureUnit(uint16_t id)
{
    for (int32_t i = 0; g_Units != nullptr && i < g_Units->GetCount(); ++i)
        if (g_Units->Get(i).id == id)
            return g_Units->Get(i);
    return MapMarkerRecord{};
}
// Gives the same look for every id. The colour (10, 20, 30) differs on purpose from the (200, 100,
// 50) that Record sets, so a marker's colour tells whether it came from its record or from a later
// state update.
System::String* FixtureLook(uint16_t, NuvraEngine::Color32& colour)
{
    colour = NuvraEngine::Color32{10, 20, 30, 255};
    return System::String::NewUtf8(g_Look.c_str());
}

// Builds a marker record whose label is the name of the sprite to draw and whose name is "object"
// and the id, as id 9 gives "object 9". The order decides the marker's place in the merged list;
// the type defaults to 1, so area records pass theirs explicitly.
MapMarkerRecord Record(uint16_t id, float x, float y, const char* label, uint8_t order, uint8_t type = 1)
{
    MapMarkerRecord record;
    record.id = id;
    record.x = x;
    record.y = y;
    record.colour = NuvraEngine::Color32{200, 100, 50, 255};
    record.label = System::String::NewUtf8(label);
    record.name = System::String::NewUtf8(("object " + std::to_string(id)).c_str());
    record.order = order;
    record.targetType = type;
    return record;
}

// Copies the records into a runtime list in the order given. The order of the arguments is
// therefore the source's order, which the tests keep different from the marker order to show that
// the window sorts.
MapMarkerList* ListOf(const ScannedRows<MapMarkerRecord>& records)
{
    auto* list = Runtime::New<MapMarkerList>();
    for (const MapMarkerRecord& record : records)
        list->Add(record);
    return list;
}

// Takes the hidden marker before the rotation, so a turned visible cell has to spell out the 0
// between them, as in Cell(305, 2, 0, 90).
GridCellRecord Cell(uint16_t code, uint8_t type, uint8_t hidden = 0, uint16_t rotation = 0)
{
    GridCellRecord cell;
    cell.code = code;
    cell.cellType = type;
    cell.hiddenMarker = hidden;
    cell.rotation = rotation;
    return cell;
}

// The state value of the hub's marker notification.
uint64_t MarkerState(uint8_t type, uint16_t id, bool shown)
{
    // The type fills bits 0 to 7, the id bits 16 to 31, and bit 40 says shown: type 1, id 7, shown
    // gives 0x10000070001. Each part is widened to 64 bits before its shift, since moving a 32-bit
    // int by 40 would be undefined.
    return static_cast<uint64_t>(type) | (static_cast<uint64_t>(id) << 16) | (static_cast<uint64_t>(shown ? 1 : 0) << 40);
}

// Sets up the static state the map window reads (marker sources, cell table, view state, sprite
// cache) before each test and clears it after. Tests fill g_Units, g_Areas and the cell table,
// build a window with MakeMap and then call the window directly, without a frame loop.
class MapWindowAreaTest : public UIScriptTest
{
protected:
    MapWindowAreaTest() : sprites(std::make_unique<UISpriteSet>())
    {
        RegisterMinimapClasses();
        // A test that sets its own text source has the one it found put back.
        previousTexts = TextUtil::GetTextSource();
        MapViewState::ResetStatics();
        // The log of reported faults is static and keeps one entry for each fault, so an entry
        // left by an earlier test would both change the counts checked here and keep the same
        // fault from being logged again.
        MapWindow::ResetFaultLog();
        GridCellTable::Clear();
        g_Units = g_Areas = nullptr;
        g_ThrowFromUnits = false;
        g_Look.clear();
        // The four sources are the units' list, the areas' list, the lookup of one unit by id and
        // the look used by marker-state updates.
        MapMarkerSources::Install(&FixtureUnits, &FixtureAreas, &FixtureUnit, &FixtureLook);
        // The window finds its sprites by these names: mapcell_ with the cell type, areamap_ with
        // the picture number passed to FillAreaMap, and a marker's label as it stands. A test that
        // needs another sprite has to add its name here.
        const char* names[] = {"mapcell_1", "mapcell_2", "mapcell_3", "mapcell_4", "mapcell_5", "mapcell_6",
                               "mark_a", "mark_b", "areamap_7"};
        auto* array = System::ArrayOf<NuvraEngine::Sprite*>::New(static_cast<int32_t>(std::size(names)));
        for (int32_t i = 0; i < array->GetLength(); ++i)
        {
            UISpriteSpec spec;
            spec.name = names[i];
            spec.width = 8;
            spec.height = 8;
            array->At(i) = sprites->Add(spec);
            // The handle keeps the sprite from being collected for the whole test, whatever the
            // window or the cache does with its own reference. The destructor frees it.
            handles.push_back(Runtime::GCHandle::New(array->At(i)));
        }
        UIAssetCache::CacheSprites(array);
    }
    // Undoes the static state in an order that matters: the cache lets go of the sprites before
    // their handles are freed, and the sprite set itself goes last, as a member destroyed after
    // this body has run.
    ~MapWindowAreaTest() override
    {
        MapMarkerSources::ResetStatics();
        GridCellTable::Clear();
        MapViewState::ResetStatics();
        UIAssetCache::Reset();
        for (uint32_t handle : handles)
            Runtime::GCHandle::Free(handle);
        // This also covers a test that ends early: a failed ASSERT returns at once and skips the
        // test's own reset, which would leave TextUtil pointing at a text source on a stack frame
        // that is gone.
        TextUtil::SetTextSource(previousTexts);
    }

    RectTransform* Rect(GameObject* object) { return object->GetComponent<RectTransform>(); }

    // A map window with both maps: a 200 x 200 grid frame over 40-unit cells, a 400 x 200 scene
    // picture at scale factor 2 in a 300 x 200 viewport.
    MapWindow* MakeMap(bool withCells = true)
    {
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* root = MakeElement("UI041Map", canvas, 0, 0, 1136, 640);
        auto* map = root->AddComponent<MapWindow>();
        map->gridMapViewport = Rect(MakeElement("GridViewport", root, 0, 0, 220, 220));
        map->gridMapFrame = Rect(MakeElement("GridFrame", map->gridMapViewport->get_gameObject(), 0, 0, 200, 200));
        // The 10 x 10 size is a mere start value: filling the grid sets the content's size from
        // the placed cells.
        map->gridContent = Rect(MakeElement("GridContent", map->gridMapFrame->get_gameObject(), 0, 0, 10, 10));
        if (withCells)
        {
            GameObject* cell = MakeElement("CellTemplate", root, 0, 0, 40, 40);
            cell->AddComponent<Image>();
            map->cellTemplate = Rect(cell);
        }
        GameObject* gridMark = MakeElement("GridMarkTemplate", root, 0, 0, 8, 8);
        gridMark->AddComponent<Image>();
        map->gridMarkerTemplate = gridMark;
        // The arrow and the flag are children of the content that also takes the cells and
        // markers, so their sibling indices can be compared and decide what is drawn on top.
        map->gridMapArrow = MakeElement("GridArrow", map->gridContent->get_gameObject(), 0, 0, 8, 8)->AddComponent<Image>();
        map->gridMapTargetFlag = MakeElement("GridFlag", map->gridContent->get_gameObject(), 0, 0, 8, 8)->AddComponent<Image>();

        map->imageMapViewport = Rect(MakeElement("ImageViewport", root, 0, 0, 300, 200));
        map->imageMapContent = Rect(MakeElement("ImageContent", map->imageMapViewport->get_gameObject(), 0, 0, 400, 200));
        map->sceneImage = MakeElement("SceneImage", map->imageMapContent->get_gameObject(), 0, 0, 400, 200)->AddComponent<Image>();
        map->imageMapArrow = MakeElement("ImageArrow", map->sceneImage->get_gameObject(), 0, 0, 8, 8)->AddComponent<Image>();
        // Shares its parent with the image map's arrow and markers, so its place in the drawing
        // order can be checked against theirs.
        map->imageMapTop = MakeElement("ImageTop", map->sceneImage->get_gameObject(), 0, 0, 8, 8)->get_transform();
        map->imageMapTargetFlag = MakeElement("ImageFlag", map->sceneImage->get_gameObject(), 0, 0, 8, 8)->AddComponent<Image>();
        GameObject* imageMark = MakeElement("ImageMarkTemplate", root, 0, 0, 8, 8);
        imageMark->AddComponent<Image>();
        map->imageMarkerTemplate = imageMark;
        // Scene positions are multiplied by this on the image map: a marker at (10, 20) is drawn
        // at (20, 40).
        map->imageMapScaleFactor = 2.0f;
        map->OnInit();
        return map;
    }

    // Gives "-" for an image without a sprite, so a missing sprite shows up as a readable mismatch
    // and not as a null fault in the test.
    static std::string SpriteName(Image* image)
    {
        NuvraEngine::Sprite* sprite = image->get_sprite();
        return sprite == nullptr ? std::string("-") : System::String::ToUtf8(sprite->get_name());
    }

    std::unique_ptr<UISpriteSet> sprites;
    // One handle for each cached sprite, held from the constructor to the destructor.
    std::vector<uint32_t> handles;
    TextSource* previousTexts = nullptr;
};
} // namespace

// Checks placing, sprite choice, turning, bounds and drawing order in one fill, because they all
// come from the same pass over the stored cells.
TEST_F(MapWindowAreaTest, GridCellsArePlacedByCodeAndHiddenCellsSkipped)
{
    MapWindow* map = MakeMap();
    map->mapKind = MapWindow::kGridMapKind;
    // Five keys, the third hidden; types 0 and 7 take type 4's sprite.
    GridCellTable::Store({Cell(305, 2, 0, 90), Cell(101, 0), Cell(909, 3, AreaMapLayout::kHiddenCell),
                          Cell(203, 7), Cell(402, 6)});
    // The argument is the number of the scene picture, which matters to the image map; the grid
    // tests pass 0 and take their cells from GridCellTable.
    map->FillAreaMap(0);
    EXPECT_FLOAT_EQ(map->GetCellSize(), 40.0f);
    // A cell of 40 map units stands for 45 scene units, so a scene distance is multiplied by 40 /
    // 45 to get a distance on the grid.
    EXPECT_FLOAT_EQ(map->GetGridUnit(), 40.0f / 45.0f);
    const struct
    {
        int32_t cell;
        bool shown;
        // The code's hundreds give the column and its last two digits the row, each times the cell
        // size: 305 gives (3 * 40, 5 * 40) = (120, 200) and 402 gives (160, 80).
        Vector2 at;
        const char* sprite;
    } cases[] = {
        {0, true, {120, 200}, "mapcell_2"},
        {1, true, {40, 40}, "mapcell_4"},
        {2, false, {0, 0}, "-"},
        {3, true, {80, 120}, "mapcell_4"},
        {4, true, {160, 80}, "mapcell_6"},
    };
    // The index is the cell's place in the stored rows. A hidden cell uses up its index, so 203 is
    // still cell 3 although the cell before it is not drawn.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cell);
        Image* cell = map->GetCell(c.cell);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->get_gameObject()->get_activeSelf(), c.shown);
        // A hidden cell is checked for being inactive and no more; its position and sprite have no
        // meaning.
        if (!c.shown)
            continue;
        EXPECT_EQ(cell->get_rectTransform()->get_anchoredPosition(), c.at);
        EXPECT_EQ(SpriteName(cell), c.sprite);
    }
    // Cells past the stored rows must be off, or a smaller map would show leftovers of a larger
    // one.
    for (int32_t i = 5; i < AreaMapLayout::kCellCount; ++i)
        EXPECT_FALSE(map->GetCell(i)->get_gameObject()->get_activeSelf()) << i;
    // The stored rotation of 90 is applied as -90 about z, which reads back as 270 in the range
    // from 0 to 360.
    EXPECT_NEAR(map->GetCell(0)->get_rectTransform()->get_localEulerAngles().z, 270.0f, 0.01f) << "turned by -90";
    // The bounds come from the placed cells only (909 would give 360).
    EXPECT_FLOAT_EQ(map->GetGridMinX(), 40.0f);
    EXPECT_FLOAT_EQ(map->GetGridMinY(), 40.0f);
    EXPECT_FLOAT_EQ(map->GetGridMaxX(), 160.0f);
    EXPECT_FLOAT_EQ(map->GetGridMaxY(), 200.0f);
    // The content reaches one cell past the largest placement on each axis: 160 + 40 = 200 wide
    // and 200 + 40 = 240 high.
    EXPECT_EQ(map->gridContent->get_sizeDelta(), (Vector2{200.0f, 240.0f}));
    // Cells are drawn below everything else: the last placed is the first sibling.
    EXPECT_EQ(map->GetCell(4)->get_transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(map->GetLoggedFaultCount(), 0);
}

// Fills the grid through DataMgr's table handler in place of GridCellTable::Store, so it covers
// the way from the stored rows to the drawn cells, including which column ends up as type, hidden
// marker and rotation.
TEST_F(MapWindowAreaTest, TheGridIsTheMapsCellTableThePerMapRoutineStores)
{
    MapWindow* map = MakeMap();
    map->mapKind = MapWindow::kGridMapKind;
    // The map's cell table as the per-map routine's store handler takes it: key (the code), two
    // bytes (the second the hidden marker), the cell type, the rotation.
    auto* rows = System::ArrayOf<MapCellRow>::New(3);
    rows->At(0) = MapCellRow{203, 0, 0, 0, 2, 0};
    rows->At(1) = MapCellRow{101, 0, AreaMapLayout::kHiddenCell, 0, 1, 0};
    rows->At(2) = MapCellRow{102, 0, 0, 0, 6, 90};
    DataMgr::get_Instance()->StoreDataTable02(rows);
    map->FillAreaMap(0);
    EXPECT_TRUE(map->GetCell(0)->get_gameObject()->get_activeSelf());
    // Code 203 is column 2 and row 3: (2 * 40, 3 * 40) = (80, 120). Likewise 102 further down
    // gives (40, 80).
    EXPECT_EQ(map->GetCell(0)->get_rectTransform()->get_anchoredPosition(), (Vector2{80.0f, 120.0f}));
    EXPECT_EQ(SpriteName(map->GetCell(0)), "mapcell_2");
    EXPECT_FALSE(map->GetCell(1)->get_gameObject()->get_activeSelf()) << "the hidden marker";
    EXPECT_EQ(map->GetCell(2)->get_rectTransform()->get_anchoredPosition(), (Vector2{40.0f, 80.0f}));
    EXPECT_EQ(SpriteName(map->GetCell(2)), "mapcell_6");
    EXPECT_FALSE(map->GetCell(3)->get_gameObject()->get_activeSelf());
}

// The units and the areas are merged into one list sorted by order, so index 0 is the marker with
// the lowest order from either source. Indices and drawing order run opposite ways: the lower the
// index, the higher the sibling index.
TEST_F(MapWindowAreaTest, GridMarkersFollowTheirOrderWithTheLowestOnTopAndTheArrowAboveAll)
{
    MapWindow* map = MakeMap();
    map->mapKind = MapWindow::kGridMapKind;
    GridCellTable::Store({Cell(101, 1)});
    // The units are given out of order and the area's order falls between theirs, so neither
    // source order nor units before areas would give the expected 9, 4, 7.
    g_Units = ListOf({Record(7, 22.5f, 22.5f, "mark_a", 3), Record(8, 67.5f, 22.5f, "", 0) /* no label: no marker */,
                      Record(9, 45.0f, 67.5f, "mark_b", 1)});
    g_Areas = ListOf({Record(4, 22.5f, 67.5f, "mark_a", 2, 2)});
    map->FillAreaMap(0);
    ASSERT_EQ(map->GetGridMarkerCount(), 3);
    const struct
    {
        uint16_t id;
        int32_t order;
        // Scene point (22.5, 22.5) is the middle of cell 101, which is drawn at (40, 40). Unit 9
        // at (45, 67.5) lies 22.5 and 45 scene units further, so it lands 20 and 40 map units
        // further, at (60, 80).
        Vector2 at;
    } expected[] = {
        {9, 1, {40.0f + 22.5f * 40.0f / 45.0f, 40.0f + 45.0f * 40.0f / 45.0f}},
        {4, 2, {40.0f, 80.0f}},
        {7, 3, {40.0f, 40.0f}},
    };
    for (int32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        MapMarker* marker = map->GetMarkerAt(i);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->GetId(), expected[i].id);
        EXPECT_EQ(marker->GetOrder(), expected[i].order);
        EXPECT_NEAR(marker->GetPosition().x, expected[i].at.x, 1e-4f);
        EXPECT_NEAR(marker->GetPosition().y, expected[i].at.y, 1e-4f);
        EXPECT_EQ(marker->GetImage()->get_transform()->get_parent(), map->gridContent);
    }
    // An index outside the list gives null on both sides and no range fault.
    EXPECT_EQ(map->GetMarkerAt(3), nullptr);
    EXPECT_EQ(map->GetMarkerAt(-1), nullptr);
    // Marker 1 drawn above 2 and 3, the arrow above all.
    const int32_t first = map->GetMarkerAt(0)->GetImage()->get_transform()->GetSiblingIndex();
    EXPECT_GT(first, map->GetMarkerAt(1)->GetImage()->get_transform()->GetSiblingIndex());
    EXPECT_GT(map->GetMarkerAt(1)->GetImage()->get_transform()->GetSiblingIndex(),
              map->GetMarkerAt(2)->GetImage()->get_transform()->GetSiblingIndex());
    EXPECT_GT(map->gridMapArrow->get_transform()->GetSiblingIndex(), first);
    EXPECT_EQ(SpriteName(map->GetMarkerAt(0)->GetImage()), "mark_b");
    EXPECT_EQ(System::String::ToUtf8(map->GetMarkerAt(0)->GetName()), "object 9");

    // The map holds at most the marker pool's count: 50 records make 40 markers.
    map->Close(false);
    // Closing empties the marker list, so the second fill starts from nothing and its count is
    // that of the 50 new records alone.
    EXPECT_EQ(map->GetGridMarkerCount(), 0);
    ScannedRows<MapMarkerRecord> many;
    for (uint16_t id = 1; id <= 50; ++id)
        many.push_back(Record(id, 30.0f, 30.0f, "mark_a", static_cast<uint8_t>(id)));
    g_Units = ListOf(many);
    // Without an areas' list the grid map still draws the units. The image map is not as tolerant
    // the other way round: it needs the units' list.
    g_Areas = nullptr;
    map->FillAreaMap(0);
    EXPECT_EQ(map->GetGridMarkerCount(), MapWindow::kMarkerLimit);
}

// The image map differs from the grid map in three ways checked here: positions are scaled by the
// factor without any cell offset, the markers hang under the scene image, and a missing units'
// list means no markers at all.
TEST_F(MapWindowAreaTest, ImageMapMarkersNeedTheUnitsListAndScaleByTheFactor)
{
    MapWindow* map = MakeMap();
    map->mapKind = MapWindow::kImageMapKind;
    g_Areas = ListOf({Record(4, 10.0f, 20.0f, "mark_a", 2, 2)});
    map->FillAreaMap(7);
    EXPECT_EQ(SpriteName(map->sceneImage), "areamap_7");
    EXPECT_EQ(map->GetImageMarkerCount(), 0) << "without the units' list the areas add none";

    // Order 255 is the largest the byte can hold and has to sort after the area's 2, so the area
    // is marker 0 although it comes from the second source.
    g_Units = ListOf({Record(5, 30.0f, -5.0f, "mark_b", 255)});
    // Set before the fill, because filling the map also places the arrow and centres the content
    // on it.
    MapViewState::SetPlayerPosition(Vector2{15.0f, 25.0f});
    map->FillAreaMap(7);
    ASSERT_EQ(map->GetImageMarkerCount(), 2);
    EXPECT_EQ(map->GetMarkerAt(0)->GetId(), 4);
    EXPECT_EQ(map->GetMarkerAt(0)->GetPosition(), (Vector2{20.0f, 40.0f}));
    // Negative coordinates are scaled like the others: (30, -5) times 2 is (60, -10).
    EXPECT_EQ(map->GetMarkerAt(1)->GetPosition(), (Vector2{60.0f, -10.0f}));
    EXPECT_EQ(map->GetMarkerAt(1)->GetImage()->get_transform()->get_parent(), map->sceneImage->get_transform());
    // The arrow at the player's place by the factor, then the top object, above the markers.
    EXPECT_EQ(map->imageMapArrow->get_rectTransform()->get_anchoredPosition(), (Vector2{30.0f, 50.0f}));
    const int32_t arrow = map->imageMapArrow->get_transform()->GetSiblingIndex();
    EXPECT_EQ(map->imageMapTop->GetSiblingIndex(), arrow + 1);
    EXPECT_LT(map->GetMarkerAt(1)->GetImage()->get_transform()->GetSiblingIndex(), arrow);
    // Centred: the content puts the arrow on the viewport's centre.
    EXPECT_EQ(map->imageMapContent->get_anchoredPosition(), (Vector2{-30.0f, -50.0f}));

    // A list click shows the image map's flag at the marker, not the grid's.
    map->gridMapTargetFlag->get_gameObject()->SetActive(false);
    map->imageMapTargetFlag->get_gameObject()->SetActive(false);
    // The last two arguments are the marker's place on the map, already scaled, and the flag takes
    // them as they are.
    map->OnMarkerListClick(1, 5, 60.0f, -10.0f);
    EXPECT_TRUE(map->imageMapTargetFlag->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(map->gridMapTargetFlag->get_gameObject()->get_activeSelf());
    EXPECT_EQ(map->imageMapTargetFlag->get_rectTransform()->get_anchoredPosition(), (Vector2{60.0f, -10.0f}));

    // Close gives the images back to the pool under the content root.
    GameObject* image = map->GetMarkerAt(1)->GetImage()->get_gameObject();
    map->Close(false);
    EXPECT_EQ(map->GetImageMarkerCount(), 0);
    EXPECT_FALSE(image->get_activeSelf());
    EXPECT_EQ(image->get_transform()->get_parent(), map->imageMapContent);
}

// The arrow is moved and turned together, and both are skipped when its place has not changed. A
// change of facing alone is therefore not shown until the player moves.
TEST_F(MapWindowAreaTest, TheGridArrowIsNotTurnedWhenItsPlaceIsUnchanged)
{
    MapWindow* map = MakeMap();
    map->mapKind = MapWindow::kGridMapKind;
    GridCellTable::Store({Cell(101, 1)});
    MapViewState::SetPlayerPosition(Vector2{67.5f, 22.5f});
    MapViewState::SetFacing(30.0f);
    map->FillAreaMap(0);
    RectTransform* arrow = map->gridMapArrow->get_rectTransform();
    // (67.5, 22.5) is the middle of the cell right of 101: one cell of 45 scene units further in
    // x, so 40 + 40 = 80.
    EXPECT_EQ(arrow->get_anchoredPosition(), (Vector2{80.0f, 40.0f}));
    EXPECT_NEAR(arrow->get_eulerAngles().z, 30.0f, 0.01f);
    // The grid map is centred the same way as the image map: the content takes minus the arrow's
    // place.
    EXPECT_EQ(map->gridContent->get_anchoredPosition(), (Vector2{-80.0f, -40.0f}));
    MapViewState::SetFacing(60.0f);
    map->UpdatePlayerArrow();
    EXPECT_NEAR(arrow->get_eulerAngles().z, 30.0f, 0.01f) << "same place: not turned";
    // While held, the drawn arrow stays at (80, 40), but the window still works out the player's
    // place, so GetGridArrowPosition already answers (40, 40).
    map->holdArrow = true;
    MapViewState::SetPlayerPosition(Vector2{22.5f, 22.5f});
    map->UpdatePlayerArrow();
    EXPECT_EQ(arrow->get_anchoredPosition(), (Vector2{80.0f, 40.0f})) << "held";
    EXPECT_EQ(map->GetGridArrowPosition(), (Vector2{40.0f, 40.0f}));
    map->holdArrow = false;
    // The held update must not count as drawn. If the place worked out during the hold were taken
    // as the last one, this call would see no change and leave the arrow where it was.
    map->UpdatePlayerArrow();
    EXPECT_EQ(arrow->get_anchoredPosition(), (Vector2{40.0f, 40.0f}));
    EXPECT_NEAR(arrow->get_eulerAngles().z, 60.0f, 0.01f);
}

// One marker is taken through a run of state updates, each starting from what the one before left,
// so the rows cannot be reordered without new expected values.
TEST_F(MapWindowAreaTest, MarkerStatesShowHideAndAddMarkers)
{
    MapWindow* map = MakeMap();
    map->mapKind = MapWindow::kGridMapKind;
    GridCellTable::Store({Cell(101, 1)});
    g_Units = ListOf({Record(7, 22.5f, 22.5f, "mark_a", 3)});
    map->FillAreaMap(0);
    ASSERT_EQ(map->GetGridMarkerCount(), 1);
    MapMarker* marker = map->GetMarkerAt(0);
    // The first fill has already loaded the marker's sprite, so the loads in the table are counted
    // from here.
    const int32_t loads = marker->GetSpriteLoads();

    struct Case
    {
        const char* what;
        // Type, id and shown flag packed by MarkerState. A marker is matched by type and id
        // together: type 2 with id 7 leaves the type 1 marker as it was, still hidden by the row
        // before.
        uint64_t state;
        const char* look;
        int32_t count;
        // Adds up over the rows: the fifth row loads "mark_b" once, and the sixth still expects 1
        // because nothing more was loaded.
        int32_t loads;
        bool shown;
    } cases[] = {
        {"id 0 is ignored", MarkerState(1, 0, true), "mark_b", 1, 0, true},
        {"the same sprite is not reloaded", MarkerState(1, 7, true), "mark_a", 1, 0, true},
        {"hidden keeps the marker", MarkerState(1, 7, false), "mark_a", 1, 0, false},
        {"another target type is another object", MarkerState(2, 7, false), "mark_b", 1, 0, false},
        {"a new look loads its sprite", MarkerState(1, 7, true), "mark_b", 1, 1, true},
        {"an unmarked hidden object does nothing", MarkerState(1, 8, false), "mark_a", 1, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Set before the update, because OnMarkerChanged asks for the look through FixtureLook
        // while it runs.
        g_Look = c.look;
        map->OnMarkerChanged(c.state);
        EXPECT_EQ(map->GetGridMarkerCount(), c.count);
        EXPECT_EQ(marker->GetSpriteLoads() - loads, c.loads);
        EXPECT_EQ(marker->GetImage()->get_gameObject()->get_activeSelf(), c.shown);
    }
    EXPECT_EQ(marker->GetColor(), (NuvraEngine::Color32{10, 20, 30, 255}.ToColor())) << "the colour is always set";
    // A look without sprite takes the marker off the map.
    g_Look.clear();
    // Kept aside because the marker gives its image up when it leaves the map, after which
    // marker->GetImage() is null.
    GameObject* image = marker->GetImage()->get_gameObject();
    map->OnMarkerChanged(MarkerState(1, 7, true));
    EXPECT_EQ(map->GetGridMarkerCount(), 0);
    EXPECT_EQ(marker->GetImage(), nullptr);
    EXPECT_FALSE(image->get_activeSelf());
    // A newly shown unit with a label gets its marker.
    map->OnMarkerChanged(MarkerState(1, 7, true));
    ASSERT_EQ(map->GetGridMarkerCount(), 1);
    EXPECT_EQ(map->GetMarkerAt(0)->GetPosition(), (Vector2{40.0f, 40.0f}));
}

// FillAreaMap stops and logs a fault for a null or an index out of range, keyed by the cell or
// picture it was drawing, and lets other faults reach the caller. The three parts check a grid
// fault, an image map fault and a fault that must pass.
TEST_F(MapWindowAreaTest, RangeAndNullFaultsStopTheDrawingOnceLoggedOthersAreNotHidden)
{
    // No cell template: the grid has no cells to draw into.
    MapWindow* map = MakeMap(false);
    map->mapKind = MapWindow::kGridMapKind;
    GridCellTable::Store({Cell(305, 1), Cell(101, 1)});
    g_Units = ListOf({Record(7, 22.5f, 22.5f, "mark_a", 3)});
    map->FillAreaMap(0);
    // The second fill runs into the same fault at the same cell and must not log it again.
    map->FillAreaMap(0);
    EXPECT_EQ(map->GetLoggedFaultCount(), 1) << "logged once";
    // 305 is the first stored cell. A log entry for 101 would mean the drawing had gone on after
    // the fault.
    EXPECT_EQ(CountLogged("cell 305"), 1);
    EXPECT_EQ(map->GetGridMarkerCount(), 0) << "the drawing stopped at the first cell";

    // The image map without its scene image: a null fault, logged for its picture.
    map->mapKind = MapWindow::kImageMapKind;
    // Cleared after OnInit, so the fault arises in the drawing and not while the window is set up.
    map->sceneImage = nullptr;
    map->FillAreaMap(9);
    EXPECT_EQ(map->GetLoggedFaultCount(), 2);
    EXPECT_EQ(CountLogged("picture 9"), 1);

    // Any other fault is not swallowed.
    MapWindow* good = MakeMap();
    good->mapKind = MapWindow::kGridMapKind;
    g_ThrowFromUnits = true;
    // Runtime exceptions are thrown as pointers to the exception object, so the expected type has
    // to be the pointer type.
    EXPECT_THROW(good->FillAreaMap(0), System::InvalidOperationException*);
}

// Builds its own window with just the world map's parts, since neither the grid map nor the image
// map plays a role in the waypoint view's centring and panels.
TEST_F(MapWindowAreaTest, TheWaypointViewKeepsTheSelectionInViewAndPlacesThePanelsBySide)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* root = MakeElement("UI041Map", canvas, 0, 0, 1136, 640);
    auto* map = root->AddComponent<MapWindow>();
    map->worldMapViewport = Rect(MakeElement("WorldViewport", root, 0, 0, 300, 200));
    map->worldMapImage = MakeElement("WorldMap", map->worldMapViewport->get_gameObject(), 0, 0, 400, 260)->AddComponent<Image>();
    map->selectionMarker = Rect(MakeElement("Selection", map->worldMapImage->get_gameObject(), 0, 0, 10, 10));
    map->detailPanelA = Rect(MakeElement("PanelA", root, 120, -40, 100, 100));
    map->detailPanelB = Rect(MakeElement("PanelB", root, 90, 20, 100, 100));
    // The anchors are given before OnInit so that they belong to the layout the window saves. The
    // first panel case already overwrites them, and the next one expects them back.
    map->detailPanelA->set_anchorMin(Vector2{1.0f, 0.25f});
    map->detailPanelA->set_anchorMax(Vector2{1.0f, 0.75f});
    map->OnInit();

    // A 400-wide picture in a 300-wide viewport: lx = 50 (260 in 200: ly = 30).
    const struct
    {
        Vector2 marker;
        // The picture moves by minus the marker's place, held to half of what overhangs the
        // viewport: (400 - 300) / 2 = 50 and (260 - 200) / 2 = 30. Marker (80, 40) would ask for
        // (-80, -40) and gets (-50, -30); each axis is limited by itself.
        Vector2 picture;
    } centring[] = {
        {{30, 10}, {-30, -10}},
        {{80, 40}, {-50, -30}},
        {{-80, -31}, {50, 30}},
        {{50, -30}, {-50, 30}},
    };
    for (const auto& c : centring)
    {
        SCOPED_TRACE(c.marker.x);
        map->selectionMarker->set_anchoredPosition(c.marker);
        map->CentreOnSelection();
        EXPECT_EQ(map->worldMapImage->get_rectTransform()->get_anchoredPosition(), c.picture);
    }

    // Marker x exactly 0 keeps the saved layout; 0.01 anchors the panel to the left edge.
    const struct
    {
        float x;
        // For a marker right of the middle the panel's x is mirrored, 120 to -120, and both
        // anchors go from x 1 to x 0, while y keeps its 0.25 and 0.75. The rows alternate between
        // the sides, so every second one checks that the saved layout comes back whole.
        Vector2 at, low, high;
    } panels[] = {
        {0.01f, {-120, -40}, {0, 0.25f}, {0, 0.75f}},
        {0.0f, {120, -40}, {1, 0.25f}, {1, 0.75f}},
        {250.0f, {-120, -40}, {0, 0.25f}, {0, 0.75f}},
        {-0.01f, {120, -40}, {1, 0.25f}, {1, 0.75f}},
    };
    for (const auto& c : panels)
    {
        SCOPED_TRACE(c.x);
        map->PlaceDetailPanel(map->detailPanelA, 0, c.x);
        EXPECT_EQ(map->detailPanelA->get_anchoredPosition(), c.at);
        EXPECT_EQ(map->detailPanelA->get_anchorMin(), c.low);
        EXPECT_EQ(map->detailPanelA->get_anchorMax(), c.high);
    }
    // The second argument picks the saved layout, 0 for panel A and 1 for panel B. A mixed-up
    // index would put A's (120, -40) here.
    map->PlaceDetailPanel(map->detailPanelB, 1, 0.0f);
    EXPECT_EQ(map->detailPanelB->get_anchoredPosition(), (Vector2{90, 20})) << "panel B keeps its own layout";
}

TEST_F(MapWindowAreaTest, TheViewsFollowThePurposeAndTheScenesFlags)
{
    const struct
    {
        uint8_t purpose;
        // Whether the scene allows the area view and the waypoint view. Purpose 2 needs the first
        // and purpose 1 the second.
        bool area, waypoint;
        uint8_t view;
    } opening[] = {
        {2, false, true, MapWindow::kNoView}, // purpose 2 without flag 6 closes
        {2, true, true, MapViewState::kAreaView},
        {1, true, true, MapViewState::kWaypointView},
        {1, true, false, MapWindow::kNoView},
        {0, true, true, MapWindow::kNoView},
    };
    for (const auto& c : opening)
        EXPECT_EQ(MapWindow::ChooseOpeningView(c.purpose, c.area, c.waypoint), c.view)
            << int(c.purpose) << " " << c.area << c.waypoint;

    const struct
    {
        uint8_t current;
        uint16_t worldMap;
        bool area, waypoint;
        uint8_t view;
        // The text number of the message for a refused switch, 0 when the switch goes ahead. The
        // refusals differ by the wanted view: 21475 for the waypoint view and 21726 for the area
        // view.
        uint32_t tip;
    } switches[] = {
        {2, 0, true, true, MapWindow::kNoView, 21475}, // world-map scene 0: no waypoint view
        {2, 7, true, false, MapWindow::kNoView, 21475},
        {2, 7, false, true, MapViewState::kWaypointView, 0},
        {1, 7, false, true, MapWindow::kNoView, 21726},
        {1, 0, true, false, MapViewState::kAreaView, 0},
    };
    for (const auto& c : switches)
    {
        // Starts at a value no row expects, so a switch that goes ahead must write the 0 itself.
        uint32_t tip = 99;
        EXPECT_EQ(MapWindow::ChooseSwitchView(c.current, c.worldMap, c.area, c.waypoint, tip), c.view)
            << int(c.current) << " " << c.worldMap;
        EXPECT_EQ(tip, c.tip);
    }
}

// SetMarkerListCount passes the count on when the area view is shown and the window is enabled.
// The steps break one condition at a time, so each is seen to stop the update by itself.
TEST_F(MapWindowAreaTest, TheMarkerListCountWaitsForTheAreaViewAndAnEnabledWindow)
{
    MapWindow* map = MakeMap();
    GameObject* view = MakeElement("MarkerView", map->get_gameObject(), 0, 0, 200, 300);
    GameObject* content = MakeElement("MarkerContent", view, 0, 0, 200, 0);
    GameObject* line = MakeElement("MarkerLine", content, 0, 0, 200, 30);
    map->markerList = content->AddComponent<LoopScrollList>();
    map->markerList->Configure(line, 4);
    map->markerList->EnsureInit();
    // Read from the list and not assumed, so the test does not depend on what EnsureInit sets as
    // the first count.
    const int32_t start = map->markerList->GetLineCount();
    MapViewState::SetView(MapViewState::kWaypointView);
    map->SetMarkerListCount(7);
    EXPECT_EQ(map->markerList->GetLineCount(), start) << "view 1";
    MapViewState::SetView(MapViewState::kAreaView);
    map->set_enabled(false);
    map->SetMarkerListCount(7);
    EXPECT_EQ(map->markerList->GetLineCount(), start) << "disabled";
    map->set_enabled(true);
    map->SetMarkerListCount(7);
    EXPECT_EQ(map->markerList->GetLineCount(), 7);
}

// One call of the installed mover as the window made it: the scene, the target's type and id, and
// the distance passed along.
struct MarkerWalk
{
    uint16_t scene;
    uint8_t type;
    uint16_t id;
    float distance;
};
// At file level because the mover's lambda captures nothing and so cannot reach a local list.
std::vector<MarkerWalk> g_MarkerWalks;

// Follows a line from the fill to the tap: the markers' order decides the lines, a line's button
// shows the flag at its marker and then asks the mover to walk to the marker's object.
TEST_F(MapWindowAreaTest, TheMarkerListShowsTheMarkersAndALineClickWalksToItsObject)
{
    // The list's rows are copies of its template line: their components' scripts go with them.
    InstallScriptFieldSerialization();
    // The scripts are kept by instance id, so that the end of the test can look each one up and
    // skip any that no longer exists.
    std::vector<int32_t> scripts;
    for (Runtime::Class* klass : {Runtime::ClassOf<MapMarkerListItem>(), Runtime::ClassOf<NuvraEngine::UI::Button>(),
                                  Runtime::ClassOf<NuvraEngine::UI::Text>(), Runtime::ClassOf<Image>()})
        scripts.push_back(Nuvra::MonoScript::CreateForClass(klass)->GetInstanceID());
    UIMgr* ui = UIMgr::Attach(MakeElement("UIMgr", MakeCanvas("UICanvas"), 0, 0, 10, 10));
    MapWindow* map = MakeMap();
    ASSERT_TRUE(ui->RegisterWindow(MapWindow::kWindowId, map));
    GameObject* content = MakeElement("MarkerContent", map->get_gameObject(), 0, 0, 200, 0);
    GameObject* line = MakeElement("MarkerLine", content, 0, 0, 200, 30);
    line->AddComponent<Image>();
    auto* item = line->AddComponent<MapMarkerListItem>();
    // The template's fields are set before Configure, because the list's rows are made by copying
    // the line; a field set later would be missing in the copies.
    item->button = line->AddComponent<NuvraEngine::UI::Button>();
    item->icon = MakeElement("Icon", line, 0, 0, 20, 20)->AddComponent<Image>();
    item->nameText = MakeElement("Name", line, 30, 0, 150, 30)->AddComponent<NuvraEngine::UI::Text>();
    map->markerList = content->AddComponent<LoopScrollList>();
    map->markerList->Configure(line, 3);
    map->markerList->EnsureInit();
    g_MarkerWalks.clear();
    MapMarkerSources::SetMover([](uint16_t scene, uint8_t type, uint16_t id, float distance) {
        // Returning false tells the window that the walk did not start, and the flag must be shown
        // all the same.
        g_MarkerWalks.push_back(MarkerWalk{scene, type, id, distance});
        return false;
    });
    SceneMgr::get_Instance()->SetSceneValue(12);

    // The grid map in the area view: a unit and an area, listed in their order.
    map->mapKind = MapWindow::kGridMapKind;
    MapViewState::SetView(MapViewState::kAreaView);
    // The area has order 1 and the unit order 3, so the area takes the first line although the
    // units are read first.
    g_Units = ListOf({Record(5, 30.0f, -5.0f, "mark_b", 3)});
    g_Areas = ListOf({Record(9, 40.0f, 10.0f, "mark_a", 1, MapMarkerRecord::kAreaTarget)});
    map->FillAreaMap(0);
    ASSERT_EQ(map->GetGridMarkerCount(), 2);
    // The rows are named from 1 while GetMarkerAt counts from 0: "Item2" shows GetMarkerAt(1). A
    // wrong name would make Find give null, so the names must match the three configured lines.
    const auto row = [&](const char* name) {
        return content->get_transform()->Find(System::String::NewUtf8(name))->GetComponent<MapMarkerListItem>();
    };
    MapMarkerListItem* first = row("Item1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetMarkerId(), 9);
    EXPECT_EQ(SpriteName(first->icon), "mark_a");
    EXPECT_EQ(System::String::ToUtf8(first->nameText->get_text()), "object 9");
    EXPECT_EQ(System::String::ToUtf8(row("Item2")->nameText->get_text()), "object 5");
    // Three lines are configured for two markers, so the spare one has to be switched off.
    EXPECT_FALSE(row("Item3")->get_gameObject()->get_activeSelf()) << "no third marker";

    // A tap on the unit's line: the grid's flag at the marker, shown even though the walk does
    // not start, and the walk asked for in the current scene; a window without the grid's flag
    // shows none and still walks.
    NuvraEngine::UI::Graphic* gridFlag = map->gridMapTargetFlag;
    for (const bool withFlag : {true, false})
    {
        SCOPED_TRACE(withFlag ? "with the flag" : "without the flag");
        g_MarkerWalks.clear();
        // Hidden before each pass, or the flag shown by the first tap would still be there in the
        // second pass, which expects none.
        gridFlag->get_gameObject()->SetActive(false);
        map->gridMapTargetFlag = withFlag ? gridFlag : nullptr;
        row("Item2")->button->get_onClick()->Invoke();
        EXPECT_EQ(gridFlag->get_gameObject()->get_activeSelf(), withFlag);
        if (withFlag)
        {
            // Checked against the marker's own place, so the flag lands where the marker is drawn
            // and not at its unscaled scene position.
            EXPECT_EQ(gridFlag->get_rectTransform()->get_anchoredPosition(), map->GetMarkerAt(1)->GetPosition());
        }
        ASSERT_EQ(g_MarkerWalks.size(), 1u);
        // The scene comes from SceneMgr's value, set to 12 above, and not from the marker's
        // record.
        EXPECT_EQ(g_MarkerWalks[0].scene, 12);
        EXPECT_EQ(g_MarkerWalks[0].type, MapMarkerRecord::kUnitTarget);
        EXPECT_EQ(g_MarkerWalks[0].id, 5);
        EXPECT_FLOAT_EQ(g_MarkerWalks[0].distance, 2.5f);
    }
    map->gridMapTargetFlag = gridFlag;
    // Refilled lines keep one click listener each.
    map->SetMarkerListCount(2);
    row("Item1")->button->get_onClick()->Invoke();
    // One walk is left from the loop's last pass and this tap adds one. A refill that added a
    // second listener to the button would make it three.
    ASSERT_EQ(g_MarkerWalks.size(), 2u);
    EXPECT_EQ(g_MarkerWalks[1].type, MapMarkerRecord::kAreaTarget);
    EXPECT_EQ(g_MarkerWalks[1].id, 9);

    // SceneMgr and UIMgr outlive the fixture, so the scene value and the registered window are
    // cleared here for the tests that follow.
    SceneMgr::get_Instance()->SetSceneValue(0);
    UIMgr::ClearNavigationStack();
    UIMgr::ResetStatics();
    for (int32_t script : scripts)
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
            DestroyObjectHighLevel(object);
}

// FillWaypoints gives the index of the point it settles on, while WorldMapMgr keeps the selection
// itself. The two can differ, since a locked point is still returned but not selected.
TEST_F(MapWindowAreaTest, TheWaypointViewPicksTheLaterPointOfTheSceneOrTheKeptOne)
{
    // Both singletons are dropped first, because a selection kept from another test would win over
    // the search for the scene's point.
    WorldMapMgr::DestroyInstance();
    ActivityTables::DestroyInstance();
    // Scene 6's map type 4 opens with progress flag 77 (not held): point 1 is locked.
    auto* maps = System::ArrayOf<MapRow>::New(1);
    maps->At(0).Init(0);
    // The lock is found in two steps: point 1 leads to map 6, whose sceneId 4 names the scene row
    // with unlock flag 77. Map 5 has no row here, and its points can still be selected.
    maps->At(0).id = 6;
    maps->At(0).sceneId = 4;
    DataMgr::get_Instance()->StoreMapRows(maps);
    auto* types = System::ArrayOf<MapSceneRow>::New(1);
    types->At(0) = MapSceneRow{};
    types->At(0).id = 4;
    types->At(0).unlockFlag = 77;
    DataMgr::get_Instance()->StoreMapSceneRows(types);
    auto* points = System::ArrayOf<MapPointRecord>::New(3);
    // The first value is the scene the point leads to, the next two its stored position. Points 0
    // and 2 share scene 5, so the search has two candidates and must take the later.
    points->At(0) = MapPointRecord{5, 12345, 6789, 2, 901, 0, 0, 0, 0, 0, 0};
    points->At(1) = MapPointRecord{6, 1000, 1000, 3, 902, 0, 0, 0, 0, 0, 0};
    points->At(2) = MapPointRecord{5, 30000, -3000, 2, 903, 0, 0, 0, 0, 0, 0};
    ActivityTables::get_Instance()->StoreMapPoints(points);
    MapWindow* map = MakeMap();
    map->selectionMarker = Rect(MakeElement("Selection", map->get_gameObject(), 0, 0, 10, 10));

    // Two points of scene 5: the later one is picked, without the click's flag.
    EXPECT_EQ(map->FillWaypoints(5), 2);
    EXPECT_FALSE(map->selectionMarker->get_gameObject()->get_activeSelf());
    // A reference into the singleton, good until DestroyInstance further down; the checks after
    // that ask get_Instance again.
    const MapSelection& selection = WorldMapMgr::get_Instance()->GetSelection();
    EXPECT_EQ(selection.index, 2);
    EXPECT_EQ(selection.value, 0);
    // Stored positions are in thousandths: 30000 gives 30, and -3000 gives -3, which is placed 20
    // higher at 17.
    EXPECT_EQ(selection.position, (Vector2{30.0f, 17.0f}));
    // A kept selection stays, now as a click's.
    EXPECT_EQ(map->FillWaypoints(6), 2);
    EXPECT_EQ(WorldMapMgr::get_Instance()->GetSelection().value, 1);
    // A world-map scene no point leads to selects nothing; a locked point is refused.
    WorldMapMgr::DestroyInstance();
    EXPECT_EQ(map->FillWaypoints(0), -1);
    EXPECT_EQ(WorldMapMgr::get_Instance()->GetSelectedIndex(), -1);
    // The point is found, hence 1, but selecting it is refused, so the selected index stays at -1.
    EXPECT_EQ(map->FillWaypoints(6), 1);
    EXPECT_EQ(WorldMapMgr::get_Instance()->GetSelectedIndex(), -1) << "point 1 is locked";
    WorldMapMgr::DestroyInstance();
    ActivityTables::DestroyInstance();
}

// The same window is taken through three scene set-ups, then through an opening without a purpose
// and one of the waypoint view. The visible texts are checked by number, so no real text table is
// needed.
TEST_F(MapWindowAreaTest, TheViewsShowTheirTitlesAndTheAreaViewNamesTheSceneByFlag10)
{
    // Answers a text number with the prefix and the number, so 555 reads "t555" and a check shows
    // which text was asked for.
    EchoTextSource texts{"t"};
    TextUtil::SetTextSource(&texts);
    // Map row 6 of scene row 4, the current scene with name text 555.
    auto* maps = System::ArrayOf<MapRow>::New(1);
    maps->At(0).Init(0);
    maps->At(0).id = 6;
    maps->At(0).sceneId = 4;
    maps->At(0).nameText = 555;
    DataMgr::get_Instance()->StoreMapRows(maps);
    SceneMgr::get_Instance()->SetSceneRecord(maps->At(0));
    // The scene word with only flag 10 set, by the rows' own flag test.
    uint32_t flag10 = 0;
    for (int32_t bit = 0; bit < 32 && flag10 == 0; ++bit)
    {
        // A fresh zeroed row for each bit, so the flag test sees one bit at a time and the value
        // found holds flag 10 alone.
        MapSceneRow probe{};
        probe.sceneFlags = 1u << bit;
        if (GameUtil::HasSceneFlag(probe, 10))
            flag10 = probe.sceneFlags;
    }
    ASSERT_NE(flag10, 0u);

    MapWindow* map = MakeMap();
    GameObject* root = map->get_gameObject();
    auto text = [&](const char* name) { return MakeElement(name, root, 0, 0, 100, 20)->AddComponent<NuvraEngine::UI::Text>(); };
    map->titleText = text("Title");
    map->mapKindText = text("Kind");
    map->sceneNameHolderA = MakeElement("NameA", root, 0, 0, 100, 20);
    map->sceneNameHolderB = MakeElement("NameB", root, 0, 0, 100, 20);
    // The name text sits on the holder itself, so switching the holder off hides the name with it.
    map->sceneNameTextA = map->sceneNameHolderA->AddComponent<NuvraEngine::UI::Text>();
    map->sceneNameTextB = map->sceneNameHolderB->AddComponent<NuvraEngine::UI::Text>();
    map->areaViewRoot = MakeElement("AreaRoot", root, 0, 0, 10, 10);
    map->waypointViewRoot = MakeElement("WaypointRoot", root, 0, 0, 10, 10);

    const struct
    {
        // With flag 10 the scene's name goes to holder A, without it to holder B; the other holder
        // is off and its text left alone. The map kind changes independently, so the last row
        // rules out that the holder follows the kind.
        bool flag10;
        uint8_t kind;
        const char* kindText;
    } cases[] = {
        {true, MapWindow::kGridMapKind, "t20667"},
        {false, MapWindow::kImageMapKind, "t20670"},
        {false, MapWindow::kGridMapKind, "t20667"},
    };
    for (const auto& c : cases)
    {
        auto* scenes = System::ArrayOf<MapSceneRow>::New(1);
        scenes->At(0) = MapSceneRow{};
        scenes->At(0).id = 4;
        scenes->At(0).sceneFlags = c.flag10 ? flag10 : 0;
        // Stored again in each pass, which replaces the scene row the window looks up through the
        // current map's sceneId.
        DataMgr::get_Instance()->StoreMapSceneRows(scenes);
        // Emptied first, so a name found afterwards was written in this pass; the holder not used
        // must still be empty.
        map->sceneNameTextA->set_text(System::String::NewUtf8(""));
        map->sceneNameTextB->set_text(System::String::NewUtf8(""));
        map->mapKind = c.kind;
        map->ShowAreaView();
        EXPECT_EQ(MapViewState::GetView(), MapViewState::kAreaView);
        EXPECT_EQ(map->titleText->get_text()->ToUtf8(), "t161518");
        EXPECT_EQ(map->mapKindText->get_text()->ToUtf8(), c.kindText);
        EXPECT_EQ(map->sceneNameHolderA->get_activeSelf(), c.flag10);
        EXPECT_EQ(map->sceneNameHolderB->get_activeSelf(), !c.flag10);
        EXPECT_EQ((c.flag10 ? map->sceneNameTextA : map->sceneNameTextB)->get_text()->ToUtf8(), "t555");
        EXPECT_EQ((c.flag10 ? map->sceneNameTextB : map->sceneNameTextA)->get_text()->ToUtf8(), "");
        EXPECT_TRUE(map->areaViewRoot->get_activeSelf());
        EXPECT_FALSE(map->waypointViewRoot->get_activeSelf());
        EXPECT_EQ(map->imageMapViewport->get_gameObject()->get_activeSelf(), c.kind == MapWindow::kImageMapKind);
        EXPECT_EQ(map->gridMapViewport->get_gameObject()->get_activeSelf(), c.kind == MapWindow::kGridMapKind);
    }

    // Every opening hides both target flags; without a purpose it shows no view.
    map->gridMapTargetFlag->get_gameObject()->SetActive(true);
    map->imageMapTargetFlag->get_gameObject()->SetActive(true);
    MapViewState::SetView(0);
    map->OnVisible(true);
    EXPECT_FALSE(map->gridMapTargetFlag->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(map->imageMapTargetFlag->get_gameObject()->get_activeSelf());
    EXPECT_EQ(MapViewState::GetView(), 0) << "no purpose: no view";

    // The waypoint view's opening clears the label flag through its owner.
    static int32_t s_Cleared;
    // Starts at -1 so that the 0 expected below can come from nothing but a call of the sink. The
    // variable is static because a lambda without captures can still reach it.
    s_Cleared = -1;
    MapWindow::SetLabelFlagSink([](uint8_t value) { s_Cleared = value; });
    map->ShowWaypointView();
    // Taken out again right after use, so a window opened by a later test does not write into this
    // test's variable.
    MapWindow::SetLabelFlagSink(nullptr);
    EXPECT_EQ(s_Cleared, 0);
    EXPECT_EQ(MapViewState::GetView(), MapViewState::kWaypointView);
    EXPECT_EQ(map->titleText->get_text()->ToUtf8(), "t20671");
    EXPECT_FALSE(map->areaViewRoot->get_activeSelf());
    EXPECT_TRUE(map->waypointViewRoot->get_activeSelf());
    // SceneMgr was given a record of this test's map row, so it is dropped with the test.
    SceneMgr::DestroyInstance();
    // The echo source is a local and ends with this function, so TextUtil must let go of it first.
    // The fixture's destructor then puts the earlier source back.
    TextUtil::SetTextSource(nullptr);
}
