// The layout rebuild of 1,000 cells: ten horizontal groups of 100 cells (each with a layout
// element giving its min and preferred size) inside a vertical group whose width switches between
// two values every run, rebuilt at once through the layout rebuild request (both axes: the inputs
// computed children first, the groups' placements parents first), against a loop that switches
// the same width and sets the same 1,000 rectangles' anchors, sizes and positions to the values
// the layout gives them at that width. Prints the ratio after the table (target: at most 5x).
#include "UIBenchSetup.h"

#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuildRequest.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <vector>

namespace
{
using namespace NuvraEngine;
namespace NUI = NuvraEngine::UI;

constexpr int kRows = 10;
constexpr int kCellsPerRow = 100;

template <class T>
T* Add(GameObject* gameObject)
{
    return gameObject->AddComponent<T>();
}

RectTransform* MakeRect(const char* name, Transform* parent, float w, float h)
{
    auto* element = Runtime::New<GameObject>(System::String::NewUtf8(name));
    if (parent != nullptr)
        element->get_transform()->SetParent(parent, false);
    RectTransform* rect = Add<RectTransform>(element);
    rect->set_sizeDelta(Vector2{w, h});
    return rect;
}

constexpr float kWidths[2] = {1800.0f, 1700.0f};

// What the layout wrote into one cell at one of the two widths.
struct Placement
{
    RectTransform* rect;
    Vector2 anchorMin, anchorMax, sizeDelta, anchoredPosition;
};

RectTransform* gRoot = nullptr;
std::vector<Placement> gCells[2];

void BM_RebuildNestedGroups(benchmark::State& state)
{
    int run = 0;
    for (auto _ : state)
    {
        gRoot->SetSizeWithCurrentAnchors(0, kWidths[++run & 1]);
        NUI::LayoutRebuildRequest::RebuildNow(gRoot);
    }
    benchmark::DoNotOptimize(gCells[0].front().rect->get_sizeDelta());
}
BENCHMARK(BM_RebuildNestedGroups);

void BM_SetRectanglesDirectly(benchmark::State& state)
{
    int run = 0;
    for (auto _ : state)
    {
        const int width = ++run & 1;
        gRoot->SetSizeWithCurrentAnchors(0, kWidths[width]);
        for (const Placement& cell : gCells[width])
        {
            cell.rect->set_anchorMin(cell.anchorMin);
            cell.rect->set_anchorMax(cell.anchorMax);
            cell.rect->set_sizeDelta(cell.sizeDelta);
            cell.rect->set_anchoredPosition(cell.anchoredPosition);
        }
    }
    benchmark::DoNotOptimize(gCells[0].front().rect->get_sizeDelta());
}
BENCHMARK(BM_SetRectanglesDirectly);

} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Layout Rebuild Bench Domain"))
        return 1;
    InitializeUIBenchEngine();
    ScriptingManager manager;
    SetScriptingManager(&manager);
    manager.FillCommonTable();
    manager.RebuildClassTables();

    auto* canvas = Runtime::New<GameObject>(System::String::NewUtf8("Canvas"));
    Add<RectTransform>(canvas);
    Add<NuvraEngine::Canvas>(canvas)->set_renderMode(RenderMode::ScreenSpaceOverlay);
    gRoot = MakeRect("Column", canvas->get_transform(), kWidths[0], 1000.0f);
    Add<NUI::VerticalLayoutGroup>(gRoot->get_gameObject())->set_spacing(2.0f);
    for (int row = 0; row < kRows; ++row)
    {
        RectTransform* rowRect = MakeRect("Row", gRoot, 100.0f, 100.0f);
        Add<NUI::HorizontalLayoutGroup>(rowRect->get_gameObject())->set_spacing(1.0f);
        for (int i = 0; i < kCellsPerRow; ++i)
        {
            RectTransform* cell = MakeRect("Cell", rowRect, 10.0f, 10.0f);
            auto* element = Add<NUI::LayoutElement>(cell->get_gameObject());
            element->set_minWidth(8.0f + float(i % 5));
            element->set_preferredWidth(14.0f + float(i % 7));
            element->set_minHeight(20.0f);
            element->set_preferredHeight(60.0f + float(row));
            gCells[0].push_back(Placement{cell, {}, {}, {}, {}});
        }
    }
    // Nothing queued stays behind: the registry's pass runs once, then the layout of each width
    // is read back.
    NUI::CanvasUpdateRegistry::GetInstance().PerformUpdate();
    gCells[1] = gCells[0];
    for (int width = 0; width < 2; ++width)
    {
        gRoot->SetSizeWithCurrentAnchors(0, kWidths[width]);
        NUI::LayoutRebuildRequest::RebuildNow(gRoot);
        for (Placement& cell : gCells[width])
        {
            cell.anchorMin = cell.rect->get_anchorMin();
            cell.anchorMax = cell.rect->get_anchorMax();
            cell.sizeDelta = cell.rect->get_sizeDelta();
            cell.anchoredPosition = cell.rect->get_anchoredPosition();
        }
    }
    NUI::CanvasUpdateRegistry::GetInstance().PerformUpdate();

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_RebuildNestedGroups", "BM_SetRectanglesDirectly"))
        std::printf("ratio 1,000 cells in ten rows of a column, layout rebuild / rectangles set directly: %.2f "
                    "(target at most 5)\n",
                    *ratio);
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    return 0;
}
