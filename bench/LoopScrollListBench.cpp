// Scrolling a recycling list of 100,000 lines (a vertical scroll view, cell 100, 8 pooled lines of
// a template without a line item, so every fill is the source's empty one) by 37 units a frame
// for 10,000 frames, down on one iteration and back up on the next, each frame the content moved
// through its anchored position and the list's recycling step run; against a peer that does the
// same with the engine's objects directly: a second scroll view with 8 line objects under its
// content, the content moved by its anchored position each frame and each line that leaves the
// view placed at the other end by its anchored position (the same first line, with the same
// two-cell lag). Both sides agree on the first line and the lines' positions before timing.
// Prints the ratio of the medians (target 3) and the time of one scroll frame.
#include "UIBenchSetup.h"
#include "UIPeerScroll.h"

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
PeerScrollPool* s_Peer = nullptr;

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

    // The peer's own view, content and lines.
    GameObject* peerView = MakeElement("PeerView", canvas->get_transform(), Vector2{400, 600});
    GameObject* peerContent = MakeElement("PeerContent", peerView->get_transform(), Vector2{400, 0});
    std::vector<RectTransform*> lines;
    for (int32_t i = 0; i < kPool; ++i)
        lines.push_back(MakeElement("Line", peerContent->get_transform(), Vector2{400, kCell})->GetComponent<RectTransform>());
    s_Peer = new PeerScrollPool(peerContent->GetComponent<RectTransform>(), lines, kCell);
}

void NoFill(int32_t, RectTransform*)
{
}

// A few hundred frames down and back: the same first line and line positions on both sides.
bool SidesAgree()
{
    float offset = 0.0f;
    for (int32_t frame = 0; frame < 600; ++frame)
    {
        offset += frame < 300 ? kStep : -kStep;
        s_Content->set_anchoredPosition(Vector2{0.0f, offset});
        s_List->UpdateItems();
        s_Peer->ScrollTo(offset, NoFill);
        if (s_List->GetFirstLine() != s_Peer->GetFirstLine())
            return false;
    }
    for (int32_t slot = 0; slot < kPool; ++slot)
    {
        const int32_t line = s_Peer->GetFirstLine() + (slot - s_Peer->GetFirstLine() % kPool + kPool) % kPool;
        if (!(s_Peer->GetLine(slot)->get_anchoredPosition() == Vector2{0.0f, -static_cast<float>(line) * kCell}))
            return false;
    }
    s_Content->set_anchoredPosition(Vector2{0.0f, 0.0f});
    s_List->UpdateItems();
    s_Peer->ScrollTo(0.0f, NoFill);
    return s_List->GetFirstLine() == 0 && s_Peer->GetFirstLine() == 0;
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

// The same frames through the peer's own pool of engine lines.
void BM_ScrollLoopListPlainly(benchmark::State& state)
{
    float direction = 1.0f;
    float offset = 0.0f;
    for (auto _ : state)
    {
        for (int32_t frame = 0; frame < kFrames; ++frame)
        {
            offset -= direction * kStep;
            s_Peer->ScrollTo(-offset, NoFill);
        }
        direction = -direction;
    }
    benchmark::DoNotOptimize(s_Peer->GetFirstLine());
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
    if (!SidesAgree())
    {
        std::fprintf(stderr, "loop scroll list: the list and the peer's pool disagree\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("loop_scroll_list", "BM_ScrollLoopList", "BM_ScrollLoopListPlainly", "3");
    reporter.PrintTime("loop_scroll_list", "BM_ScrollLoopList", kFrames, "a scroll frame");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    return 0;
}
