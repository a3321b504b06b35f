// Laying out the map window's grid map: a grid cell table of 20 cells spread over a 20 x 20 area
// (codes 101 to 2020, one hidden) and 50 unit markers (of which the map keeps its 40), each
// iteration the window's Close (the markers back to their pool) and FillAreaMap (cells placed by
// code with their bounds, markers placed and sorted by their order, the arrow and the centring);
// against a plain std:: loop computing the same anchored cell positions, bounds, marker positions
// and ascending order. Both sides agree before timing. Prints "ratio area_map: <x> (target 2)".
#include "UIBenchSetup.h"

#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Image.h"
#include "game/features/minimap/AreaMapLayout.h"
#include "game/features/minimap/views/MapMarker.h"
#include "game/features/minimap/MapMarkerRecord.h"
#include "game/features/minimap/views/MapWindow.h"
#include "game/ui/UIComponentClasses.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace
{
using namespace NuvraEngine;

constexpr int32_t kMarkers = 50;
constexpr float kCellSize = 40.0f;

MapWindow* s_Map = nullptr;
MapMarkerList* s_Records = nullptr;
std::vector<std::pair<uint16_t, GridCellRecord>> s_Cells;

MapMarkerList* BenchUnits()
{
    return s_Records;
}
MapMarkerList* NoAreas()
{
    return nullptr;
}

GameObject* MakeElement(const char* name, Transform* parent, Vector2 size)
{
    auto* element = Runtime::New<GameObject>(System::String::NewUtf8(name));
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
        record.code = static_cast<uint16_t>((i + 1) * 100 + (i * 7) % 20 + 1);
        record.cellType = static_cast<uint8_t>(i % 8);
        record.hiddenMarker = i == 6 ? AreaMapLayout::kHiddenCell : 0;
        record.rotation = static_cast<uint16_t>((i % 4) * 90);
        s_Cells.emplace_back(static_cast<uint16_t>(i + 1), record);
    }
    GridCellTable::Store(s_Cells);
    s_Records = Runtime::New<MapMarkerList>();
    Runtime::GCHandle::New(s_Records);
    for (int32_t i = 0; i < kMarkers; ++i)
    {
        MapMarkerRecord record;
        record.id = static_cast<uint16_t>(i + 1);
        record.x = 10.0f + static_cast<float>((i * 37) % 800);
        record.y = 10.0f + static_cast<float>((i * 53) % 800);
        record.label = System::String::NewUtf8("mark");
        record.order = static_cast<uint8_t>((i * 29) % 17);
        record.targetType = 1;
        s_Records->Add(record);
    }
    MapMarkerSources::Install(&BenchUnits, &NoAreas, nullptr, nullptr);
}

struct PlainLayout
{
    std::vector<Vector2> cells;
    AreaMapLayout::Bounds bounds;
    std::vector<std::pair<int32_t, Vector2>> markers;
};

void LayOutPlainly(PlainLayout& out)
{
    out.cells.clear();
    out.bounds = AreaMapLayout::Bounds{};
    for (const auto& [key, record] : s_Cells)
    {
        if (record.hiddenMarker == AreaMapLayout::kHiddenCell)
            continue;
        const Vector2 at{kCellSize + static_cast<float>(record.code / 100 - 1) * kCellSize,
                         kCellSize + static_cast<float>(record.code % 100 - 1) * kCellSize};
        out.cells.push_back(at);
        if (at.x > out.bounds.maxX || out.bounds.maxX == 0.0f)
            out.bounds.maxX = at.x;
        if (at.y > out.bounds.maxY || out.bounds.maxY == 0.0f)
            out.bounds.maxY = at.y;
        if (at.x < out.bounds.minX || out.bounds.minX == 0.0f)
            out.bounds.minX = at.x;
        if (at.y < out.bounds.minY || out.bounds.minY == 0.0f)
            out.bounds.minY = at.y;
    }
    out.markers.clear();
    const float unit = kCellSize / 45.0f;
    for (int32_t i = 0; i < s_Records->GetCount() && static_cast<int32_t>(out.markers.size()) < MapWindow::kMarkerLimit; ++i)
    {
        const MapMarkerRecord& record = s_Records->Get(i);
        out.markers.emplace_back(record.order, Vector2{(record.x - 22.5f) * unit + kCellSize, (record.y - 22.5f) * unit + kCellSize});
    }
    std::stable_sort(out.markers.begin(), out.markers.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

bool SidesAgree()
{
    s_Map->Close(false);
    s_Map->FillAreaMap(0);
    PlainLayout plain;
    LayOutPlainly(plain);
    if (s_Map->GetGridMarkerCount() != static_cast<int32_t>(plain.markers.size()) ||
        s_Map->GetGridMaxX() != plain.bounds.maxX || s_Map->GetGridMinY() != plain.bounds.minY)
        return false;
    for (size_t i = 0; i < plain.markers.size(); ++i)
        if (s_Map->GetGridMarker(static_cast<int32_t>(i))->GetOrder() != plain.markers[i].first)
            return false;
    int32_t placed = 0;
    for (int32_t i = 0; i < AreaMapLayout::kCellCount; ++i)
    {
        NuvraEngine::UI::Image* cell = s_Map->GetCell(i);
        if (!cell->get_gameObject()->get_activeSelf())
            continue;
        if (!(cell->get_rectTransform()->get_anchoredPosition() == plain.cells[static_cast<size_t>(placed)]))
            return false;
        ++placed;
    }
    return placed == static_cast<int32_t>(plain.cells.size());
}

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
    PlainLayout plain;
    for (auto _ : state)
    {
        LayOutPlainly(plain);
        benchmark::DoNotOptimize(plain.markers.data());
        benchmark::DoNotOptimize(plain.cells.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AreaMapPlainly);
} // namespace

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
    if (!SidesAgree())
    {
        std::fprintf(stderr, "area map: the window and the plain loop disagree\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("area_map", "BM_AreaMap", "BM_AreaMapPlainly", "2");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    return 0;
}
