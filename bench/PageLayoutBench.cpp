// Laying out window 88's pages: two pages of 60 elements each (20 texts, 30 images, 8 item slots,
// 2 image buttons, whose pictures are handed to the local image cache; draw orders in reverse and in scattered order, half of the elements on a
// parent path), built in turn so every build is a full one (pools returned, widgets styled, the
// placement order kept sorted, parenting in draw order, anchored positions and sizes); against a
// plain std:: loop over the same rows that computes the same placements (positions and sizes in
// canvas units) and the same draw order (a stable sort by draw order). Prints the ratio of the
// medians (target 2).
#include "BenchmarkSupport.h"
#include "UIBenchSetup.h"

#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/tables/PageLayoutTable.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/ui/UIMgr.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/tables/PageLayoutTableFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
using namespace NuvraEngine;

ActivityWindow* s_Window = nullptr;
std::vector<PageLayoutDesc> s_Pages;

GameObject* Element(const char* name, GameObject* parent)
{
    auto* element = Runtime::New<GameObject>(System::String::NewUtf8(name));
    Runtime::GCHandle::New(element);
    element->AddComponent<RectTransform>();
    if (parent != nullptr)
        element->get_transform()->SetParent(parent->get_transform(), false);
    return element;
}

PageLayoutDesc Page(uint8_t id, bool reversed)
{
    PageLayoutDesc page;
    page.id = id;
    page.titleTextId = 100u + id;
    int32_t n = 0;
    const auto add = [&](PagePool pool, int32_t slots) {
        for (int32_t slot = 0; slot < slots; ++slot, ++n)
        {
            PageElementDesc e;
            e.pool = pool;
            e.slot = slot;
            e.textId = pool == PagePool::Text ? 1000u + static_cast<uint32_t>(n) : 0u;
            e.name = pool == PagePool::Text ? "" : "sprite";
            e.drawOrder = static_cast<uint16_t>(reversed ? 60 - n : (n * 37) % 11);
            e.parentPath = n % 2 == 0 ? "Frame" : "";
            e.x = n * 1000 - 30000;
            e.y = (n % 7) * 2500;
            e.width = 4000 + n * 10;
            e.height = 1000;
            page.elements.push_back(e);
        }
    };
    add(PagePool::Text, 20);
    add(PagePool::Image, 30);
    add(PagePool::Item, 8);
    add(PagePool::Button, 2);
    return page;
}

void Setup()
{
    UIMgr* ui = UIMgr::Attach(Runtime::New<GameObject>(System::String::NewUtf8("UIMgr")));
    GameObject* canvas = Element("Canvas", nullptr);
    canvas->AddComponent<Canvas>()->set_renderMode(RenderMode::ScreenSpaceOverlay);
    GameObject* root = Element("Wi088Activity", canvas);
    Element(ActivityWindow::kPoolRootName, root);
    Element("Frame", Element(ActivityWindow::kContentRootName, root));
    Element(ActivityWindow::kTextTemplateName, root)->AddComponent<NuvraEngine::UI::Text>();
    Element(ActivityWindow::kImageTemplateName, root)->AddComponent<NuvraEngine::UI::Image>();
    GameObject* item = Element(ActivityWindow::kItemTemplateName, root);
    item->AddComponent<NuvraEngine::UI::Image>();
    item->AddComponent<NuvraEngine::UI::Button>();
    for (const char* part : {ActivityWindow::kSlotIconName, ActivityWindow::kSlotBadgeName, ActivityWindow::kSlotMarkName})
        Element(part, item)->AddComponent<NuvraEngine::UI::Image>();
    Element(ActivityWindow::kSlotCountName, item)->AddComponent<NuvraEngine::UI::Text>();
    GameObject* button = Element(ActivityWindow::kButtonTemplateName, root);
    button->AddComponent<NuvraEngine::UI::RawImage>();
    button->AddComponent<NuvraEngine::UI::Button>();
    s_Window = root->AddComponent<ActivityWindow>();
    ui->RegisterWindow(ActivityWindow::kWindowId, s_Window);
    s_Window->InitWidgets();
    s_Window->OnInit();
    s_Pages = {Page(1, true), Page(2, false)};
    const std::vector<uint8_t> file = PageLayoutTableFile(s_Pages);
    PageLayoutTable::get_Instance()->LoadTable(file.data(), file.size());
}

void BM_PageLayout(benchmark::State& state)
{
    uint8_t page = 1;
    for (auto _ : state)
    {
        page = page == 1 ? 2 : 1;
        s_Window->SelectPage(page);
        s_Window->BuildPage(page);
        benchmark::DoNotOptimize(s_Window->GetPlacementCount());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 60);
}

struct PlainPlacement
{
    int32_t number;
    uint16_t order;
    float x, y, w, h;
};

void BM_PageLayoutPlainly(benchmark::State& state)
{
    std::vector<PlainPlacement> placed;
    size_t which = 0;
    for (auto _ : state)
    {
        which ^= 1;
        placed.clear();
        for (const PageElementDesc& e : s_Pages[which].elements)
            placed.push_back(PlainPlacement{static_cast<int32_t>(placed.size()), e.drawOrder, e.x * 0.01f, e.y * 0.01f,
                                            e.width * 0.01f, e.height * 0.01f});
        std::stable_sort(placed.begin(), placed.end(),
                         [](const PlainPlacement& a, const PlainPlacement& b) { return a.order < b.order; });
        benchmark::DoNotOptimize(placed.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 60);
}

BENCHMARK(BM_PageLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageLayoutPlainly)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Page Layout Bench Domain"))
        return 1;
    InitializeUIBenchEngine();
    ScriptingManager manager;
    SetScriptingManager(&manager);
    RegisterGameFeatures();
    manager.FillCommonTable();
    manager.RebuildClassTables();
    // The image buttons hand their pictures to the routine manager, which reads the clock.
    Nuvra::TagManager tags(kMemBaseObject, kCreateObjectDefault);
    tags.Reset();
    SetManagerInContext(ManagerContext::kTagManager, &tags);
    Nuvra::TimeManager time(kMemBaseObject, kCreateObjectDefault);
    time.Reset();
    time.ResetTime(true);
    SetManagerInContext(ManagerContext::kTimeManager, &time);
    Nuvra::DelayedCallManager calls(kMemBaseObject, kCreateObjectDefault);
    SetManagerInContext(ManagerContext::kDelayedCallManager, &calls);
    Setup();
    s_Window->SelectPage(1);
    s_Window->BuildPage(1);
    std::printf("page_layout: %d elements placed\n", s_Window->GetPlacementCount());

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("page_layout", "BM_PageLayout", "BM_PageLayoutPlainly", "2");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    return 0;
}
