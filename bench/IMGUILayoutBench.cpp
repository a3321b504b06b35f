// Automatic GUI layout against a plain loop: one view of 100 rows of three 40 x 20 controls
// (margins 4) laid out through both passes of a GUI event pair (the layout event records the
// items and runs the layout pass; the repaint replays them and hands out the rectangles), against
// the same steps as plain C++ records (BM_PlainTwoPasses, below), and a std:: loop computing the
// same 300 rectangles from the same sizes and margins (a reference outside the ratio). No drawing.
// Prints, after the table, "ratio imgui_layout_vs_plain_two_passes: <x> (target 3.0)".
#include "BenchmarkSupport.h"

#include "engine/ui/imgui/GUIControlIDList.h"
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIRuntimeState.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
#include "engine/ui/imgui/IMGUIModule.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUILayoutUtility.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "engine/ui/imgui/RectOffset.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int kRows = 100;
constexpr int kColumns = 3;
constexpr float kWidth = 40.0f, kHeight = 20.0f;
constexpr int kMargin = 4;

class BenchScreen : public ScreenManager
{
public:
    int GetWidth() const override { return 1024; }
    int GetHeight() const override { return 4096; }
};

struct LayoutBench
{
    BenchScreen screen;
    NuvraEngine::GUIStyle* control = nullptr;
    GUIControlIDList list;
    std::vector<NuvraEngine::Rect> rects;
};

LayoutBench& Bench()
{
    static LayoutBench s_Bench;
    return s_Bench;
}

void SetupBench()
{
    LayoutBench& bench = Bench();
    Runtime::ManagedRuntime::Initialize("IMGUI Layout Bench Domain");
    InitializeRuntimeStatics();
    SetScreenManager(&bench.screen);
    // The class library's generic collections and the engine's core script classes and calls
    // (Screen among them), as the scripting layer installs them at start.
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterCoreInternalCalls();
    NuvraEngine::RegisterNuvraEngineGUIEventClass();
    NuvraEngine::RegisterNuvraEngineRectOffsetClass();
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    InitializeIMGUIModule();
    NuvraEngine::Event::Internal_MakeMasterEventCurrent();
    bench.control = Runtime::New<NuvraEngine::GUIStyle>();
    auto& record = *static_cast<GUIStyleRecord*>(bench.control->m_Ptr);
    record.fixedWidth = kWidth;
    record.fixedHeight = kHeight;
    record.margin = RectOffsetRecord{kMargin, kMargin, kMargin, kMargin};
    bench.rects.resize(kRows * kColumns);
}

// One OnGUI of the view for one event, as the GUI pass runs it.
void RunLayoutEvent(LayoutBench& bench, int64_t type)
{
    using NuvraEngine::GUILayoutUtility;
    GUIRuntimeState& state = GetGUIRuntimeState();
    state.GetCurrentEvent().type = type;
    state.GetClipStack().Begin(state.GetCurrentEvent());
    state.BeginOnGUI(&bench.list);
    NuvraEngine::GUIUtility::BeginGUI(0, 0, 1);
    NuvraEngine::GUIContent* none = NuvraEngine::GUIContent::get_none();
    for (int row = 0; row < kRows; ++row)
    {
        GUILayoutUtility::OpenGroup(NuvraEngine::GUIStyle::noStyle(), nullptr)->isVertical = false;
        for (int column = 0; column < kColumns; ++column)
            bench.rects[size_t(row * kColumns + column)] = GUILayoutUtility::ReserveRect(none, bench.control);
        GUILayoutUtility::CloseGroup();
    }
    NuvraEngine::GUIUtility::EndGUI(1);
    state.EndOnGUI();
    state.GetClipStack().End(state.GetCurrentEvent());
}

// The same rectangles: margins collapse between neighbours and go to the view at its edges.
void PlainLoop(std::vector<NuvraEngine::Rect>& rects, const std::vector<float>& widths, const std::vector<float>& heights)
{
    float y = 0.0f;
    for (int row = 0; row < kRows; ++row)
    {
        float x = 0.0f;
        float rowHeight = 0.0f;
        for (int column = 0; column < kColumns; ++column)
        {
            const size_t i = size_t(row * kColumns + column);
            if (column > 0)
                x += float(kMargin);
            rects[i] = NuvraEngine::Rect{std::nearbyint(x), y, std::nearbyint(widths[i]), heights[i]};
            x += widths[i];
            rowHeight = std::max(rowHeight, heights[i]);
        }
        y = std::nearbyint(y + rowHeight + float(kMargin));
    }
}

bool SameRects(const std::vector<NuvraEngine::Rect>& a, const std::vector<NuvraEngine::Rect>& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].width != b[i].width || a[i].height != b[i].height)
            return false;
    return true;
}

void BM_GUILayoutTwoPasses(benchmark::State& state)
{
    LayoutBench& bench = Bench();
    for (auto _ : state)
    {
        RunLayoutEvent(bench, kGUILayout);
        RunLayoutEvent(bench, kGUIRepaint);
        benchmark::DoNotOptimize(bench.rects.data());
    }
    std::vector<NuvraEngine::Rect> plain(bench.rects.size());
    PlainLoop(plain, std::vector<float>(plain.size(), kWidth), std::vector<float>(plain.size(), kHeight));
    if (!SameRects(bench.rects, plain))
        state.SkipWithError("the layout's rectangles differ from the plain loop's");
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows * kColumns);
}

void BM_PlainLoop(benchmark::State& state)
{
    std::vector<NuvraEngine::Rect> rects(size_t(kRows * kColumns));
    const std::vector<float> widths(rects.size(), kWidth), heights(rects.size(), kHeight);
    for (auto _ : state)
    {
        PlainLoop(rects, widths, heights);
        benchmark::DoNotOptimize(rects.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows * kColumns);
}

// The ratio's floor: the layout's steps as plain C++ over vectors of plain records, no managed
// objects. The layout event: for each row a new group appended to the top-level group; for each
// control its size measured in the style by the engine's own measure (`GUIStyle::CalcSize`) and
// a new item with that minimum and maximum and the style's margins appended to the row's group. The layout pass: the
// width pass of the top-level group (each row's minimum and maximum width: its items' widths
// with the larger margin between neighbours; the column's: the widest row), its horizontal
// placement at x 0 and width min(screen width, maximum width), each row's items placed left to
// right (positions and widths rounded); the height pass (a row's height its tallest item; the
// column's: the rows with the larger margin between them) and the vertical placement from y 0,
// rounded row by row. The repaint: the recorded groups walked again, each control handed the
// rectangle of its group's next item.
struct PlainItem
{
    float minWidth, maxWidth, minHeight, maxHeight;
    int marginLeft, marginRight, marginTop, marginBottom;
    NuvraEngine::Rect rect;
};

struct PlainGroup
{
    std::vector<PlainItem> items;
    float minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
    int marginTop = 0, marginBottom = 0;
    NuvraEngine::Rect rect{};
    size_t cursor = 0;
};

struct PlainLayout
{
    std::vector<PlainGroup> rows;
    size_t rowCount = 0;
    size_t nextRow = 0;
    float screenWidth = 1024, screenHeight = 4096;

    PlainGroup& OpenRow()
    {
        if (rowCount == rows.size())
            rows.emplace_back();
        PlainGroup& row = rows[rowCount++];
        row.items.clear();
        row.cursor = 0;
        return row;
    }

    // The control's size measured in its style by the engine's own measure, as the layout event
    // measures it.
    static void Reserve(PlainGroup& row, NuvraEngine::GUIStyle* control, NuvraEngine::GUIContent* content,
                        const GUIStyleRecord& style)
    {
        const NuvraEngine::Vector2 size = control->CalcSize(content);
        const float w = size.x, h = size.y;
        row.items.push_back(PlainItem{w, w, h, h, style.margin.left, style.margin.right, style.margin.top,
                                      style.margin.bottom, NuvraEngine::Rect{}});
    }

    void LayoutPass()
    {
        float columnMin = 0, columnMax = 0;
        for (size_t r = 0; r < rowCount; ++r)
        {
            PlainGroup& row = rows[r];
            row.minWidth = row.maxWidth = 0;
            for (size_t i = 0; i < row.items.size(); ++i)
            {
                const PlainItem& item = row.items[i];
                const float gap = i > 0 ? float(std::max(row.items[i - 1].marginRight, item.marginLeft)) : 0.0f;
                row.minWidth += gap + item.minWidth;
                row.maxWidth += gap + item.maxWidth;
            }
            columnMin = std::max(columnMin, row.minWidth);
            columnMax = std::max(columnMax, row.maxWidth);
        }
        const float width = std::min(screenWidth, std::max(columnMin, columnMax));
        for (size_t r = 0; r < rowCount; ++r)
        {
            PlainGroup& row = rows[r];
            row.rect.x = 0;
            row.rect.width = std::min(width, row.maxWidth);
            float x = row.rect.x;
            for (size_t i = 0; i < row.items.size(); ++i)
            {
                PlainItem& item = row.items[i];
                if (i > 0)
                    x += float(std::max(row.items[i - 1].marginRight, item.marginLeft));
                item.rect.x = std::nearbyint(x);
                item.rect.width = std::nearbyint(std::min(item.maxWidth, std::max(item.minWidth, row.rect.width)));
                x += item.rect.width;
            }
        }
        float columnHeight = 0;
        for (size_t r = 0; r < rowCount; ++r)
        {
            PlainGroup& row = rows[r];
            row.minHeight = row.maxHeight = 0;
            row.marginTop = row.marginBottom = 0;
            for (const PlainItem& item : row.items)
            {
                row.minHeight = std::max(row.minHeight, item.minHeight);
                row.maxHeight = std::max(row.maxHeight, item.maxHeight);
                row.marginTop = std::max(row.marginTop, item.marginTop);
                row.marginBottom = std::max(row.marginBottom, item.marginBottom);
            }
            columnHeight += (r > 0 ? float(std::max(rows[r - 1].marginBottom, row.marginTop)) : 0.0f) + row.maxHeight;
        }
        const float height = std::min(screenHeight, columnHeight);
        float y = 0;
        for (size_t r = 0; r < rowCount; ++r)
        {
            PlainGroup& row = rows[r];
            if (r > 0)
                y = std::nearbyint(y + float(std::max(rows[r - 1].marginBottom, row.marginTop)));
            row.rect.y = y;
            row.rect.height = std::min(height, row.maxHeight);
            for (PlainItem& item : row.items)
            {
                item.rect.y = y;
                item.rect.height = std::min(item.maxHeight, std::max(item.minHeight, row.rect.height));
            }
            y += row.rect.height;
        }
    }

    // One event of the view: the layout event records and lays out, the repaint hands out.
    void Run(bool layout, NuvraEngine::GUIStyle* control, std::vector<NuvraEngine::Rect>& rects)
    {
        const GUIStyleRecord& style = *static_cast<const GUIStyleRecord*>(control->m_Ptr);
        if (layout)
        {
            NuvraEngine::GUIContent* none = NuvraEngine::GUIContent::get_none();
            rowCount = 0;
            for (int row = 0; row < kRows; ++row)
            {
                PlainGroup& group = OpenRow();
                for (int column = 0; column < kColumns; ++column)
                {
                    Reserve(group, control, none, style);
                    rects[size_t(row * kColumns + column)] = NuvraEngine::Rect{0, 0, 1, 1};
                }
            }
            LayoutPass();
            return;
        }
        nextRow = 0;
        for (int row = 0; row < kRows; ++row)
        {
            PlainGroup& group = rows[nextRow++];
            group.cursor = 0;
            for (int column = 0; column < kColumns; ++column)
                rects[size_t(row * kColumns + column)] = group.items[group.cursor++].rect;
        }
    }
};

void BM_PlainTwoPasses(benchmark::State& state)
{
    NuvraEngine::GUIStyle* control = Bench().control;
    PlainLayout layout;
    std::vector<NuvraEngine::Rect> rects(size_t(kRows * kColumns));
    for (auto _ : state)
    {
        layout.Run(true, control, rects);
        layout.Run(false, control, rects);
        benchmark::DoNotOptimize(rects.data());
    }
    std::vector<NuvraEngine::Rect> plain(rects.size());
    PlainLoop(plain, std::vector<float>(plain.size(), kWidth), std::vector<float>(plain.size(), kHeight));
    if (!SameRects(rects, plain))
        state.SkipWithError("the plain two passes' rectangles differ from the plain loop's");
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows * kColumns);
}

BENCHMARK(BM_GUILayoutTwoPasses)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_PlainTwoPasses)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    SetupBench();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("imgui_layout_vs_plain_two_passes", "BM_GUILayoutTwoPasses", "BM_PlainTwoPasses", "3.0");
    benchmark::Shutdown();
    return 0;
}
