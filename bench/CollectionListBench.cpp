// Refreshing window 127's member list of 200 collection members: the list page's refresh by kind
// (the members of the kind, or all, in their entry order; the kind's tab lit and the others
// greyed; the total of the points the owned members' experience reached; the grid's lines of
// four) cycling through all kinds and kinds 0, 1 and 2, against a plain std:: loop over the same
// member records writing the same states (the ordered member ids, the four tab colours, the
// total and the line count). Both sides agree on every kind, which the program checks before
// timing. Prints "ratio collection_list: <x> (target 2)".
#include "UIBenchSetup.h"

#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/CollectionTables.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIComponentClasses.h"
#include "game/features/collection/views/CollectionListPage.h"
#include "game/features/collection/CollectionMgr.h"
#include "game/features/collection/views/CollectionWindow.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace
{
using namespace NuvraEngine;

// Ids run from 1 to this count and are held in a uint8_t, so it cannot pass 255. Past 251 the
// orders computed in Setup would also start to repeat.
constexpr int32_t kMembers = 200;
constexpr int32_t kTabs = 4;
// 255 selects every member. Adding one in uint8_t arithmetic gives the tab to light: 255 wraps to
// tab 0, and kinds 0, 1 and 2 light tabs 1, 2 and 3, which is why there are four tabs.
constexpr uint8_t kKinds[] = {255, 0, 1, 2};
// Experience each step uses up, not running totals: reaching the second step takes 10 + 20 = 30.
// kPoints holds the points the same step gives.
constexpr uint16_t kNeeds[4] = {10, 20, 30, 40};
constexpr uint8_t kPoints[4] = {1, 2, 3, 4};

// The plain side's copy of what Setup hands the engine through entry records, flags and
// experience. The two must be filled from the same values, or SidesAgree fails.
struct Member
{
    uint8_t id;
    uint8_t order;
    uint8_t kind;
    bool owned;
    uint16_t experience;
};
std::vector<Member> g_Members;
CollectionListPage* g_Page = nullptr;

// Makes a named object with a RectTransform under the given parent; a null parent leaves it a
// root. The GC handle is not kept, so nothing here frees it again.
GameObject* MakeElement(const char* name, Transform* parent)
{
    auto* element = Runtime::New<GameObject>(System::String::NewUtf8(name));
    Runtime::GCHandle::New(element);
    element->AddComponent<RectTransform>();
    if (parent != nullptr)
        element->get_transform()->SetParent(parent, false);
    return element;
}

// Fills the engine's tables and g_Members from one set of values, then builds the page by hand.
// The entries, owned flags and experience are all in place before Rebuild, and the page's fields
// are all assigned before Init.
void Setup()
{
    auto* entries = System::ArrayOf<CollectionEntryRecord>::New(kMembers);
    for (int32_t i = 0; i < kMembers; ++i)
    {
        const auto id = static_cast<uint8_t>(i + 1);
        // 37 shares no factor with the prime 251, so the 200 orders are distinct and the sort has
        // no ties to settle: id 7 gets 259 % 251 = 8. Odd ids are owned, and kinds cycle 1, 2, 0.
        Member member{id, static_cast<uint8_t>((id * 37) % 251), static_cast<uint8_t>(id % 3), id % 2 == 1,
                      static_cast<uint16_t>(id % 101)};
        g_Members.push_back(member);
        CollectionEntryRecord& entry = entries->At(i);
        entry = CollectionEntryRecord{};
        entry.id = id;
        entry.order = member.order;
        entry.kind = member.kind;
        // Each member has its own flag, 1001 to 1200, and only the owned ones are set below.
        entry.ownedFlag = static_cast<uint16_t>(1000 + id);
        entry.steps = System::ArrayOf<CollectionStep>::New(4);
        for (int32_t s = 0; s < 4; ++s)
            entry.steps->At(s) = CollectionStep{kNeeds[s], kPoints[s], nullptr};
        if (member.owned)
            PlayerDataMgr::get_Instance()->SetFlag(entry.ownedFlag, true);
    }
    CollectionTables::get_Instance()->StoreEntries(entries);
    for (const Member& member : g_Members)
        CollectionMgr::SetExperience(member.id, member.experience);
    CollectionMgr::get_Instance()->Rebuild();

    GameObject* root = MakeElement("ListPage", nullptr);
    g_Page = Runtime::New<CollectionListPage>();
    Runtime::GCHandle::New(g_Page);
    g_Page->root = root;
    GameObject* grid = MakeElement("Grid", root->get_transform());
    GameObject* line = MakeElement("Item0", grid->get_transform());
    g_Page->memberList = grid->AddComponent<LoopScrollList>();
    g_Page->memberList->Configure(line, 8);
    // One tab per value in kKinds; EngineState later reads the colour back from each tab's
    // background image.
    g_Page->kindTabs = System::ArrayOf<CollectionTabItem*>::New(kTabs);
    for (int32_t t = 0; t < kTabs; ++t)
    {
        auto* tab = Runtime::New<CollectionTabItem>();
        GameObject* object = MakeElement("Tab", root->get_transform());
        tab->background = object->AddComponent<NuvraEngine::UI::Image>();
        tab->label = MakeElement("Label", object->get_transform())->AddComponent<NuvraEngine::UI::Image>();
        g_Page->kindTabs->At(t) = tab;
    }
    g_Page->totalLabel = MakeElement("Total", root->get_transform())->AddComponent<NuvraEngine::UI::Text>();
    g_Page->Init();
}

// What a refresh of the kind leaves: the ordered ids, the tabs' background reds, the total and
// the line count.
struct ListState
{
    std::vector<uint8_t> ids;
    std::array<float, kTabs> tabReds{};
    uint16_t total = 0;
    int32_t lines = 0;
};

// Reads back what the last Refresh left, so it has to follow one. The ids and total come from the
// manager, the colours and line count from the page's widgets.
ListState EngineState()
{
    ListState state;
    CollectionMgr* collection = CollectionMgr::get_Instance();
    for (int32_t i = 0; i < collection->GetEntryCount(); ++i)
        state.ids.push_back(collection->GetEntryAt(i));
    for (int32_t t = 0; t < kTabs; ++t)
        state.tabReds[static_cast<size_t>(t)] = g_Page->kindTabs->At(t)->background->get_color().r;
    state.total = collection->GetTotalPoints();
    state.lines = g_Page->memberList->GetLineCount();
    return state;
}

// Overwrites the whole state, so one ListState can be reused between calls and its id vector keeps
// its capacity.
void PlainRefresh(uint8_t kind, ListState& state)
{
    state.ids.clear();
    std::vector<const Member*> listed;
    for (const Member& member : g_Members)
        if (kind == 255 || member.kind == kind)
            listed.push_back(&member);
    std::stable_sort(listed.begin(), listed.end(), [](const Member* a, const Member* b) { return a->order < b->order; });
    for (const Member* member : listed)
        state.ids.push_back(member->id);
    // The cast does the wrap: kind 255 gives 256, which becomes tab 0.
    const int32_t lit = static_cast<uint8_t>(kind + 1);
    for (int32_t t = 0; t < kTabs; ++t)
        state.tabReds[static_cast<size_t>(t)] = t == lit ? 245.0f / 255.0f : 153.0f / 255.0f;
    uint16_t total = 0;
    // The total runs over all owned members, whatever kind is listed, so it is the same for every
    // kind.
    for (const Member& member : g_Members)
    {
        if (!member.owned)
            continue;
        uint16_t left = member.experience;
        // Steps are paid for in order and the first one not covered ends the loop. Member 65 has
        // 65 experience: 10, 20 and 30 leave 5, less than 40, so it adds 1 + 2 + 3 = 6 points.
        for (int32_t s = 0; s < 4 && left >= kNeeds[s]; ++s)
        {
            left = static_cast<uint16_t>(left - kNeeds[s]);
            total = static_cast<uint16_t>(total + kPoints[s]);
        }
    }
    state.total = total;
    // Rounds up to whole lines of four: the 67 members of kind 1 take 70 / 4 = 17 lines, and all
    // 200 take 50.
    state.lines = (static_cast<int32_t>(listed.size()) + 3) / 4;
}

// Runs each kind through both sides and stops at the first difference, after printing it. Ids,
// total and line count must match exactly; only the colours, being floats, get a tolerance.
bool SidesAgree()
{
    for (uint8_t kind : kKinds)
    {
        g_Page->SetSelectedKind(kind);
        g_Page->Refresh(true);
        const ListState engine = EngineState();
        ListState plain;
        PlainRefresh(kind, plain);
        if (engine.ids != plain.ids || engine.total != plain.total || engine.lines != plain.lines)
        {
            std::printf("collection_list: kind %d differs (%zu / %zu ids, total %u / %u, lines %d / %d)\n", kind,
                        engine.ids.size(), plain.ids.size(), engine.total, plain.total, engine.lines, plain.lines);
            return false;
        }
        for (int32_t t = 0; t < kTabs; ++t)
        {
            const float a = engine.tabReds[static_cast<size_t>(t)];
            const float b = plain.tabReds[static_cast<size_t>(t)];
            if (a - b > 1e-4f || b - a > 1e-4f)
            {
                std::printf("collection_list: kind %d tab %d differs\n", kind, t);
                return false;
            }
        }
    }
    return true;
}

void BM_RefreshCollectionList(benchmark::State& state)
{
    size_t next = 0;
    for (auto _ : state)
    {
        // Moves to another kind on every iteration, so no refresh repeats the selection before it.
        // The plain benchmark steps through the same sequence.
        g_Page->SetSelectedKind(kKinds[next++ % std::size(kKinds)]);
        g_Page->Refresh(true);
    }
    benchmark::DoNotOptimize(g_Page->memberList->GetLineCount());
    // Counts all 200 members even when one kind is listed; the plain side counts the same way, so
    // the item rates compare.
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_RefreshCollectionList);

void BM_RefreshCollectionListPlainly(benchmark::State& state)
{
    size_t next = 0;
    ListState list;
    for (auto _ : state)
    {
        PlainRefresh(kKinds[next++ % std::size(kKinds)], list);
        benchmark::DoNotOptimize(list.ids.data());
    }
    benchmark::DoNotOptimize(list.lines);
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_RefreshCollectionListPlainly);
} // namespace

// The runtime comes up first because Setup allocates managed objects. The component classes are
// registered before the manager's tables are filled and rebuilt, and Setup adds components only
// after that. A disagreement between the sides ends the program before any timing.
int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Collection List Bench Domain"))
        return 1;
    InitializeUIBenchEngine();
    ScriptingManager manager;
    SetScriptingManager(&manager);
    RegisterGameUIComponentClasses();
    RegisterCollectionWindowClasses();
    manager.FillCommonTable();
    manager.RebuildClassTables();
    Setup();
    if (!SidesAgree())
        return 1;

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("collection_list", "BM_RefreshCollectionList", "BM_RefreshCollectionListPlainly", "2");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    return 0;
}
