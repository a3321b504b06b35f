// Window 71's bag grid of a 200-entry bag past a capacity of 180, filled through its recycling
// list: the window built from its prefab and registered with the UI manager, opened on its main
// page, then the grid's page of pooled lines scrolled from the first line to the last, each
// scroll refilling every pooled line through the list (BagGridLine::Fill finds the window, whose
// page draws the line's four cells: entries, the over-capacity cells, the locked line, each
// cell's click, over item views of images and texts); against a plain loop that writes the same
// cell states (item id, count, selected, what the cell is) for the same shown lines into a
// std::vector of structs from a std::vector of the entries. Prints the ratio of the medians
// (target 2).
#include "UIBenchSetup.h"

#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/views/BagWindow.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/BagPrefabs.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace NuvraEngine;

constexpr int32_t kEntries = 200;
constexpr uint16_t kCapacity = 180;
constexpr int32_t kItemIds = 20;

LoopScrollList* s_Grid = nullptr;
int32_t s_Lines = 0;
// The first lines the grid's page shows as it is scrolled from the top to its last page.
std::vector<int32_t> s_FirstLines;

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
int32_t s_Selected = 0;

bool Setup()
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
    PlayerDataMgr::get_Instance()->SetBagCapacity(kCapacity);
    // Straight into the bag's store: the player data holds rows for the capacity's slots only.
    BagMgr* bag = BagMgr::get_Instance();
    for (int32_t i = 0; i < kEntries; ++i)
    {
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = static_cast<uint16_t>(1 + i % kItemIds);
        row.byteA = static_cast<uint8_t>(1 + i % 9);
        bag->CreateAndPut(row, static_cast<uint16_t>(i));
    }

    // Window 71 from its prefab, registered, opened on the main page as the bag button opens it.
    RegisterBagPrefabClasses();
    auto* uiObject = Runtime::New<GameObject>(System::String::NewUtf8("UIMgr"));
    Runtime::GCHandle::New(uiObject);
    UIMgr* ui = UIMgr::Attach(uiObject);
    std::string error;
    UISpriteSet sprites;
    GameObject* root = BuildUIPrefab(BagWindowPrefab(), sprites, nullptr, error);
    if (root == nullptr)
    {
        std::fprintf(stderr, "bag prefab: %s\n", error.c_str());
        return false;
    }
    Runtime::GCHandle::New(root);
    auto* window = root->GetComponent<BagWindow>();
    if (window == nullptr || !ui->RegisterWindow(BagWindow::kWindowId, window))
        return false;
    window->OnInit();
    BagMgr::OpenWindow71ForKind(Window71Mode::Features);
    s_Grid = window->GetGrid();
    s_Lines = s_Grid->GetLineCount();
    if (window->GetCurrentPage() == nullptr || s_Lines == 0 || bag->GetCandidateCount() != kEntries)
    {
        std::fprintf(stderr, "window 71 did not open its main page\n");
        return false;
    }
    for (int32_t line = 0;; line += s_Grid->GetPoolSize())
    {
        s_Grid->ScrollToLine(line);
        s_FirstLines.push_back(s_Grid->GetFirstLine());
        if (s_Grid->GetFirstLine() + s_Grid->GetPoolSize() >= s_Lines)
            break;
    }
    s_Selected = bag->GetSelectedIndex();
    for (int32_t i = 0; i < bag->GetCandidateCount(); ++i)
    {
        TableEntryRecord* entry = nullptr;
        bag->TryGetCandidate(i, entry);
        s_PlainEntries.push_back(PlainEntry{entry->get_Id(), entry->get_Count()});
    }
    return true;
}

void BM_BagGrid(benchmark::State& state)
{
    for (auto _ : state)
        for (int32_t first : s_FirstLines)
            s_Grid->ScrollToLine(first);
    benchmark::DoNotOptimize(s_Grid->GetFirstLine());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s_FirstLines.size()) * s_Grid->GetPoolSize() *
                            BagWindow::kCellsPerLine);
}
BENCHMARK(BM_BagGrid);

// The same cell states of the same shown lines, written plainly.
void BM_BagGridPlainly(benchmark::State& state)
{
    const int32_t pool = s_Grid->GetPoolSize();
    std::vector<PlainCell> cells(static_cast<size_t>(pool * BagWindow::kCellsPerLine));
    const int32_t owned = static_cast<int32_t>(s_PlainEntries.size());
    for (auto _ : state)
    {
        for (int32_t first : s_FirstLines)
        {
            for (int32_t row = 0; row < pool; ++row)
            {
                const int32_t line = first + row;
                const bool lastLine = line + 1 >= s_Lines;
                for (int32_t i = 0; i < BagWindow::kCellsPerLine; ++i)
                {
                    const int32_t index = line * BagWindow::kCellsPerLine + i;
                    PlainCell& cell = cells[static_cast<size_t>(row * BagWindow::kCellsPerLine + i)];
                    if (index < owned)
                        cell = PlainCell{s_PlainEntries[index].id, s_PlainEntries[index].count, index == s_Selected,
                                         PlainCellKind::Entry};
                    else if (lastLine)
                        cell = PlainCell{0, 0, false, PlainCellKind::Locked};
                    else
                        cell = PlainCell{0, 0, false, kCapacity < owned ? PlainCellKind::OverCapacity : PlainCellKind::Empty};
                }
            }
            benchmark::DoNotOptimize(cells.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s_FirstLines.size()) * pool *
                            BagWindow::kCellsPerLine);
}
BENCHMARK(BM_BagGridPlainly);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bag Grid Bench Domain"))
        return 1;
    InitializeUIBenchEngine();
    // The entry card measures its texts.
    RegisterTextInternalCalls();
    ScriptingManager manager;
    SetScriptingManager(&manager);
    RegisterGameFeatures();
    manager.FillCommonTable();
    manager.RebuildClassTables();
    if (!Setup())
        return 1;

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("bag_grid", "BM_BagGrid", "BM_BagGridPlainly", "2");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    return 0;
}
