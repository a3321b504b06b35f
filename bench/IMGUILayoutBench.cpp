// Automatic GUI layout against a plain loop: one view of 100 rows of three 40 x 20 controls
// (margins 4) laid out through both passes of a GUI event pair (the layout event records the
// items and runs the layout pass; the repaint replays them and hands out the rectangles), against
// a std:: loop computing the same 300 rectangles from the same sizes and margins. No drawing.
// Prints, after the table, "ratio imgui_layout_vs_plain_loop: <x> (target 3.0)".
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

BENCHMARK(BM_GUILayoutTwoPasses)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    SetupBench();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("imgui_layout_vs_plain_loop", "BM_GUILayoutTwoPasses", "BM_PlainLoop", "3.0");
    benchmark::Shutdown();
    return 0;
}
