// Scrolling a recycling list of 100,000 lines (a vertical scroll view, cell 100, 8 pooled lines of
// a template without a line item, so every fill is the source's empty one) by 37 units a frame
// for 10,000 frames, down on one iteration and back up on the next, each frame the content moved
// through its anchored position and the list's recycling step run; against a plain loop over a
// std::vector of pool positions that computes the same first line with the same two-cell lag,
// rotates the pool and places the moved lines. Prints the ratio of the medians (target 3).
#include "UIBenchSetup.h"

#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/LoopScrollSource.h"
#include "game/ui/UIComponentClasses.h"
#include "platform/runtime/GCHandle.h"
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

constexpr int32_t kLines = 100000;
constexpr int32_t kPool = 8;
constexpr float kCell = 100.0f;
constexpr float kStep = 37.0f;
constexpr int32_t kFrames = 10000;

LoopScrollList* s_List = nullptr;
RectTransform* s_Content = nullptr;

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

void Setup()
{
    GameObject* canvas = MakeElement("Canvas", nullptr, Vector2{1136, 640});
    canvas->AddComponent<Canvas>()->set_renderMode(RenderMode::ScreenSpaceOverlay);
    GameObject* view = MakeElement("View", canvas->get_transform(), Vector2{400, 600});
    auto* scroll = view->AddComponent<NuvraEngine::UI::ScrollRect>();
    scroll->set_horizontal(false);
    scroll->set_vertical(true);
    GameObject* content = MakeElement("Content", view->get_transform(), Vector2{400, 0});
    GameObject* line = MakeElement("Line", content->get_transform(), Vector2{400, kCell});
    content->AddComponent<LoopScrollSource>();
    s_List = content->AddComponent<LoopScrollList>();
    s_List->Configure(line, kPool);
    s_List->SetLineCount(kLines);
    s_List->RefreshItems();
    s_List->UpdateItems();
    s_Content = content->GetComponent<RectTransform>();
}

void BM_ScrollLoopList(benchmark::State& state)
{
    float direction = 1.0f;
    float offset = 0.0f;
    for (auto _ : state)
    {
        for (int32_t frame = 0; frame < kFrames; ++frame)
        {
            offset -= direction * kStep;
            s_Content->set_anchoredPosition(Vector2{0.0f, -offset});
            s_List->UpdateItems();
        }
        direction = -direction;
    }
    benchmark::DoNotOptimize(s_List->GetFirstLine());
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_ScrollLoopList);

// The same first line and pool positions, in a std::vector.
void BM_ScrollLoopListPlainly(benchmark::State& state)
{
    std::vector<Vector2> pool(kPool);
    for (int32_t i = 0; i < kPool; ++i)
        pool[i] = Vector2{0.0f, -static_cast<float>(i) * kCell};
    int32_t firstLine = 0;
    float direction = 1.0f;
    float offset = 0.0f;
    for (auto _ : state)
    {
        for (int32_t frame = 0; frame < kFrames; ++frame)
        {
            offset -= direction * kStep;
            const double reach = -static_cast<double>(offset) / kCell;
            int32_t target = firstLine;
            if (reach - 2.0 > firstLine)
                target = static_cast<int32_t>(std::ceil(reach - 2.0));
            else if (reach < firstLine)
                target = static_cast<int32_t>(std::floor(reach));
            while (firstLine < target)
            {
                std::rotate(pool.begin(), pool.begin() + 1, pool.end());
                pool.back() = Vector2{0.0f, -static_cast<float>(firstLine + kPool) * kCell};
                ++firstLine;
            }
            while (firstLine > target)
            {
                std::rotate(pool.rbegin(), pool.rbegin() + 1, pool.rend());
                --firstLine;
                pool.front() = Vector2{0.0f, -static_cast<float>(firstLine) * kCell};
            }
            benchmark::DoNotOptimize(pool.data());
        }
        direction = -direction;
    }
    benchmark::DoNotOptimize(firstLine);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_ScrollLoopListPlainly);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Loop Scroll List Bench Domain"))
        return 1;
    InitializeUIBenchEngine();
    ScriptingManager manager;
    SetScriptingManager(&manager);
    RegisterGameUIComponentClasses();
    manager.FillCommonTable();
    manager.RebuildClassTables();
    Setup();

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("loop_scroll_list", "BM_ScrollLoopList", "BM_ScrollLoopListPlainly", "3");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    return 0;
}
