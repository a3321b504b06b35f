// Window 71's bag grid of a 200-entry bag past a capacity of 180: every line of the bag page
// drawn into its four cells (BagMainPage::FillLine, as the grid's pooled lines call it: entries,
// the over-capacity cells, the locked line, each cell's click) over item views of images and
// texts, against a plain loop that writes the same cell states (item id, count, selected, what
// the cell is) into a std::vector of structs from a std::vector of the entries. Prints the ratio
// of the medians (target 2).
#include "UIBenchSetup.h"

#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/window/BagCell.h"
#include "game/features/bag/window/BagMainPage.h"
#include "game/features/bag/window/BagWindow.h"
#include "game/features/common/ItemCellView.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/world/startup/GameFeatureStartup.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
using namespace NuvraEngine;

constexpr int32_t kEntries = 200;
constexpr uint16_t kCapacity = 180;
constexpr int32_t kItemIds = 20;

BagMainPage* s_Page = nullptr;
System::ArrayOf<BagCell*>* s_Cells = nullptr;
int32_t s_Lines = 0;

struct PlainEntry
{
    uint16_t id;
    uint8_t count;
};

enum class PlainCellKind : uint8_t
{
    Entry,
    OverCapacity,
    Locked,
    Empty,
};

struct PlainCell
{
    uint16_t id;
    uint8_t count;
    bool selected;
    PlainCellKind kind;
};

std::vector<PlainEntry> s_PlainEntries;

GameObject* Keep(GameObject* object)
{
    Runtime::GCHandle::New(object);
    return object;
}

ItemCellView* MakeView(int32_t i)
{
    auto* view = Runtime::New<ItemCellView>();
    Runtime::GCHandle::New(view);
    view->root = Keep(Runtime::New<GameObject>(System::String::NewUtf8(("Cell" + std::to_string(i)).c_str())));
    view->icon = Keep(Runtime::New<GameObject>(System::String::NewUtf8("Icon")))->AddComponent<NuvraEngine::UI::Image>();
    view->gradeFrame = Keep(Runtime::New<GameObject>(System::String::NewUtf8("Frame")))->AddComponent<NuvraEngine::UI::Image>();
    view->amount = Keep(Runtime::New<GameObject>(System::String::NewUtf8("Count")))->AddComponent<NuvraEngine::UI::Text>();
    view->selectionMarker = Keep(Runtime::New<GameObject>(System::String::NewUtf8("Selected")));
    return view;
}

void Setup()
{
    auto* rows = System::ArrayOf<ItemRow>::New(kItemIds);
    for (int32_t i = 0; i < kItemIds; ++i)
    {
        ItemRow& row = rows->At(i);
        row.Init(0);
        row.id = static_cast<uint16_t>(i + 1);
        row.type = static_cast<uint8_t>(i % 2 == 0 ? 105 : 160);
        row.grade = static_cast<uint8_t>(1 + i % 4);
        row.value8 = 99;
    }
    DataMgr::get_Instance()->StoreItemRows(rows);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetBagCapacity(kCapacity);
    for (int32_t i = 0; i < kEntries; ++i)
    {
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = static_cast<uint16_t>(1 + i % kItemIds);
        row.byteA = static_cast<uint8_t>(1 + i % 9);
        player->SetItemRow(i, row);
    }
    BagMgr* bag = BagMgr::get_Instance();
    bag->LoadFromPlayerData();
    EntryList* all = bag->GetBagTabList(BagTab::All);
    auto* list = Runtime::New<EntryList>();
    Runtime::GCHandle::New(list);
    for (int32_t i = 0; i < all->GetCount(); ++i)
    {
        list->Add((*all)[i]);
        s_PlainEntries.push_back(PlainEntry{(*all)[i]->get_Id(), (*all)[i]->get_Count()});
    }
    bag->SetCandidates(list);
    bag->SetSelectedIndex(3);
    GameObject* windowObject = Keep(Runtime::New<GameObject>(System::String::NewUtf8("Wi071Bag")));
    s_Page = Runtime::New<BagMainPage>(windowObject->AddComponent<BagWindow>());
    Runtime::GCHandle::New(s_Page);
    s_Cells = System::ArrayOf<BagCell*>::New(BagWindow::kCellsPerLine);
    Runtime::GCHandle::New(s_Cells);
    for (int32_t i = 0; i < BagWindow::kCellsPerLine; ++i)
    {
        BagCell* cell = Runtime::New<BagCell>();
        cell->view = MakeView(i);
        s_Cells->At(i) = cell;
    }
    s_Lines = s_Page->GetCellCount() / BagWindow::kCellsPerLine;
}

void BM_BagGrid(benchmark::State& state)
{
    for (auto _ : state)
        for (int32_t line = 0; line < s_Lines; ++line)
            s_Page->FillLine(line, s_Cells);
    benchmark::DoNotOptimize(s_Cells->At(0)->index);
    state.SetItemsProcessed(state.iterations() * s_Lines * BagWindow::kCellsPerLine);
}
BENCHMARK(BM_BagGrid);

// The same cell states, written plainly.
void BM_BagGridPlainly(benchmark::State& state)
{
    const int32_t cellCount = s_Lines * BagWindow::kCellsPerLine;
    std::vector<PlainCell> cells(BagWindow::kCellsPerLine);
    const int32_t owned = static_cast<int32_t>(s_PlainEntries.size());
    for (auto _ : state)
    {
        for (int32_t line = 0; line < s_Lines; ++line)
        {
            const bool lastLine = line + 1 >= cellCount / BagWindow::kCellsPerLine;
            for (int32_t i = 0; i < BagWindow::kCellsPerLine; ++i)
            {
                const int32_t index = line * BagWindow::kCellsPerLine + i;
                PlainCell& cell = cells[i];
                if (index < owned)
                    cell = PlainCell{s_PlainEntries[index].id, s_PlainEntries[index].count, index == 3, PlainCellKind::Entry};
                else if (lastLine)
                    cell = PlainCell{0, 0, false, PlainCellKind::Locked};
                else
                    cell = PlainCell{0, 0, false, kCapacity < owned ? PlainCellKind::OverCapacity : PlainCellKind::Empty};
            }
            benchmark::DoNotOptimize(cells.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * cellCount);
}
BENCHMARK(BM_BagGridPlainly);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bag Grid Bench Domain"))
        return 1;
    InitializeUIBenchEngine();
    ScriptingManager manager;
    SetScriptingManager(&manager);
    RegisterGameFeatures();
    manager.FillCommonTable();
    manager.RebuildClassTables();
    Setup();

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("bag_grid", "BM_BagGrid", "BM_BagGridPlainly", "2");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    return 0;
}
