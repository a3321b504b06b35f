/*
 * Draws the stage map as a strip of chapter and section cells plus a fixed pool of stage cells
 * that is reused for whichever section is expanded. The first show builds both lists; after that,
 * Refresh collects the stage keys for the current mode, collapses the strip and refills the cells.
 * A click on a section expands it and fills the pool, and clicks on stages, runs and chests go on
 * to the UI manager, the repeat-run manager or the server. The mode goes into the keys, so a
 * change of mode must be followed by Refresh.
 */
#include "game/windows/challenges/StageMapWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/StageRow.h"
#include "game/data/tables/StageRules.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/windows/challenges/RepeatRunMgr.h"
#include "game/windows/rewards/ItemDialogMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <string>
#include <vector>

using NuvraEngine::GameObject;
using NuvraEngine::Object;
using System::Collections::Generic::List;

namespace
{
System::String* MapName(const std::string& name)
{
    return System::String::NewUtf8(name.c_str());
}

void ShowMapPart(GameObject* part, bool shown)
{
    if (Object::op_Implicit(part))
        part->SetActive(shown);
}

void SetMapText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Object::op_Implicit(text))
        text->set_text(value);
}

bool HasStageTable()
{
    return DataMgr::get_Instance()->GetStageTable() != nullptr;
}

bool IsStageOpen(uint32_t key)
{
    // The table test must come first, because the rules are only asked once the stage table is
    // loaded.
    return HasStageTable() && StageRules::IsOpen(*DataMgr::get_Instance(), key);
}

// The two counts of a section's progress (low, high); complete when equal.
bool ReadSectionProgress(uint32_t key, uint8_t& low, uint8_t& high)
{
    // Both callers ignore the return value and use the counts directly, so these start at a
    // defined value.
    low = 0;
    high = 0;
    return PlayerProgress::get_Instance()->TryGetChapterStepRecord(key, low, high);
}
} // namespace

void StageMapCellView::RegisterClass(Runtime::ClassBuilder<StageMapCellView>& builder)
{
    builder.Field("chapterRoot", &StageMapCellView::chapterRoot);
    builder.Field("chapterName", &StageMapCellView::chapterName);
    builder.Field("sectionRoot", &StageMapCellView::sectionRoot);
    builder.Field("sectionName", &StageMapCellView::sectionName);
    builder.Field("completionText", &StageMapCellView::completionText);
    builder.Field("chestHighlight", &StageMapCellView::chestHighlight);
}

void StageMapCell::RegisterClass(Runtime::ClassBuilder<StageMapCell>& builder)
{
    builder.Field("index", &StageMapCell::index);
    builder.Field("rowId", &StageMapCell::rowId);
    builder.Field("stageKeys", &StageMapCell::stageKeys);
    builder.Field("cellObject", &StageMapCell::cellObject);
    builder.Field("view", &StageMapCell::view);
}

void StageCellView::RegisterClass(Runtime::ClassBuilder<StageCellView>& builder)
{
    builder.Field("root", &StageCellView::root);
    builder.Field("nameText", &StageCellView::nameText);
    builder.Field("runButton", &StageCellView::runButton);
    builder.Field("remainingText", &StageCellView::remainingText);
    builder.Field("noteText", &StageCellView::noteText);
    builder.Field("star1", &StageCellView::star1);
    builder.Field("star2", &StageCellView::star2);
    builder.Field("star3", &StageCellView::star3);
    builder.Field("key", &StageCellView::key);
    builder.Field("remaining", &StageCellView::remaining);
}

System::String* StageMapWindow::GetWindowName()
{
    return System::String::NewUtf8("Wi042StageMap");
}

// Cells in strip order: groups ascending, each group's chapter row (chapter 0) before its
// sections, sections ascending.
void StageMapWindow::InitWidgets()
{
    GameObject* self = get_gameObject();
    // A non-null cells list also marks the window as initialised: OnShow tests it, and Refresh and
    // the click handlers do nothing before that.
    cells = Runtime::New<List<StageMapCell>>();
    stageCells = Runtime::New<List<StageCellView>>();
    std::vector<ChapterStageRow> rows;
    if (auto* table = DataMgr::get_Instance()->GetChapterStageTable())
    {
        // Only rows with stage 0 and a non-zero mode become cells; rows for single stages are left
        // out.
        for (auto& pair : *table)
            if (pair.value.stage == 0 && pair.value.mode != 0)
                rows.push_back(pair.value);
    }
    // The table's own order is not the strip order. Rows (mode 2, chapter 0), (1, 1) and (1, 0)
    // come out as (1, 0), (1, 1), (2, 0).
    std::sort(rows.begin(), rows.end(), [](const ChapterStageRow& a, const ChapterStageRow& b) {
        return a.mode != b.mode ? a.mode < b.mode : a.chapter < b.chapter;
    });
    for (size_t i = 0; i < rows.size(); ++i)
    {
        StageMapCell cell;
        cell.index = static_cast<int32_t>(i);
        cell.rowId = rows[i].id;
        cell.stageKeys = Runtime::New<List<uint32_t>>();
        // The position after sorting picks the scene object, so the first row takes "Cell0" and
        // the next "Cell1".
        cell.cellObject = FindNamedChild(self, MapName("Cell" + std::to_string(i)));
        if (Object::op_Implicit(cell.cellObject))
        {
            cell.view.chapterRoot = FindNamedChild(cell.cellObject, MapName("Chapter"));
            cell.view.chapterName = FindChildComponent<NuvraEngine::UI::Text>(cell.cellObject, MapName("ChapterName"));
            cell.view.sectionName = FindChildComponent<NuvraEngine::UI::Text>(cell.cellObject, MapName("SectionName"));
            cell.view.sectionRoot = FindNamedChild(cell.cellObject, MapName("Section"));
            cell.view.completionText = FindChildComponent<NuvraEngine::UI::Text>(cell.cellObject, MapName("Completion"));
            cell.view.chestHighlight = FindNamedChild(cell.cellObject, MapName("Highlight"));
        }
        // Added even when its object was not found, which keeps list positions equal to cell
        // indices. The view's parts then stay unset and the show and text helpers skip them.
        cells->Add(cell);
    }
    // The pool has a fixed size and is filled anew for each expanded section. A missing root still
    // takes its slot, so indices stay aligned.
    for (int32_t k = 0; k < kPoolSize; ++k)
    {
        StageCellView view;
        view.root = FindNamedChild(self, MapName("StageCell" + std::to_string(k)));
        if (Object::op_Implicit(view.root))
        {
            view.nameText = FindChildComponent<NuvraEngine::UI::Text>(view.root, MapName("Name"));
            view.runButton = FindNamedChild(view.root, MapName("Run"));
            view.remainingText = FindChildComponent<NuvraEngine::UI::Text>(view.root, MapName("Remaining"));
            view.noteText = FindChildComponent<NuvraEngine::UI::Text>(view.root, MapName("Note"));
            view.star1 = FindChildComponent<NuvraEngine::UI::Graphic>(view.root, MapName("Star1"));
            view.star2 = FindChildComponent<NuvraEngine::UI::Graphic>(view.root, MapName("Star2"));
            view.star3 = FindChildComponent<NuvraEngine::UI::Graphic>(view.root, MapName("Star3"));
            // Pool cells start hidden; FillStageCell shows one when it is needed.
            view.root->SetActive(false);
        }
        stageCells->Add(view);
    }
    // Object names count from 1 while the array counts from 0: labels[0] is "Label1". The tabs
    // below follow the same rule.
    for (int32_t i = 0; i < kLabelCount; ++i)
        labels[i] = FindChildComponent<NuvraEngine::UI::Text>(self, MapName("Label" + std::to_string(i + 1)));
    for (int32_t i = 0; i < kTabCount; ++i)
    {
        GameObject* tab = FindNamedChild(self, MapName("Tab" + std::to_string(i + 1)));
        tabs[i] = Object::op_Implicit(tab) ? tab->GetComponent<NuvraEngine::UI::Graphic>() : nullptr;
        tabMarks[i] = Object::op_Implicit(tab) ? FindNamedChild(tab, MapName("Mark")) : nullptr;
    }
    SetLabels();
    UpdateTabs();
}

void StageMapWindow::SetLabels()
{
    for (int32_t i = 0; i < kLabelCount; ++i)
        SetMapText(labels[i], TextUtil::GetText(kLabelTexts[i]));
}

void StageMapWindow::UpdateTabs()
{
    for (int32_t i = 0; i < kTabCount; ++i)
    {
        // Tab i stands for mode i + 1, so mode 2 highlights tabs[1].
        const bool selected = mode == i + 1;
        if (Object::op_Implicit(tabs[i]))
            tabs[i]->set_color(selected ? NuvraEngine::Color{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1.0f}
                                        : NuvraEngine::Color{153 / 255.0f, 153 / 255.0f, 153 / 255.0f, 1.0f});
        ShowMapPart(tabMarks[i], selected);
    }
}

void StageMapWindow::OnShow(System::ArrayOf<int32_t>*)
{
    // Widgets are looked up on the first show only; later shows reuse them and just refresh.
    if (cells == nullptr)
        InitWidgets();
    Refresh();
    RefreshStageCells();
}

void StageMapWindow::OnVisible(bool visible)
{
    if (visible)
        OnShow(nullptr);
}

void StageMapWindow::SelectMode(int32_t value)
{
    // The mode is stored in one byte, where larger values would wrap: 257 would turn into 1.
    if (value >= 256)
        return;
    mode = static_cast<uint8_t>(value);
    UpdateTabs();
    // Keys and open states depend on the mode, so every cell is rebuilt. Before the first show
    // this does nothing, and the stored mode is used once the window is built.
    Refresh();
}

ChapterStageRow StageMapWindow::GetRow(uint32_t rowId) const
{
    const DataMgr* data = DataMgr::get_Instance();
    // A default row stands in while the table is not loaded, so callers need no null test.
    return data->GetChapterStageTable() != nullptr ? data->GetChapterStage(rowId) : ChapterStageRow{};
}

void StageMapWindow::CollectStageKeys(StageMapCell& cell)
{
    // The same list object is refilled, so keys of the previous mode must go first.
    cell.stageKeys->Clear();
    const ChapterStageRow row = GetRow(cell.rowId);
    // Chapter rows head a group and have no stages of their own, so their key list stays empty.
    if (row.chapter == 0 || !HasStageTable())
        return;
    auto* stages = DataMgr::get_Instance()->GetStageTable();
    for (uint32_t s = 1; s <= kPoolSize; ++s)
    {
        const uint32_t key = MakeStageKey(row.mode, row.chapter, s, mode);
        // Stage numbers are taken as gapless: with stages 1, 2 and 4 in the table, only 1 and 2
        // are collected. The loop's upper limit keeps the list within the pool.
        if (!stages->ContainsKey(key))
            break;
        cell.stageKeys->Add(key);
    }
}

void StageMapWindow::Refresh()
{
    if (cells == nullptr)
        return;
    for (int32_t i = 0; i < cells->GetCount(); ++i)
        CollectStageKeys((*cells)[i]);
    // The visible stage cells were filled from the old keys, so the expanded section is closed
    // before the strip is redrawn.
    Collapse();
    RefreshCells();
}

void StageMapWindow::RefreshCells()
{
    // FillCell adds one for each cell it hides, so the count has to restart with every pass.
    hiddenCellCount = 0;
    if (cells == nullptr)
        return;
    for (int32_t i = 0; i < cells->GetCount(); ++i)
        FillCell((*cells)[i]);
}

void StageMapWindow::FillCell(StageMapCell& cell)
{
    const ChapterStageRow row = GetRow(cell.rowId);
    StageMapCellView& view = cell.view;
    if (row.chapter == 0)
    {
        // A chapter cell has no stage to test, so it appears once stage 1 of the group's section 1
        // is open in the current mode.
        const bool open = IsStageOpen(MakeStageKey(row.mode, 1, 1, mode));
        if (open)
            SetMapText(view.chapterName, TextUtil::GetText(row.titleText));
        ShowMapPart(view.chapterRoot, open);
        ShowMapPart(view.sectionRoot, false);
        hiddenCellCount += open ? 0 : 1;
        return;
    }
    ShowMapPart(view.chapterRoot, false);
    // A section appears as soon as its first stage is open; until then both roots are hidden and
    // the cell counts as hidden.
    if (!IsStageOpen(MakeStageKey(row.mode, row.chapter, 1, mode)))
    {
        ShowMapPart(view.sectionRoot, false);
        ++hiddenCellCount;
        return;
    }
    ShowMapPart(view.sectionRoot, true);
    uint8_t low = 0;
    uint8_t high = 0;
    // Stage number 0 addresses the section as a whole, which is where its progress is recorded.
    ReadSectionProgress(MakeStageKey(row.mode, row.chapter, 0, mode), low, high);
    SetMapText(view.sectionName, TextUtil::GetText(row.titleText));
    SetMapText(view.completionText, System::StringFormatter::Format(TextUtil::GetText(kCompletionText),
                                                                    {Runtime::Box(low), Runtime::Box(high)}));
    bool unclaimed = false;
    // The chest lights up only for a complete section whose reward flag is not set. Counts of 2
    // and 3 leave it dark without looking up the flag; 3 and 3 light it if the flag is missing.
    if (low == high)
    {
        const uint16_t flag = DataMgr::get_Instance()->GetChapterRewardFlag(MakeSectionCode(row.mode, row.chapter), mode);
        unclaimed = !PlayerProgress::get_Instance()->HasRewardFlag(flag);
    }
    ShowMapPart(view.chestHighlight, unclaimed);
}

void StageMapWindow::RefreshStageCells()
{
    // expandedCell is -1 while nothing is expanded, and then there is nothing to fill.
    if (cells == nullptr || expandedCell < 0 || expandedCell >= cells->GetCount())
        return;
    List<uint32_t>* keys = (*cells)[expandedCell].stageKeys;
    // Three limits apply: the keys present, the number OnCellClick allowed and the pool size. With
    // five keys but shownStageCount 0, no cell is shown.
    for (int32_t i = 0; i < keys->GetCount() && i < shownStageCount && i < kPoolSize; ++i)
        FillStageCell((*stageCells)[i], (*keys)[i]);
}

void StageMapWindow::FillStageCell(StageCellView& view, uint32_t key)
{
    const StageRow stage = HasStageTable() ? DataMgr::get_Instance()->GetStage(key) : StageRow{};
    // The key stays with the pool cell so that OnRunClick can find the stage from the cell's index
    // alone.
    view.key = key;
    ShowMapPart(view.root, true);
    SetMapText(view.nameText, TextUtil::GetText(stage.nameText));
    ShowStars(view, stage);
    const uint8_t used = PlayerProgress::get_Instance()->GetUseCounter(stage.attemptCounterId);
    // Runs are offered only with a non-zero limit and a counter other than 255. A limit of 3 with
    // 1 used leaves 2; a limit of 0 goes to the no-runs branch.
    if (stage.attemptLimit != 0 && used != 255)
    {
        view.remaining = stage.attemptLimit - used;
        ShowMapPart(view.runButton, true);
        // The cell is reused, so a no-runs note from an earlier stage must be wiped.
        SetMapText(view.noteText, TextUtil::GetEmptyText());
        SetMapText(view.remainingText, System::StringFormatter::Format(TextUtil::GetText(kRemainingText),
                                                                       {Runtime::Box(view.remaining)}));
        return;
    }
    view.remaining = 0;
    ShowMapPart(view.runButton, false);
    SetMapText(view.noteText, TextUtil::GetText(kNoRunsText));
}

void StageMapWindow::ShowStars(const StageCellView& view, const StageRow& stage)
{
    constexpr uint8_t kAllByFirstKind = 4;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // For this stage type all three stars follow the clear flag, so they light up together. For
    // others, the second and third star have goal flags of their own.
    const bool all = stage.stageType == kAllByFirstKind;
    const uint16_t flags[3] = {stage.clearFlag, all ? stage.clearFlag : stage.goalFlag2,
                               all ? stage.clearFlag : stage.goalFlag3};
    NuvraEngine::UI::Graphic* stars[3] = {view.star1, view.star2, view.star3};
    for (int32_t i = 0; i < 3; ++i)
    {
        if (!Object::op_Implicit(stars[i]))
            continue;
        const bool set = player->IsProgressFlagSet(flags[i]);
        // Colour channels run from 0 to 1, so byte values are divided by 255: 245 becomes about
        // 0.96.
        stars[i]->set_color(set ? NuvraEngine::Color{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1.0f}
                                : NuvraEngine::Color{96 / 255.0f, 45 / 255.0f, 18 / 255.0f, 1.0f});
    }
}

void StageMapWindow::ResetMode()
{
    // Set before the two calls below, since both read it. Refresh also collapses the expanded
    // section.
    mode = 1;
    UpdateTabs();
    Refresh();
}

void StageMapWindow::OnCloseToMain()
{
    // The state is reset before the UI manager takes over, so the next show starts in mode 1 with
    // nothing expanded.
    ResetMode();
    autoScroll = true;
    UIMgr::get_Instance()->BackToMain();
}

void StageMapWindow::OnBack()
{
    ResetMode();
    autoScroll = true;
    UIMgr::get_Instance()->GoBack();
}

// Without the slide-out: the stage cells are filled at once.
void StageMapWindow::OnCellClick(int32_t index)
{
    // The range tests must precede the row lookup, which uses the index. Chapter rows have no
    // stages to expand, so clicks on them are ignored.
    if (cells == nullptr || index < 0 || index >= cells->GetCount() || GetRow((*cells)[index].rowId).chapter == 0)
        return;
    // Collapse sets expandedCell to -1, so the old value is saved first. Otherwise a second click
    // on the same cell would expand it again instead of closing it.
    const int32_t previous = expandedCell;
    Collapse();
    if (index == previous)
        return;
    expandedCell = index;
    List<uint32_t>* keys = (*cells)[index].stageKeys;
    bool passes = false;
    // The first stage decides for the whole section: it must be cleared in mode 1 but only open in
    // modes 2 and 3. In any other mode no stages are shown.
    if (keys->GetCount() > 0 && HasStageTable())
    {
        const DataMgr& data = *DataMgr::get_Instance();
        if (mode == 1)
            passes = StageRules::IsCleared(data, (*keys)[0]);
        else if (mode == 2 || mode == 3)
            passes = StageRules::IsOpen(data, (*keys)[0]);
    }
    // With 0 the section still counts as expanded, so the next click on it only collapses it.
    shownStageCount = passes ? std::min(keys->GetCount(), kPoolSize) : 0;
    RefreshStageCells();
}

void StageMapWindow::Collapse()
{
    if (expandedCell < 0)
        return;
    for (int32_t i = 0; i < stageCells->GetCount(); ++i)
    {
        // Hiding is not enough: the key is cleared on the next line too, because OnRunClick treats
        // key 0 as an unused cell.
        ShowMapPart((*stageCells)[i].root, false);
        (*stageCells)[i].key = 0;
    }
    expandedCell = -1;
    shownStageCount = 0;
}

void StageMapWindow::OnStageClick(uint32_t key)
{
    // A closed stage gives only a tip; the detail window is not opened and autoScroll keeps its
    // value.
    if (!IsStageOpen(key))
    {
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kClosedStageText));
        return;
    }
    auto* args = System::ArrayOf<int32_t>::New(8);
    // The detail window takes its arguments as an int32 array with the stage key in the first
    // slot, hence the cast from unsigned.
    const int32_t values[8] = {static_cast<int32_t>(key), 2147483647, 0, 0, 0, 0, 0, 1};
    for (int32_t i = 0; i < 8; ++i)
        args->At(i) = values[i];
    UIMgr::get_Instance()->OpenWindow(kDetailWindowId, args);
    // Leaving through the main or back button sets this to true, while opening a stage's details
    // turns it off.
    autoScroll = false;
}

void StageMapWindow::OnRunClick(int32_t i)
{
    // Key 0 marks a pool cell that shows no stage at the moment.
    if (stageCells == nullptr || i < 0 || i >= stageCells->GetCount() || (*stageCells)[i].key == 0)
        return;
    // This is a copy, so the key and remaining count stay the same even if a call below refills
    // the pool.
    const StageCellView view = (*stageCells)[i];
    RepeatRunMgr* runs = RepeatRunMgr::get_Instance();
    if (runs->HasRecord(view.key))
        runs->Run(this, runs->GetRecord(view.key), view.remaining);
}

void StageMapWindow::OnChestClick(uint32_t sectionCode)
{
    if (sectionCode == 0)
        return;
    uint8_t low = 0;
    uint8_t high = 0;
    // The mode takes the three lowest decimal digits, which is enough for any byte: section code
    // 12 in mode 2 gives 12002.
    ReadSectionProgress(sectionCode * 1000 + mode, low, high);
    // An unfinished section sends no claim. The player gets a tip and a preview of the reward pack
    // instead.
    if (low != high)
    {
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kUnfinishedChestText));
        ItemDialogMgr* preview = ItemDialogMgr::get_Instance();
        preview->SetItemsFromTable(DataMgr::get_Instance()->GetChapterRewardPack(sectionCode, mode));
        preview->ShowWindow89(TextUtil::GetText(kPreviewTitle), TextUtil::GetText(kPreviewText), TextUtil::GetEmptyText(),
                              nullptr, nullptr);
        return;
    }
    if (mode >= 1 && mode <= 3)
        SendChestClaim(sectionCode, mode);
}

void StageMapWindow::SendChestClaim(uint32_t sectionCode, uint8_t claimMode)
{
    // Both fields are written before Send, and their order, 32-bit code then mode byte, is the
    // layout the receiver has to read.
    PacketCodec::WriteUInt32(sectionCode);
    PacketCodec::WriteByte(claimMode);
    NetClient::Send(kGroup, kChestSubtype, true);
}

int32_t StageMapWindow::GetCellCount() const
{
    return cells == nullptr ? 0 : cells->GetCount();
}

StageMapCell StageMapWindow::GetCell(int32_t index) const
{
    // An index out of range, or a call before the first show, yields a default cell. Callers get a
    // copy, though its stageKeys pointer still leads to the window's own list.
    return cells == nullptr || index < 0 || index >= cells->GetCount() ? StageMapCell{} : cells->Get(index);
}

StageCellView StageMapWindow::GetStageCell(int32_t i) const
{
    // Also returns a copy, so changing it does not alter the pool cell.
    return stageCells == nullptr || i < 0 || i >= stageCells->GetCount() ? StageCellView{} : stageCells->Get(i);
}

void StageMapWindow::RegisterClass(Runtime::ClassBuilder<StageMapWindow>& builder)
{
    builder.Field("cells", &StageMapWindow::cells);
    builder.Field("stageCells", &StageMapWindow::stageCells);
    builder.Field("expandedCell", &StageMapWindow::expandedCell);
    builder.Field("shownStageCount", &StageMapWindow::shownStageCount);
    builder.Field("mode", &StageMapWindow::mode);
    builder.Field("autoScroll", &StageMapWindow::autoScroll);
    builder.Field("hiddenCellCount", &StageMapWindow::hiddenCellCount);
}
