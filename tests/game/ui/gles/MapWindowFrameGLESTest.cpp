// Window 41's grid map drawn at 1136 x 640 through the OpenGL ES device: four cells of the grid
// cell table placed by their codes in their template's colour (a fifth hidden; no cell sprite is
// cached), three unit markers in their order (the lowest
// order drawn over the others) and the player's arrow on top of everything, the content moved so
// the arrow stands in the middle of the frame; written as "window-041.png" and checked at key
// pixels within 2.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/features/minimap/AreaMapLayout.h"
#include "game/features/minimap/MapMarkerRecord.h"
#include "game/features/minimap/views/MapWindow.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/gles/UIFrameGLESTestSupport.h"
#include "tests/support/ScriptFieldSerialization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;
using NuvraEngine::RectTransform;
using NuvraEngine::Vector2;

constexpr int kMapWidth = 1136;
constexpr int kMapHeight = 640;
constexpr uint8_t kMapCell[3] = {90, 140, 70};
constexpr uint8_t kMapArrow[3] = {250, 230, 40};
constexpr uint8_t kMapFirst[3] = {220, 40, 40};
constexpr uint8_t kMapSecond[3] = {40, 200, 60};
constexpr uint8_t kMapThird[3] = {40, 80, 230};

MapMarkerList* g_MapFrameMarkers = nullptr;
MapMarkerList* MapFrameMarkerList()
{
    return g_MapFrameMarkers;
}

Color MapFrameColour(const uint8_t* rgb)
{
    return Color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

class MapWindowFrameGLESTest : public UIFrameGLESFixture
{
protected:
    MapWindowFrameGLESTest() : UIFrameGLESFixture(kMapWidth, kMapHeight)
    {
        RegisterMinimapClasses();
        // Copies keep their template's serialized fields (the cells' colour).
        InstallScriptFieldSerialization();
        // The cells and marker images are copies of their templates: their class's script object
        // goes with them.
        scripts.push_back(Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<NuvraEngine::UI::Image>()));
        MapViewState::ResetStatics();
        GridCellTable::Clear();
        // No cell sprite is cached: the cells draw as plain white quads.
        UIAssetCache::Reset();
    }
    ~MapWindowFrameGLESTest() override
    {
        UIAssetCache::Reset();
        MapMarkerSources::ResetStatics();
        GridCellTable::Clear();
        MapViewState::ResetStatics();
        g_MapFrameMarkers = nullptr;
        for (Nuvra::MonoScript* script : scripts)
            if (script != nullptr)
                DestroySingleObject(script);
    }

    NuvraEngine::UI::Image* Filled(const char* name, GameObject* parent, float size, const uint8_t* rgb)
    {
        auto* image = Add<NuvraEngine::UI::Image>(Element(name, parent, 0, 0, size, size));
        image->set_color(MapFrameColour(rgb));
        return image;
    }

    std::vector<Nuvra::MonoScript*> scripts;
};

MapMarkerRecord MapFrameMarker(uint16_t id, float x, float y, uint8_t order, const uint8_t* rgb)
{
    MapMarkerRecord record;
    record.id = id;
    record.x = x;
    record.y = y;
    record.colour = NuvraEngine::Color32{rgb[0], rgb[1], rgb[2], 255};
    record.label = System::String::NewUtf8("mapmark_kind1");
    record.name = System::String::NewUtf8("marker");
    record.order = order;
    record.targetType = MapMarkerRecord::kUnitTarget;
    return record;
}
} // namespace

TEST_F(MapWindowFrameGLESTest, TheGridMapDrawsCellsMarkersInOrderAndTheArrowOnTop)
{
    GameObject* canvas = CameraCanvas();
    ASSERT_NE(canvas, nullptr);
    GameObject* root = Element("UI041Map", canvas, 0, 0, kMapWidth, kMapHeight);
    auto* map = Add<MapWindow>(root);
    ASSERT_NE(map, nullptr);
    GameObject* templates = Element("Templates", root, 0, 0, 1, 1);
    map->gridMapViewport = Element("GridViewport", root, 0, 0, 620, 620)->GetComponent<RectTransform>();
    map->gridMapFrame = Element("GridFrame", map->gridMapViewport->get_gameObject(), 0, 0, 600, 600)->GetComponent<RectTransform>();
    map->gridContent = Element("GridContent", map->gridMapFrame->get_gameObject(), 0, 0, 10, 10)->GetComponent<RectTransform>();
    map->cellTemplate = Filled("CellTemplate", templates, 40, kMapCell)->get_rectTransform();
    map->gridMarkerTemplate = Filled("MarkTemplate", templates, 20, kMapCell)->get_gameObject();
    map->gridMapArrow = Filled("GridArrow", map->gridContent->get_gameObject(), 8, kMapArrow);
    map->gridMapTargetFlag = Filled("GridFlag", templates, 8, kMapArrow);
    templates->SetActive(false);
    map->mapKind = MapWindow::kGridMapKind;
    map->OnInit();

    GridCellRecord cell{};
    std::vector<GridCellRecord> rows;
    for (uint16_t code : {101, 201, 102, 202, 302})
    {
        cell.code = code;
        cell.cellType = 1;
        cell.hiddenMarker = code == 302 ? AreaMapLayout::kHiddenCell : 0;
        rows.push_back(cell);
    }
    GridCellTable::Store(rows);
    // Grid places (cell size 40, unit 40/45): the first at (80, 80) under the arrow, the third
    // 8 to its right (overlapping it), the second at (40, 40).
    g_MapFrameMarkers = Runtime::New<MapMarkerList>();
    g_MapFrameMarkers->Add(MapFrameMarker(3, 67.5f + 9.0f, 67.5f, 3, kMapThird));
    g_MapFrameMarkers->Add(MapFrameMarker(1, 67.5f, 67.5f, 1, kMapFirst));
    g_MapFrameMarkers->Add(MapFrameMarker(2, 22.5f, 22.5f, 2, kMapSecond));
    MapMarkerSources::Install(&MapFrameMarkerList, nullptr, nullptr, nullptr);
    MapViewState::SetPlayerPosition(Vector2{67.5f, 67.5f});
    map->FillAreaMap(0);
    ASSERT_EQ(map->GetGridMarkerCount(), 3);

    ASSERT_TRUE(RenderFrame());
    std::string error;
    EXPECT_TRUE(WritePng("window-041.png", error)) << error;
    // The arrow in the middle of the frame (rows bottom-up), over the first marker and cell 202.
    const int cx = kMapWidth / 2;
    const int cy = kMapHeight / 2;
    const struct
    {
        int x, y;
        const uint8_t* rgb;
        const char* what;
    } pixels[] = {
        {cx, cy, kMapArrow, "the arrow on top"},
        {cx - 7, cy, kMapFirst, "the first marker around the arrow"},
        {cx + 7, cy, kMapFirst, "the first marker over the third"},
        {cx + 15, cy, kMapThird, "the third marker beyond the first"},
        {cx - 40, cy - 40, kMapSecond, "the second marker on cell 101"},
        {cx - 56, cy - 56, kMapCell, "cell 101 around the second marker"},
        {cx, cy - 40, kMapCell, "cell 201"},
        {cx - 40, cy, kMapCell, "cell 102"},
        {cx, cy + 15, kMapCell, "cell 202 above the markers"},
        {cx + 40, cy - 15, kBackground, "the hidden cell 302's place"},
        {cx + 120, cy + 120, kBackground, "outside the grid"},
    };
    for (const auto& p : pixels)
        EXPECT_TRUE(Near(p.x, p.y, p.rgb)) << p.what << " " << Describe(p.x, p.y);
}
