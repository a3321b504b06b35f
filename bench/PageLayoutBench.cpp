// Laying out window 88's pages: two pages of 60 elements each (20 texts, 30 images, 8 item slots,
// 2 image buttons, whose pictures are handed to the local image cache; draw orders in reverse and
// in scattered order, half of the elements on a parent path), built in turn so every build is a
// full one (pools returned, widgets styled, the placement order kept sorted, parenting in draw
// order, anchored positions and sizes); against a peer that does the same with the engine's
// objects directly: widgets of its own made from the same templates, each element's widget shown
// and styled (texts, colours, sizes, sprites, the image handed to the cache), the elements sorted
// by draw order, each parented under the peer's content root keeping its world placement and
// raised last, then those on a parent path found by path and parented under it, each placed and
// sized. Both sides agree on the content's children (order, positions, sizes) before timing.
// Prints the ratio of the medians (target 2) and the time of one page build.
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
#include "game/framework/ColorTable.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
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

// Set once by Setup and then shared by both sides, the checks and the timed loops; nothing here
// can run before Setup.
ActivityWindow* s_Window = nullptr;
// Index i holds the page with id i + 1, so SidesAgree reads page 2 as s_Pages[1]. The peer builds
// straight from these descriptors, while the table that Setup loads is made from the same ones.
std::vector<PageLayoutDesc> s_Pages;
GameObject* s_Root = nullptr;

// The peer's widgets, made from the window's templates.
struct PeerSlot
{
    // The frame and the click are components of the slot object itself; the other four members
    // come from its named children. Setup resolves all six once, so a build does no lookups inside
    // a slot.
    NuvraEngine::UI::Image* frame;
    NuvraEngine::UI::Image* icon;
    NuvraEngine::UI::Text* count;
    GameObject* badge;
    GameObject* mark;
    NuvraEngine::UI::Button* click;
};
struct PeerWidgets
{
    // Holds the copies only until their first build. PeerBuild never brings them back here: they
    // stay under the content root or its "Frame" and are moved again by the next build.
    Transform* pool = nullptr;
    Transform* content = nullptr;
    NuvraEngine::UI::Text* title = nullptr;
    // This list and the three below are indexed by an element's slot with no range check, so they
    // need at least as many widgets as a page has slots of that kind.
    std::vector<NuvraEngine::UI::Text*> texts;
    std::vector<NuvraEngine::UI::Image*> images;
    std::vector<PeerSlot> slots;
    std::vector<std::pair<NuvraEngine::UI::RawImage*, NuvraEngine::UI::Button*>> buttons;
    // The element numbers of the page in draw order.
    std::vector<size_t> order;
};
PeerWidgets s_Peer;

// Makes a named object with a RectTransform, optionally under a parent. The handle from
// GCHandle::New is not kept, so nothing here can release it later.
GameObject* Element(const char* name, GameObject* parent)
{
    auto* element = Runtime::New<GameObject>(System::String::NewUtf8(name));
    Runtime::GCHandle::New(element);
    element->AddComponent<RectTransform>();
    // With false the local values are taken over as they are, instead of being recomputed to hold
    // a world position.
    if (parent != nullptr)
        element->get_transform()->SetParent(parent->get_transform(), false);
    return element;
}

// Makes a page whose content depends only on its arguments. The element number n runs on across
// the pools while the slot restarts at 0 in each: texts are 0 to 19, images 20 to 49, items 50 to
// 57 and buttons 58 and 59. So element 50 is slot 0 of the item pool.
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
            // Reversed gives 60 down to 1, with no ties. The scattered form gives 0, 4, 8, 1, 5
            // and so on within 0 to 10, so 60 elements share 11 values and the sort has ties to
            // settle: 0, 11, 22, 33, 44 and 55 all get 0.
            e.drawOrder = static_cast<uint16_t>(reversed ? 60 - n : (n * 37) % 11);
            // Even element numbers go under "Frame", which splits the page into 30 nested elements
            // and 30 directly under the content root.
            e.parentPath = n % 2 == 0 ? "Frame" : "";
            // Differs for every element, from -30000 to 29000, as does the width. Two elements
            // that swap places therefore show up when the placements are compared.
            e.x = n * 1000 - 30000;
            e.y = (n % 7) * 2500;
            e.width = 4000 + n * 10;
            e.height = 1000;
            page.elements.push_back(e);
        }
    };
    // These four counts must match the numbers of copies made in Setup (20, 30, 8 and 2), and
    // their sum of 60 is written out again in Page, SidesAgree and the item counts of both
    // benchmarks.
    add(PagePool::Text, 20);
    add(PagePool::Image, 30);
    add(PagePool::Item, 8);
    add(PagePool::Button, 2);
    return page;
}

// Builds the window's hierarchy first, then the window component on its root, and the peer's
// objects last, since those are copied from the same templates. The layout table is loaded at the
// end, before any page is built.
void Setup()
{
    UIMgr* ui = UIMgr::Attach(Runtime::New<GameObject>(System::String::NewUtf8("UIMgr")));
    GameObject* canvas = Element("Canvas", nullptr);
    canvas->AddComponent<Canvas>()->set_renderMode(RenderMode::ScreenSpaceOverlay);
    GameObject* root = Element("Wi088Activity", canvas);
    s_Root = root;
    Element(ActivityWindow::kPoolRootName, root);
    // The inner call makes the content root and the outer one puts "Frame" under it, the name that
    // the elements' parent paths refer to.
    Element("Frame", Element(ActivityWindow::kContentRootName, root));
    GameObject* texts = Element(ActivityWindow::kTextTemplateName, root);
    texts->AddComponent<NuvraEngine::UI::Text>();
    GameObject* images = Element(ActivityWindow::kImageTemplateName, root);
    images->AddComponent<NuvraEngine::UI::Image>();
    GameObject* item = Element(ActivityWindow::kItemTemplateName, root);
    item->AddComponent<NuvraEngine::UI::Image>();
    item->AddComponent<NuvraEngine::UI::Button>();
    // The peer finds these children again by the same constants in each copy of the item, so a
    // part left out here would leave its lookup without an object.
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
    // The order matters: page ids are turned into indexes by subtracting 1.
    s_Pages = {Page(1, true), Page(2, false)};

    // The peer's pool, content root (with its "Frame") and title, and its copies of the templates.
    s_Peer.pool = Element("PeerPool", root)->get_transform();
    GameObject* content = Element("PeerContent", root);
    Element("Frame", content);
    s_Peer.content = content->get_transform();
    s_Peer.title = Element("PeerTitle", root)->AddComponent<NuvraEngine::UI::Text>();
    // Instantiates a template with its components and children. Parenting with true keeps the
    // world placement and so may alter the local values, which is why position, rotation and scale
    // are reset after it and not before.
    const auto copy = [](GameObject* source) {
        auto* made = Object::Instantiate<GameObject>(source);
        Transform* transform = made->get_transform();
        transform->SetParent(s_Peer.pool, true);
        transform->set_localPosition(Vector3{0.0f, 0.0f, 0.0f});
        transform->set_localRotation(NuvraEngine::Quaternion::identity());
        transform->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
        return made;
    };
    for (int32_t i = 0; i < 20; ++i)
        s_Peer.texts.push_back(copy(texts)->GetComponent<NuvraEngine::UI::Text>());
    for (int32_t i = 0; i < 30; ++i)
        s_Peer.images.push_back(copy(images)->GetComponent<NuvraEngine::UI::Image>());
    for (int32_t i = 0; i < 8; ++i)
    {
        GameObject* slot = copy(item);
        Transform* at = slot->get_transform();
        // Searches below the copy, not the template, so each PeerSlot points at its own children.
        // The result is used without a null check.
        const auto part = [at](const char* name) { return at->FindByName(System::String::NewUtf8(name))->get_gameObject(); };
        s_Peer.slots.push_back(PeerSlot{slot->GetComponent<NuvraEngine::UI::Image>(),
                                        part(ActivityWindow::kSlotIconName)->GetComponent<NuvraEngine::UI::Image>(),
                                        part(ActivityWindow::kSlotCountName)->GetComponent<NuvraEngine::UI::Text>(),
                                        part(ActivityWindow::kSlotBadgeName), part(ActivityWindow::kSlotMarkName),
                                        slot->GetComponent<NuvraEngine::UI::Button>()});
    }
    for (int32_t i = 0; i < 2; ++i)
    {
        GameObject* made = copy(button);
        s_Peer.buttons.emplace_back(made->GetComponent<NuvraEngine::UI::RawImage>(), made->GetComponent<NuvraEngine::UI::Button>());
    }
    // The descriptors go through the table's file form, so the window's side reads its pages from
    // PageLayoutTable and not from s_Pages.
    const std::vector<uint8_t> file = PageLayoutTableFile(s_Pages);
    PageLayoutTable::get_Instance()->LoadTable(file.data(), file.size());
}

// The peer's build of a page: each element's widget shown and styled, then parented in draw order
// under the content root, then under its parent path, placed and sized.
void PeerBuild(const PageLayoutDesc& page)
{
    PeerWidgets& w = s_Peer;
    const NuvraEngine::Color white = ColorTable::Entry(0);
    w.title->set_text(TextUtil::GetText(page.titleTextId));
    // Kept in element order: every branch of the switch pushes exactly one rect, so rects[i]
    // belongs to page.elements[i]. The sorted indexes used further down rely on that, and a branch
    // that pushed none would shift all later elements.
    std::vector<RectTransform*> rects;
    rects.reserve(page.elements.size());
    for (const PageElementDesc& e : page.elements)
    {
        const size_t slot = static_cast<size_t>(e.slot);
        switch (e.pool)
        {
        case PagePool::Text:
        {
            NuvraEngine::UI::Text* text = w.texts[slot];
            text->get_gameObject()->SetActive(true);
            text->set_text(TextUtil::GetText(e.textId));
            text->set_color(white);
            text->set_fontSize(22);
            text->set_lineSpacing(0.5f);
            text->set_alignment(0);
            rects.push_back(text->get_rectTransform());
            break;
        }
        case PagePool::Image:
        {
            NuvraEngine::UI::Image* image = w.images[slot];
            image->get_gameObject()->SetActive(true);
            // The name string is made and the sprite looked up again for each image in each build,
            // so both are part of the timed work.
            image->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(e.name.c_str())));
            image->set_type(static_cast<NuvraEngine::UI::ImageType>(e.imageType));
            image->set_color(white);
            rects.push_back(image->get_rectTransform());
            break;
        }
        case PagePool::Item:
        {
            const PeerSlot& item = w.slots[slot];
            item.frame->get_gameObject()->SetActive(true);
            item.frame->set_sprite(GameUtil::GetSpriteByGrade(0));
            item.icon->set_sprite(UIMgr::GetCachedAsset(System::String::NewUtf8(e.name.c_str())));
            // Leaves just the frame and the icon to see: the count is empty, the badge and the
            // mark are hidden, and the click is off.
            item.count->set_text(System::String::GetEmpty());
            item.badge->SetActive(false);
            item.mark->SetActive(false);
            item.click->set_enabled(false);
            rects.push_back(item.frame->get_rectTransform());
            break;
        }
        default:
        {
            // The default branch serves the button pool, the only one that Page uses besides the
            // three cases above.
            const auto& [picture, click] = w.buttons[slot];
            picture->get_gameObject()->SetActive(true);
            picture->set_color(white);
            LocalImageCache::LoadImage(System::String::NewUtf8(e.name.c_str()), picture, true, nullptr);
            click->set_enabled(false);
            picture->set_enabled(true);
            rects.push_back(picture->get_rectTransform());
            break;
        }
        }
    }
    // Refilled with 0, 1, 2 and so on for each build, because the stable sort settles ties by the
    // starting order; the previous page's order would otherwise leak into this one. The vector is
    // a member so that its storage is reused.
    w.order.resize(page.elements.size());
    for (size_t i = 0; i < w.order.size(); ++i)
        w.order[i] = i;
    // Sorts element numbers, not elements, so that rects and page.elements can both be read
    // through them. On page 2 the order begins 0, 11, 22, 33, 44, 55 (draw order 0), followed by
    // 3, 14 and the others with draw order 1.
    std::stable_sort(w.order.begin(), w.order.end(),
                     [&page](size_t a, size_t b) { return page.elements[a].drawOrder < page.elements[b].drawOrder; });
    // Each element goes to the end in turn, so the sibling order becomes the draw order. The pass
    // also brings back the elements that the previous build left under "Frame", and raising covers
    // those that are already children of the content root.
    for (size_t i : w.order)
    {
        rects[i]->SetParent(w.content, true);
        rects[i]->SetAsLastSibling();
    }
    // A second pass in the same order, so the children of "Frame" end up in draw order too, while
    // the elements without a path keep their relative order under the content root.
    for (size_t i : w.order)
    {
        const PageElementDesc& e = page.elements[i];
        RectTransform* rect = rects[i];
        // An element whose path finds nothing stays under the content root and is still placed and
        // sized there.
        if (!e.parentPath.empty())
            if (Transform* parent = w.content->FindByName(System::String::NewUtf8(e.parentPath.c_str())))
            {
                rect->SetParent(parent, true);
                rect->SetAsLastSibling();
            }
        // Has to follow the last SetParent, since keeping the world placement rewrites the local
        // values. Table values are hundredths: x of -30000 becomes -300 and a width of 4000
        // becomes 40.
        rect->set_anchoredPosition(Vector2{e.x * 0.01f, e.y * 0.01f});
        rect->set_sizeDelta(Vector2{e.width * 0.01f, e.height * 0.01f});
        rect->set_localRotation(NuvraEngine::Quaternion::identity());
        rect->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
    }
}

// The placements under a content root and under its "Frame", in sibling order.
std::vector<std::pair<Vector2, Vector2>> Placed(Transform* content)
{
    std::vector<std::pair<Vector2, Vector2>> placed;
    // Lists the content root's direct children first and then those of "Frame", 30 of each for a
    // full page. "Frame" is itself a child of the content root, so it is skipped by name. Both
    // content roots must have one, as the lookup is used unchecked.
    for (Transform* parent : {content, content->FindByName(System::String::NewUtf8("Frame"))})
        for (int32_t i = 0; i < parent->get_childCount(); ++i)
            if (auto* rect = parent->GetChild(i)->GetComponent<RectTransform>(); rect->get_name()->ToUtf8() != "Frame")
                placed.emplace_back(rect->get_anchoredPosition(), rect->get_sizeDelta());
    return placed;
}

// Builds both pages on both sides and compares them after each one. The second round also covers
// moving from one page to the other, with the widgets still placed from the first.
bool SidesAgree()
{
    for (uint8_t page : {uint8_t(1), uint8_t(2)})
    {
        s_Window->SelectPage(page);
        s_Window->BuildPage(page);
        PeerBuild(s_Pages[page - 1u]);
        Transform* ours = s_Root->get_transform()->FindByName(System::String::NewUtf8(ActivityWindow::kContentRootName));
        const auto oursPlaced = Placed(ours);
        const auto peerPlaced = Placed(s_Peer.content);
        // The count is tested as well because two empty or equally short lists would compare
        // equal.
        if (oursPlaced.size() != 60 || oursPlaced != peerPlaced)
        {
            std::fprintf(stderr, "page_layout: page %d: the window placed %zu elements, the peer %zu, or elsewhere\n", page,
                         oursPlaced.size(), peerPlaced.size());
            return false;
        }
    }
    return true;
}

void BM_PageLayout(benchmark::State& state)
{
    uint8_t page = 1;
    for (auto _ : state)
    {
        // Flips before building, so a run starts with page 2 and then alternates 1, 2, 1.
        // BM_PageLayoutPlainly starts with index 1, the same page, so both sides go through the
        // same sequence.
        page = page == 1 ? 2 : 1;
        s_Window->SelectPage(page);
        s_Window->BuildPage(page);
        benchmark::DoNotOptimize(s_Window->GetPlacementCount());
    }
    // Counts elements and not pages, so the reported rate is elements per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 60);
}

void BM_PageLayoutPlainly(benchmark::State& state)
{
    size_t which = 0;
    for (auto _ : state)
    {
        // Switches between indexes 0 and 1, starting with 1, which is page 2.
        which ^= 1;
        PeerBuild(s_Pages[which]);
        benchmark::DoNotOptimize(s_Peer.order.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 60);
}

// The two function names are repeated as strings in main, where the reporter looks up their times;
// renaming one here means renaming it there.
BENCHMARK(BM_PageLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageLayoutPlainly)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Page Layout Bench Domain"))
        return 1;
    InitializeUIBenchEngine();
    // This manager and the three below are locals of main, registered by address, so they have to
    // stay in scope for as long as Setup, the check and the benchmarks run.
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
    // Comes after the runtime, the class tables and the managers are in place, since it creates
    // objects and adds components to them.
    Setup();
    // A mismatch ends the program with code 1 before anything is timed, so no ratio is printed for
    // two sides that do different work.
    if (!SidesAgree())
        return 1;
    std::printf("page_layout: %d elements placed\n", s_Window->GetPlacementCount());

    benchmark::Initialize(&argc, argv);
    // Collects the times during the run, so the ratio and the page time can be printed only after
    // RunSpecifiedBenchmarks returns.
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("page_layout", "BM_PageLayout", "BM_PageLayoutPlainly", "2");
    reporter.PrintTime("page_layout", "BM_PageLayout", 1, "a page build (60 elements)");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    return 0;
}
