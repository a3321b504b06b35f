// Window 71's bag grid of a 200-entry bag past a capacity of 180, filled through its list of
// lines: the window built from its prefab and registered with the UI manager, opened on its main
// page, then the grid's page of lines scrolled from the first line to the last, each scroll
// refilling every line through the list (BagGridLine::Fill finds the window, whose page draws the
// line's four cells: entries, the over-capacity cells, the locked line, each cell's click, over
// item views of images and texts); against a peer that does the same with the engine's objects
// directly: its own copies of the grid's lines, each scroll showing the lines in the bag's range
// and filling each of their cells as a person would write it (the cell shown, the amount text and
// its colour, the grade frame, the item's icon looked up and shown, the selection marker; the
// over-capacity and locked cells their icons, an empty cell cleared) from the bag's entries. Both
// sides agree on every cell of every scroll before timing. Prints the ratio of the medians
// (target 2) and the time of one scroll.
#include "UIBenchSetup.h"

#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/views/BagMainPage.h"
#include "game/features/bag/views/BagWindow.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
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

// The peer's cell: its widgets, found once in its own copy of a line.
struct PeerCell
{
    GameObject* root;
    NuvraEngine::UI::Image* icon;
    NuvraEngine::UI::Image* frame;
    NuvraEngine::UI::Text* amount;
    GameObject* selected;
};
std::vector<GameObject*> s_PeerLines;
std::vector<PeerCell> s_PeerCells;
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

    // The peer's lines: copies of the grid's lines under a content object of its own.
    auto* peerContent = Runtime::New<GameObject>(System::String::NewUtf8("PeerContent"));
    Runtime::GCHandle::New(peerContent);
    peerContent->AddComponent<RectTransform>();
    peerContent->get_transform()->SetParent(root->get_transform(), false);
    for (int32_t row = 0; row < s_Grid->GetPoolSize(); ++row)
    {
        auto* line = NuvraEngine::Object::Instantiate<GameObject>(s_Grid->GetRow(row));
        line->get_transform()->SetParent(peerContent->get_transform(), false);
        s_PeerLines.push_back(line);
        for (int32_t i = 0; i < BagWindow::kCellsPerLine; ++i)
        {
            Transform* cell = line->get_transform()->Find(System::String::NewUtf8(("Cell" + std::to_string(i + 1)).c_str()));
            const auto part = [cell](const char* name) { return cell->Find(System::String::NewUtf8(name)); };
            s_PeerCells.push_back(PeerCell{cell->get_gameObject(), part("Icon")->GetComponent<NuvraEngine::UI::Image>(),
                                           part("Frame")->GetComponent<NuvraEngine::UI::Image>(),
                                           part("Count")->GetComponent<NuvraEngine::UI::Text>(),
                                           part("Selected")->get_gameObject()});
        }
    }
    return true;
}

void PeerIconCell(const PeerCell& cell, const char* icon)
{
    cell.root->SetActive(true);
    cell.amount->set_text(TextUtil::GetEmptyText());
    cell.frame->set_overrideSprite(GameUtil::GetSpriteByGrade(0));
    cell.selected->SetActive(false);
    cell.icon->get_gameObject()->SetActive(icon != nullptr);
    if (icon != nullptr)
        cell.icon->set_overrideSprite(UIMgr::GetCachedAsset(System::String::NewUtf8(icon)));
}

// The peer's scroll: the lines in the bag's range shown, every cell of each filled.
void PeerShowFrom(int32_t first)
{
    BagMgr* bag = BagMgr::get_Instance();
    const bool overCapacity = PlayerDataMgr::get_Instance()->GetBagCapacity() < bag->GetItemCount();
    const int32_t pool = static_cast<int32_t>(s_PeerLines.size());
    for (int32_t row = 0; row < pool; ++row)
    {
        const int32_t line = first + row;
        s_PeerLines[static_cast<size_t>(row)]->SetActive(line < s_Lines);
        const bool lastLine = line + 1 >= s_Lines;
        for (int32_t i = 0; i < BagWindow::kCellsPerLine; ++i)
        {
            const PeerCell& cell = s_PeerCells[static_cast<size_t>(row * BagWindow::kCellsPerLine + i)];
            const int32_t index = line * BagWindow::kCellsPerLine + i;
            TableEntryRecord* entry = nullptr;
            if (bag->TryGetCandidate(index, entry) && entry != nullptr)
            {
                const uint8_t kind = entry->get_Kind();
                cell.root->SetActive(true);
                cell.amount->set_text(ItemCellUtil::IsGrouped(kind) || kind == ItemCellUtil::kLinkedKind ? TextUtil::GetEmptyText()
                                                                                                       : entry->get_AmountText());
                cell.amount->set_color(ColorTable::Entry(ItemCellUtil::kAmountColour));
                cell.frame->set_overrideSprite(GameUtil::GetSpriteByGrade(entry->get_Grade()));
                cell.icon->get_gameObject()->SetActive(true);
                cell.icon->set_overrideSprite(GameUtil::GetItemIconSprite(entry->get_Id()));
                cell.selected->SetActive(index == bag->GetSelectedIndex());
            }
            else if (lastLine)
                PeerIconCell(cell, BagMainPage::kLockedIcon);
            else
                PeerIconCell(cell, overCapacity ? BagMainPage::kOverCapacityIcon : nullptr);
        }
    }
}

bool SidesAgree()
{
    for (int32_t first : s_FirstLines)
    {
        s_Grid->ScrollToLine(first);
        PeerShowFrom(s_Grid->GetFirstLine());
        for (int32_t row = 0; row < s_Grid->GetPoolSize(); ++row)
        {
            Transform* line = s_Grid->GetRow(row)->get_transform();
            for (int32_t i = 0; i < BagWindow::kCellsPerLine; ++i)
            {
                Transform* cell = line->Find(System::String::NewUtf8(("Cell" + std::to_string(i + 1)).c_str()));
                const PeerCell& peer = s_PeerCells[static_cast<size_t>(row * BagWindow::kCellsPerLine + i)];
                auto* icon = cell->Find(System::String::NewUtf8("Icon"))->GetComponent<NuvraEngine::UI::Image>();
                auto* frame = cell->Find(System::String::NewUtf8("Frame"))->GetComponent<NuvraEngine::UI::Image>();
                auto* amount = cell->Find(System::String::NewUtf8("Count"))->GetComponent<NuvraEngine::UI::Text>();
                GameObject* selected = cell->Find(System::String::NewUtf8("Selected"))->get_gameObject();
                if (icon->get_gameObject()->get_activeSelf() != peer.icon->get_gameObject()->get_activeSelf() ||
                    icon->get_overrideSprite() != peer.icon->get_overrideSprite() ||
                    frame->get_overrideSprite() != peer.frame->get_overrideSprite() ||
                    amount->get_text()->ToUtf8() != peer.amount->get_text()->ToUtf8() ||
                    selected->get_activeSelf() != peer.selected->get_activeSelf() ||
                    s_Grid->GetRow(row)->get_activeSelf() != s_PeerLines[static_cast<size_t>(row)]->get_activeSelf())
                {
                    std::fprintf(stderr, "bag grid: line %d cell %d differs from the peer's\n", first + row, i);
                    return false;
                }
            }
        }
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

// The same scrolls through the peer's own lines.
void BM_BagGridPlainly(benchmark::State& state)
{
    for (auto _ : state)
        for (int32_t first : s_FirstLines)
            PeerShowFrom(first);
    benchmark::DoNotOptimize(s_PeerCells.data());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s_FirstLines.size()) * s_Grid->GetPoolSize() *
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
    if (!Setup() || !SidesAgree())
        return 1;

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("bag_grid", "BM_BagGrid", "BM_BagGridPlainly", "2");
    reporter.PrintTime("bag_grid", "BM_BagGrid", static_cast<double>(s_FirstLines.size()), "a scroll (a page of lines refilled)");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    return 0;
}
