// Laying out the map window's grid map: a grid cell table of 20 cells spread over a 20 x 20 area
// (codes 101 to 2020, one hidden) and 50 unit markers (of which the map keeps its 40), each
// iteration the window's Close (the markers back to their pool) and FillAreaMap (cells placed by
// code with their bounds, markers placed and sorted by their order, the arrow and the centring);
// against a peer that does the same with the engine's objects directly, on a second grid of its
// own in the same window: its 20 cells shown or hidden, turned, placed and given their sprites,
// its content sized, its markers taken from a plain pool of marker objects (made from the same
// template), parented under its content keeping their world placement, placed, named, given
// their sprites and colours, sorted by order and raised in that order, the arrow raised and the
// content centred; at the close each marker goes back under the viewport, hidden. Both sides
// agree on the cells' and the markers' positions and order before timing. Prints "ratio
// area_map: <x> (target 2)" and the time of one layout.
#include "UIBenchSetup.h"

#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "game/features/minimap/AreaMapLayout.h"
#include "game/features/minimap/views/MapMarker.h"
#include "game/features/minimap/MapMarkerRecord.h"
#include "game/features/minimap/views/MapWindow.h"
#include "game/ui/UIComponentClasses.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using namespace NuvraEngine;

// More than the map's limit of 40, so both sides must cut the list short: records 41 to 50 are
// never placed.
constexpr int32_t kMarkers = 50;
// Width of one cell in the content's units. It is also the margin ahead of the first cell, so code
// 101 stands at (40, 40) and not at the origin.
constexpr float kCellSize = 40.0f;

MapWindow* s_Map = nullptr;
MapMarkerList* s_Records = nullptr;
// The same records that are stored in GridCellTable for the window. PeerFill reads them from here,
// so both sides lay out equal data.
std::vector<GridCellRecord> s_Cells;

// The peer's grid: its viewport, content, arrow and cells, its free marker objects and the
// markers it shows with their order.
struct PeerGrid
{
    RectTransform* viewport = nullptr;
    RectTransform* frame = nullptr;
    RectTransform* content = nullptr;
    RectTransform* arrow = nullptr;
    GameObject* markTemplate = nullptr;
    std::vector<NuvraEngine::UI::Image*> cells;
    // Used as a stack: PeerClose pushes each image it takes down and PeerFill pops the last one
    // before it instantiates a new one.
    std::vector<NuvraEngine::UI::Image*> free;
    // Pairs of order and image. PeerFill leaves them in ascending order, which SidesAgree relies
    // on when it compares index by index.
    std::vector<std::pair<int32_t, NuvraEngine::UI::Image*>> shown;
    // Bounds of the placed cells' anchored positions. Zero stands for "no cell yet", which works
    // because no visible cell is placed below kCellSize.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};
PeerGrid s_Peer;

MapMarkerList* BenchUnits()
{
    return s_Records;
}
// An area source that gives no list at all, a null pointer and not an empty list, so that only the
// unit markers are laid out.
MapMarkerList* NoAreas()
{
    return nullptr;
}

// Builds a named object with a RectTransform of the given size. A null parent leaves it at the
// root, as for the canvas; otherwise it is attached without keeping its world placement.
GameObject* MakeElement(const char* name, Transform* parent, Vector2 size)
{
    auto* element = Runtime::New<GameObject>(System::String::NewUtf8(name));
    // The handle is never freed, so the element stays reachable for the rest of the run even
    // though native statics hold it only by raw pointer.
    Runtime::GCHandle::New(element);
    auto* rect = element->AddComponent<RectTransform>();
    rect->set_sizeDelta(size);
    if (parent != nullptr)
        element->get_transform()->SetParent(parent, false);
    return element;
}

RectTransform* RectOf(GameObject* object)
{
    return object->GetComponent<RectTransform>();
}

// Builds the window, its data and the peer's grid in one scene. The window's references and map
// kind are assigned before OnInit runs, and the peer copies the same cell and marker templates, so
// neither side works with lighter objects.
void Setup()
{
    GameObject* canvas = MakeElement("Canvas", nullptr, Vector2{1136, 640});
    canvas->AddComponent<Canvas>()->set_renderMode(RenderMode::ScreenSpaceOverlay);
    GameObject* root = MakeElement("UI041Map", canvas->get_transform(), Vector2{1136, 640});
    s_Map = root->AddComponent<MapWindow>();
    s_Map->gridMapViewport = RectOf(MakeElement("GridViewport", root->get_transform(), Vector2{420, 420}));
    s_Map->gridMapFrame = RectOf(MakeElement("GridFrame", s_Map->gridMapViewport->get_transform(), Vector2{400, 400}));
    s_Map->gridContent = RectOf(MakeElement("GridContent", s_Map->gridMapFrame->get_transform(), Vector2{10, 10}));
    GameObject* cell = MakeElement("CellTemplate", root->get_transform(), Vector2{kCellSize, kCellSize});
    cell->AddComponent<NuvraEngine::UI::Image>();
    s_Map->cellTemplate = RectOf(cell);
    GameObject* mark = MakeElement("MarkTemplate", root->get_transform(), Vector2{8, 8});
    mark->AddComponent<NuvraEngine::UI::Image>();
    s_Map->gridMarkerTemplate = mark;
    s_Map->gridMapArrow = MakeElement("GridArrow", s_Map->gridContent->get_transform(), Vector2{8, 8})->AddComponent<NuvraEngine::UI::Image>();
    s_Map->mapKind = MapWindow::kGridMapKind;
    s_Map->OnInit();

    // 20 cells over the 20 x 20 area, the seventh hidden; types 0 to 7 in turn.
    for (int32_t i = 0; i < AreaMapLayout::kCellCount; ++i)
    {
        GridCellRecord record;
        // Hundreds hold the column and the last two digits the row, both from 1. Since 7 and 20
        // share no factor, each row is used once: i = 0 gives 101, i = 1 gives 208, i = 6 gives
        // 703 and i = 19 gives 2014.
        record.code = static_cast<uint16_t>((i + 1) * 100 + (i * 7) % 20 + 1);
        record.cellType = static_cast<uint8_t>(i % 8);
        record.hiddenMarker = i == 6 ? AreaMapLayout::kHiddenCell : 0;
        record.rotation = static_cast<uint16_t>((i % 4) * 90);
        s_Cells.push_back(record);
    }
    GridCellTable::Store(s_Cells);
    s_Records = Runtime::New<MapMarkerList>();
    Runtime::GCHandle::New(s_Records);
    for (int32_t i = 0; i < kMarkers; ++i)
    {
        MapMarkerRecord record;
        record.id = static_cast<uint16_t>(i + 1);
        // Steps of 37 and 53 modulo 800 scatter the markers between 10 and 809 on each axis; the
        // second one stands at (47, 63).
        record.x = 10.0f + static_cast<float>((i * 37) % 800);
        record.y = 10.0f + static_cast<float>((i * 53) % 800);
        record.label = System::String::NewUtf8("mark");
        // Orders run from 0 to 16 and repeat every 17 records, so records 0, 17 and 34 all have
        // order 0. The sort therefore has ties to deal with.
        record.order = static_cast<uint8_t>((i * 29) % 17);
        record.targetType = 1;
        s_Records->Add(record);
    }
    MapMarkerSources::Install(&BenchUnits, &NoAreas, nullptr, nullptr);

    s_Peer.viewport = RectOf(MakeElement("PeerViewport", root->get_transform(), Vector2{420, 420}));
    s_Peer.frame = RectOf(MakeElement("PeerFrame", s_Peer.viewport->get_transform(), Vector2{400, 400}));
    s_Peer.content = RectOf(MakeElement("PeerContent", s_Peer.frame->get_transform(), Vector2{10, 10}));
    s_Peer.arrow = RectOf(MakeElement("PeerArrow", s_Peer.content->get_transform(), Vector2{8, 8}));
    s_Peer.arrow->get_gameObject()->AddComponent<NuvraEngine::UI::Image>();
    s_Peer.markTemplate = mark;
    for (int32_t i = 0; i < AreaMapLayout::kCellCount; ++i)
    {
        auto* copy = NuvraEngine::Object::Instantiate(cell);
        auto* image = copy->GetComponent<NuvraEngine::UI::Image>();
        // World placement is kept on attaching, then the local position and scale are reset, so
        // what the move left in those two is overwritten.
        image->get_transform()->SetParent(s_Peer.content, true);
        image->get_transform()->set_localPosition(Vector3{0.0f, 0.0f, 0.0f});
        image->get_transform()->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
        s_Peer.cells.push_back(image);
    }
}

// Takes the shown markers down: sprite dropped, moved under the viewport, hidden and pushed on the
// free stack. With nothing shown, as on the first call, it does nothing.
void PeerClose()
{
    for (const auto& [order, image] : s_Peer.shown)
    {
        image->set_sprite(nullptr);
        image->get_transform()->SetParent(s_Peer.viewport, true);
        image->get_gameObject()->SetActive(false);
        s_Peer.free.push_back(image);
    }
    // Without this the images would be both free and shown, and the next PeerFill would count them
    // against the marker limit.
    s_Peer.shown.clear();
}

// Lays out the peer's grid in one pass. PeerClose must run first: with 40 markers still shown the
// limit is already reached and no marker would be placed.
void PeerFill()
{
    PeerGrid& g = s_Peer;
    g.minX = g.minY = g.maxX = g.maxY = 0.0f;
    size_t next = 0;
    for (const GridCellRecord& record : s_Cells)
    {
        // A hidden record also uses up its cell, so cell i always belongs to record i. There must
        // be no more records than cells.
        NuvraEngine::UI::Image* cell = g.cells[next++];
        if (record.hiddenMarker == AreaMapLayout::kHiddenCell)
        {
            cell->get_gameObject()->SetActive(false);
            continue;
        }
        cell->get_gameObject()->SetActive(true);
        // The sprite name is built and looked up anew for each visible cell on each fill, so that
        // cost is part of the peer's time.
        cell->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(
            ("mapcell_" + std::to_string(AreaMapLayout::CellSpriteType(record.cellType))).c_str())));
        RectTransform* rect = cell->get_rectTransform();
        rect->set_localRotation(NuvraEngine::Quaternion::Euler(0.0f, 0.0f, -static_cast<float>(record.rotation)));
        // Splits the code back into column and row: 208 gives column 2 and row 8, hence x = 40 + 1
        // * 40 = 80 and y = 40 + 7 * 40 = 320.
        const Vector2 at{kCellSize + static_cast<float>(record.code / 100 - 1) * kCellSize,
                         kCellSize + static_cast<float>(record.code % 100 - 1) * kCellSize};
        rect->set_anchoredPosition(at);
        // The first visible cell sets all four bounds through the zero test. After 101 they are
        // all 40; 208 then raises maxX to 80 and maxY to 320 and leaves the minima.
        g.maxX = at.x > g.maxX || g.maxX == 0.0f ? at.x : g.maxX;
        g.maxY = at.y > g.maxY || g.maxY == 0.0f ? at.y : g.maxY;
        g.minX = at.x < g.minX || g.minX == 0.0f ? at.x : g.minX;
        g.minY = at.y < g.minY || g.minY == 0.0f ? at.y : g.minY;
        // Each visible cell goes in front of the earlier ones in the sibling list, so they end up
        // in reverse record order and ahead of the arrow and the markers. The hidden cell skips
        // this step.
        rect->SetAsFirstSibling();
    }
    // Turns off cells that have no record. With 20 records for 20 cells there are none left over.
    for (; next < g.cells.size(); ++next)
        g.cells[next]->get_gameObject()->SetActive(false);
    // One cell of margin past the furthest cell: with both maxima at 800 the content becomes 840
    // by 840.
    g.content->set_sizeDelta(Vector2{g.maxX + kCellSize, kCellSize + g.maxY});

    const float unit = kCellSize / AreaMapLayout::kCellUnits;
    // Takes records in list order until the limit, before any sorting, so a low order does not
    // help a record past the fortieth.
    for (int32_t i = 0; i < s_Records->GetCount() && static_cast<int32_t>(g.shown.size()) < MapWindow::kMarkerLimit; ++i)
    {
        const MapMarkerRecord& record = s_Records->Get(i);
        NuvraEngine::UI::Image* image = nullptr;
        if (!g.free.empty())
        {
            image = g.free.back();
            g.free.pop_back();
        }
        else
        {
            auto* made = static_cast<GameObject*>(NuvraEngine::Object::Instantiate(
                g.markTemplate, Vector3{0.0f, 0.0f, 0.0f}, NuvraEngine::Quaternion{0.0f, 0.0f, 0.0f, 1.0f}));
            NuvraEngine::Object::DontDestroyOnLoad(made);
            image = made->GetComponent<NuvraEngine::UI::Image>();
        }
        image->get_gameObject()->SetActive(true);
        RectTransform* rect = image->get_rectTransform();
        rect->SetParent(g.content, true);
        rect->set_localPosition(Vector3{0.0f, 0.0f, 0.0f});
        rect->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
        // A marker whose coordinate equals kGridShift lands on kCellSize, the same place as the
        // first column or row of cells.
        rect->set_anchoredPosition(Vector2{(record.x - AreaMapLayout::kGridShift) * unit + kCellSize,
                                           (record.y - AreaMapLayout::kGridShift) * unit + kCellSize});
        image->get_gameObject()->set_name(System::String::NewUtf8(("marker" + std::to_string(record.id)).c_str()));
        image->set_sprite(UIMgr::GetCachedAsset(record.label));
        image->set_color(record.colour.ToColor());
        g.shown.emplace_back(record.order, image);
    }
    // Ascending by order; markers of equal order keep their record order on this side.
    std::stable_sort(g.shown.begin(), g.shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Runs from the highest order down, so the marker with the lowest order is raised last and
    // ends as the last sibling among the markers.
    for (size_t n = g.shown.size(); n-- > 0;)
        g.shown[n].second->get_rectTransform()->SetAsLastSibling();
    g.arrow->SetAsLastSibling();
    const Vector2 player = MapViewState::GetPlayerPosition();
    const Vector2 arrowAt{kCellSize + unit * (player.x - AreaMapLayout::kGridShift), kCellSize + unit * (player.y - AreaMapLayout::kGridShift)};
    // Skipped when the arrow already stands there. The benchmark does not move the player, so
    // after the first fill the arrow is normally left alone.
    if (!(g.arrow->get_anchoredPosition() == arrowAt))
    {
        g.arrow->set_anchoredPosition(arrowAt);
        g.arrow->set_rotation(NuvraEngine::Quaternion::Euler(0.0f, 0.0f, MapViewState::GetFacing()));
    }
    g.content->set_anchoredPosition(AreaMapLayout::CentreContent(arrowAt, g.content->get_localEulerAngles().z,
                                                                 MapViewState::GetScale(), g.frame->get_rect().center()));
}

// Runs one close and fill on each side and compares the results. It also fills the peer's free
// stock: the 40 marker objects are instantiated here, and timed iterations reuse them.
bool SidesAgree()
{
    s_Map->Close(false);
    s_Map->FillAreaMap(0);
    PeerClose();
    PeerFill();
    // The count is checked first, since the loop below indexes the window's markers by the peer's
    // count. The bounds are compared exactly, with no tolerance for rounding.
    if (s_Map->GetGridMarkerCount() != static_cast<int32_t>(s_Peer.shown.size()) || s_Map->GetGridMaxX() != s_Peer.maxX ||
        s_Map->GetGridMinY() != s_Peer.minY || !(s_Map->gridContent->get_anchoredPosition() == s_Peer.content->get_anchoredPosition()))
    {
        std::fprintf(stderr, "area map: %d / %zu markers, max x %g / %g, min y %g / %g\n", s_Map->GetGridMarkerCount(),
                     s_Peer.shown.size(), s_Map->GetGridMaxX(), s_Peer.maxX, s_Map->GetGridMinY(), s_Peer.minY);
        return false;
    }
    // The same order and raising on both sides; markers of equal order may stand in either order.
    std::vector<std::tuple<int32_t, float, float>> ours, peer;
    for (size_t i = 0; i < s_Peer.shown.size(); ++i)
    {
        MapMarker* marker = s_Map->GetGridMarker(static_cast<int32_t>(i));
        RectTransform* image = s_Peer.shown[i].second->get_rectTransform();
        const Vector2 at = marker->GetImage()->get_rectTransform()->get_anchoredPosition();
        const Vector2 peerAt = image->get_anchoredPosition();
        if (marker->GetOrder() != s_Peer.shown[i].first ||
            marker->GetImage()->get_rectTransform()->GetSiblingIndex() != image->GetSiblingIndex())
        {
            std::fprintf(stderr, "area map: marker %zu differs (order %d / %d)\n", i, marker->GetOrder(), s_Peer.shown[i].first);
            return false;
        }
        ours.emplace_back(marker->GetOrder(), at.x, at.y);
        peer.emplace_back(s_Peer.shown[i].first, peerAt.x, peerAt.y);
    }
    // Ties may be ordered differently on each side, so the tuples are sorted by order, x and y
    // before they are compared as sets of places.
    std::sort(ours.begin(), ours.end());
    std::sort(peer.begin(), peer.end());
    if (ours != peer)
    {
        std::fprintf(stderr, "area map: the markers stand at other places\n");
        return false;
    }
    for (int32_t i = 0; i < AreaMapLayout::kCellCount; ++i)
    {
        RectTransform* ours = s_Map->GetCell(i)->get_rectTransform();
        RectTransform* peer = s_Peer.cells[static_cast<size_t>(i)]->get_rectTransform();
        // The hidden cell is compared too, including its position and sibling index, so both sides
        // must leave it in the same state.
        if (ours->get_gameObject()->get_activeSelf() != peer->get_gameObject()->get_activeSelf() ||
            !(ours->get_anchoredPosition() == peer->get_anchoredPosition()) || ours->GetSiblingIndex() != peer->GetSiblingIndex())
        {
            std::fprintf(stderr, "area map: cell %d differs (sibling %d / %d)\n", i, ours->GetSiblingIndex(), peer->GetSiblingIndex());
            return false;
        }
    }
    return true;
}

// One iteration is a close followed by a fill. SidesAgree has left a full layout behind, so even
// the first close has markers to return.
void BM_AreaMap(benchmark::State& state)
{
    for (auto _ : state)
    {
        s_Map->Close(false);
        s_Map->FillAreaMap(0);
        benchmark::DoNotOptimize(s_Map->GetGridMarkerCount());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AreaMap);

void BM_AreaMapPlainly(benchmark::State& state)
{
    for (auto _ : state)
    {
        PeerClose();
        PeerFill();
        benchmark::DoNotOptimize(s_Peer.shown.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AreaMapPlainly);
} // namespace

// The order matters: the runtime comes up before any managed object is made, and the component
// classes are registered and their tables rebuilt before Setup adds components.
int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Area Map Bench Domain"))
        return 1;
    InitializeUIBenchEngine();
    ScriptingManager manager;
    SetScriptingManager(&manager);
    RegisterGameUIComponentClasses();
    RegisterMinimapClasses();
    manager.FillCommonTable();
    manager.RebuildClassTables();
    Setup();
    // A disagreement ends the run with code 1 before any timing, so no ratio is printed for
    // layouts that differ.
    if (!SidesAgree())
    {
        std::fprintf(stderr, "area map: the window and the peer disagree\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The two names must match the registered benchmark functions, since the results are picked
    // out by name.
    reporter.PrintRatio("area_map", "BM_AreaMap", "BM_AreaMapPlainly", "2");
    reporter.PrintTime("area_map", "BM_AreaMap", 1, "a layout (close and fill)");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    return 0;
}
