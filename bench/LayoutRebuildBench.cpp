// The layout rebuild of 1,000 cells: ten horizontal groups of 100 cells (each with a layout
// element giving its min and preferred size) inside a vertical group whose width switches between
// two values every run, rebuilt at once through the layout rebuild request (both axes: the inputs
// computed children first, the groups' placements parents first), against the same layout done
// directly over the same objects: the rows' and the column's totals from the cells' layout
// elements, the rows placed in the column and the cells in their rows through
// `SetInsetAndSizeFromParentEdge` (checked against the rebuild's result before timing). Prints
// the ratio after the table (target: at most 5x), and beside it the ratio against a loop that
// only sets the 1,000 rectangles' anchors, sizes and positions to the values read back.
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

#include <algorithm>
#include <cmath>
#include <cstdio>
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
std::vector<RectTransform*> gRows;
std::vector<NUI::LayoutElement*> gElements;

constexpr float kColumnSpacing = 2.0f;
constexpr float kRowSpacing = 1.0f;

// The layout's steps done directly over the same objects: each row's totals on both axes from its
// cells' layout elements (min, preferred no less than min, flexible at least 1 as both groups
// expand their children), the column's totals over its rows, then the rows placed in the column
// and the cells in their rows (the interpolation between min and preferred, the extra space
// shared by flexibility, the cross axis filled), each placement through
// `SetInsetAndSizeFromParentEdge`.
void LayOutDirectly()
{
    struct Totals
    {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
    };
    const Rect column = gRoot->get_rect();
    Totals rowWidths[kRows], rowHeights[kRows], columnHeight;
    for (int row = 0; row < kRows; ++row)
    {
        Totals& w = rowWidths[row];
        Totals& h = rowHeights[row];
        for (int i = 0; i < kCellsPerRow; ++i)
        {
            NUI::LayoutElement* element = gElements[size_t(row * kCellsPerRow + i)];
            const float minWidth = std::max(element->get_minWidth(), 0.0f);
            w.min += minWidth + kRowSpacing;
            w.preferred += std::max(minWidth, element->get_preferredWidth()) + kRowSpacing;
            w.flexible += std::max(element->get_flexibleWidth(), 1.0f);
            const float minHeight = std::max(element->get_minHeight(), 0.0f);
            h.min = std::max(h.min, minHeight);
            h.preferred = std::max(h.preferred, std::max(minHeight, element->get_preferredHeight()));
            h.flexible = std::max(h.flexible, std::max(element->get_flexibleHeight(), 1.0f));
        }
        w.min -= kRowSpacing;
        w.preferred = std::max(w.min, w.preferred - kRowSpacing);
        columnHeight.min += h.min + kColumnSpacing;
        columnHeight.preferred += h.preferred + kColumnSpacing;
        columnHeight.flexible += std::max(h.flexible, 1.0f);
    }
    columnHeight.min -= kColumnSpacing;
    columnHeight.preferred = std::max(columnHeight.min, columnHeight.preferred - kColumnSpacing);

    auto share = [](const Totals& totals, float size, float& t, float& extra) {
        t = totals.min == totals.preferred ? 0.0f
                                           : std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);
        extra = size > totals.preferred && totals.flexible > 0.0f ? (size - totals.preferred) / totals.flexible : 0.0f;
    };
    float t = 0.0f, extra = 0.0f;
    share(columnHeight, column.height, t, extra);
    float y = 0.0f;
    for (int row = 0; row < kRows; ++row)
    {
        RectTransform* rowRect = gRows[size_t(row)];
        // Across the column every row fills its width (each is flexible), never below its min.
        const float width = std::max(column.width, rowWidths[row].min);
        rowRect->SetInsetAndSizeFromParentEdge(0, 0.0f, width);
        const Totals& h = rowHeights[row];
        const float height = h.min + (h.preferred - h.min) * t + std::max(h.flexible, 1.0f) * extra;
        rowRect->SetInsetAndSizeFromParentEdge(2, y, height);
        y += height + kColumnSpacing;

        float ct = 0.0f, cextra = 0.0f;
        share(rowWidths[row], width, ct, cextra);
        float x = 0.0f;
        for (int i = 0; i < kCellsPerRow; ++i)
        {
            NUI::LayoutElement* element = gElements[size_t(row * kCellsPerRow + i)];
            RectTransform* cell = gCells[0][size_t(row * kCellsPerRow + i)].rect;
            const float minWidth = std::max(element->get_minWidth(), 0.0f);
            const float preferredWidth = std::max(minWidth, element->get_preferredWidth());
            const float length = minWidth + (preferredWidth - minWidth) * ct +
                                 std::max(element->get_flexibleWidth(), 1.0f) * cextra;
            cell->SetInsetAndSizeFromParentEdge(0, x, length);
            x += length + kRowSpacing;
            const float minHeight = std::max(element->get_minHeight(), 0.0f);
            cell->SetInsetAndSizeFromParentEdge(2, 0.0f, std::max(height, minHeight));
        }
    }
}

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

void BM_LayOutDirectly(benchmark::State& state)
{
    int run = 0;
    for (auto _ : state)
    {
        gRoot->SetSizeWithCurrentAnchors(0, kWidths[++run & 1]);
        LayOutDirectly();
    }
    benchmark::DoNotOptimize(gCells[0].front().rect->get_sizeDelta());
}
BENCHMARK(BM_LayOutDirectly);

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
    Add<NUI::VerticalLayoutGroup>(gRoot->get_gameObject())->set_spacing(kColumnSpacing);
    for (int row = 0; row < kRows; ++row)
    {
        RectTransform* rowRect = MakeRect("Row", gRoot, 100.0f, 100.0f);
        Add<NUI::HorizontalLayoutGroup>(rowRect->get_gameObject())->set_spacing(kRowSpacing);
        gRows.push_back(rowRect);
        for (int i = 0; i < kCellsPerRow; ++i)
        {
            RectTransform* cell = MakeRect("Cell", rowRect, 10.0f, 10.0f);
            auto* element = Add<NUI::LayoutElement>(cell->get_gameObject());
            element->set_minWidth(8.0f + float(i % 5));
            element->set_preferredWidth(14.0f + float(i % 7));
            element->set_minHeight(20.0f);
            element->set_preferredHeight(60.0f + float(row));
            gElements.push_back(element);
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
    // The direct layout gives every cell what the rebuild gave it, at both widths.
    for (int width = 0; width < 2; ++width)
    {
        gRoot->SetSizeWithCurrentAnchors(0, kWidths[width]);
        LayOutDirectly();
        for (size_t k = 0; k < gCells[width].size(); ++k)
        {
            const Placement& cell = gCells[width][k];
            const Vector2 values[4] = {cell.rect->get_anchorMin(), cell.rect->get_anchorMax(),
                                       cell.rect->get_sizeDelta(), cell.rect->get_anchoredPosition()};
            const Vector2 expected[4] = {cell.anchorMin, cell.anchorMax, cell.sizeDelta, cell.anchoredPosition};
            for (int v = 0; v < 4; ++v)
                if (std::fabs(values[v].x - expected[v].x) > 0.001f || std::fabs(values[v].y - expected[v].y) > 0.001f)
                {
                    std::fprintf(stderr, "width %d, cell %zu, value %d: (%.3f, %.3f) laid out directly, (%.3f, %.3f) rebuilt\n",
                                 width, k, v, values[v].x, values[v].y, expected[v].x, expected[v].y);
                    return 1;
                }
        }
    }

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("1,000 cells in ten rows of a column, layout rebuild / laid out directly",
                        "BM_RebuildNestedGroups", "BM_LayOutDirectly", "at most 5");
    reporter.PrintRatio("1,000 cells in ten rows of a column, layout rebuild / rectangles set directly",
                        "BM_RebuildNestedGroups", "BM_SetRectanglesDirectly", "none");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    return 0;
}
