/*
 * Runs the stage map, a horizontal strip of chapter and section cells where a clicked section
 * opens and pooled stage cells slide out beside it. InitWidgets finds the parts by name and builds
 * cells, pool and positions; Refresh then assigns table rows to the cells for the selected mode.
 * OnCellClick makes room in the strip and starts coroutine steps that scroll to the cell and fill
 * its stages. The members expandedCell and shownStageCount record that room, so Collapse can take
 * back exactly as much. The busy flag turns further cell clicks away until a slide has ended.
 */
#include "game/features/challenges/views/StageMapWindow.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/LineupRows.h"
#include "game/data/records/StageRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/data/tables/StageRules.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/SpriteFrameAnimator.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/challenges/views/StageDetailWindow.h"
#include "game/features/challenges/views/StageRewardSlots.h"
#include "game/features/challenges/views/StageWindowLookup.h"
#include "platform/runtime/MetadataRegistry.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <cmath>
#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Object;
using NuvraEngine::RectTransform;
using NuvraEngine::Vector2;
using System::Collections::Generic::List;

namespace
{
// Shared by all map windows, as it belongs to no instance. ShowChest tests each pointer before it
// calls it, so a chest without hooks still gets its sprite and highlight.
StageMapWindow::EffectHooks s_MapEffectHooks;

// Gives null for a missing object as well as for one without a rectangle, so callers have a single
// null test to make.
RectTransform* RectOf(GameObject* object)
{
    return Object::op_Implicit(object) ? object->GetComponent<RectTransform>() : nullptr;
}

void SetMapSprite(NuvraEngine::UI::Image* image, const char* name)
{
    if (Object::op_Implicit(image))
        image->set_overrideSprite(UIMgr::GetCachedAsset(System::String::NewUtf8(name)));
}

// Parents the object under the holder at the holder's world position.
void MoveUnder(GameObject* object, GameObject* holder)
{
    if (!Object::op_Implicit(object) || !Object::op_Implicit(holder))
        return;
    // The position is set after the parent, in world space, so the object lands exactly on the
    // holder whatever offset it had under its former parent. The slide of a stage cell starts from
    // this point.
    NuvraEngine::Transform* transform = object->get_transform();
    transform->SetParent(holder->get_transform());
    transform->set_position(holder->get_transform()->get_position());
}

NuvraEngine::UI::Button* ButtonOf(GameObject* object)
{
    return Object::op_Implicit(object) ? object->GetComponent<NuvraEngine::UI::Button>() : nullptr;
}

// Used where a cell may be filled for another row: a listener left from the former row would act
// on the wrong section.
void ClearClicks(NuvraEngine::UI::Button* button)
{
    if (Object::op_Implicit(button))
        button->get_onClick()->RemoveAllListeners();
}

// The button's listeners replaced by the closure's Invoke.
template <class Closure>
void BindClosure(NuvraEngine::UI::Button* button, Closure* closure)
{
    if (!Object::op_Implicit(button))
        return;
    // Clearing comes first because cells are bound again on each refresh. Without it, listeners
    // would pile up and a single click after three refreshes would run the handler several times.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&Closure::Invoke>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), closure)));
}

// The method is a template argument, so a callback is bound to it at compile time and needs only
// the window as its target.
template <void (StageMapWindow::*Method)()>
DG::Tweening::TweenCallback* MapCallback(StageMapWindow* window)
{
    return static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<Method>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), window));
}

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

// Without a stage table nothing counts as open, so FillCell hides the cells and OnStageClick
// answers with the closed-stage tip.
bool IsStageOpen(uint32_t key)
{
    return HasStageTable() && StageRules::IsOpen(*DataMgr::get_Instance(), key);
}

// The two counts of a section's progress (low, high); complete when equal.
bool ReadSectionProgress(uint32_t key, uint8_t& low, uint8_t& high)
{
    // Zeroed before the lookup because FillCell and OnChestClick use the counts without looking at
    // the returned bool.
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
    builder.Field("cellButton", &StageMapCellView::cellButton);
    builder.Field("sectionName", &StageMapCellView::sectionName);
    builder.Field("completionText", &StageMapCellView::completionText);
    builder.Field("chestHighlight", &StageMapCellView::chestHighlight);
    builder.Field("chestButton", &StageMapCellView::chestButton);
    builder.Field("chestAnimation", &StageMapCellView::chestAnimation);
    builder.Field("chestEffect", &StageMapCellView::chestEffect);
    builder.Field("chestIcon", &StageMapCellView::chestIcon);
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
    builder.Field("stageButton", &StageCellView::stageButton);
    builder.Field("nameText", &StageCellView::nameText);
    builder.Field("runButton", &StageCellView::runButton);
    builder.Field("remainingText", &StageCellView::remainingText);
    builder.Field("noteText", &StageCellView::noteText);
    builder.Field("portraitImage", &StageCellView::portraitImage);
    builder.Field("frameImage", &StageCellView::frameImage);
    builder.Field("badgeImage", &StageCellView::badgeImage);
    builder.Field("badgeText", &StageCellView::badgeText);
    builder.Field("star1", &StageCellView::star1);
    builder.Field("star2", &StageCellView::star2);
    builder.Field("star3", &StageCellView::star3);
    builder.Field("rewardSlots", &StageCellView::rewardSlots);
    builder.Field("slide", &StageCellView::slide);
    builder.Field("key", &StageCellView::key);
    builder.Field("remaining", &StageCellView::remaining);
}

System::String* StageMapWindow::GetWindowName()
{
    return System::String::NewUtf8("Wi042StageMap");
}

// One cell for each chapter-stage row of stage 0 (ids 1 to the row count); which row a cell shows
// is decided by the mode (Refresh).
void StageMapWindow::InitWidgets()
{
    // OnShow registers the same listener too, since InitWidgets may run well before the window is
    // first shown and changes can arrive in between.
    RepeatRunMgr::get_Instance()->MapChanges().AddListener(this);
    GameObject* self = get_gameObject();
    cells = Runtime::New<List<StageMapCell>>();
    stageCells = Runtime::New<List<StageCellView>>();
    shownRows = Runtime::New<List<uint32_t>>();
    BuildChapterMap();
    // This is the upper bound for any mode: chapter and section rows of all groups are counted,
    // and Refresh hides the cells that the selected mode leaves over.
    const int32_t count = CountCells();
    for (int32_t i = 0; i < count; ++i)
    {
        StageMapCell cell;
        cell.index = i;
        cell.stageKeys = Runtime::New<List<uint32_t>>();
        cell.cellObject = FindNamedChild(self, MapName("Cell" + std::to_string(i)));
        if (Object::op_Implicit(cell.cellObject))
        {
            cell.view.chapterRoot = FindNamedChild(cell.cellObject, MapName("Chapter"));
            cell.view.chapterName = FindChildComponent<NuvraEngine::UI::Text>(cell.cellObject, MapName("ChapterName"));
            cell.view.sectionName = FindChildComponent<NuvraEngine::UI::Text>(cell.cellObject, MapName("SectionName"));
            cell.view.sectionRoot = FindNamedChild(cell.cellObject, MapName("Section"));
            cell.view.completionText = FindChildComponent<NuvraEngine::UI::Text>(cell.cellObject, MapName("Completion"));
            cell.view.chestHighlight = FindNamedChild(cell.cellObject, MapName("Highlight"));
            cell.view.chestIcon = FindChildComponent<NuvraEngine::UI::Image>(cell.cellObject, MapName("ChestIcon"));
            if (Object::op_Implicit(cell.view.chestIcon))
            {
                // Animation and button are looked for on the icon's own object, so a cell without
                // a chest icon has neither, and the later calls skip them.
                cell.view.chestAnimation = cell.view.chestIcon->GetComponent<SpriteFrameAnimator>();
                cell.view.chestButton = cell.view.chestIcon->GetComponent<NuvraEngine::UI::Button>();
            }
            cell.view.cellButton = ButtonOf(cell.cellObject);
            // The button is bound to the cell's index, not to its row. OnCellClick reads the row
            // at the moment of the click, so the binding stays right when a mode change gives the
            // cell another row.
            BindIndexButton(cell.view.cellButton, this, cell.index);
        }
        // The list holds cells by value, so everything must be filled in before this point. A cell
        // whose object was not found is added as well, which keeps the list position equal to
        // cell.index.
        cells->Add(cell);
    }
    for (int32_t k = 0; k < kPoolSize; ++k)
    {
        StageCellView view;
        view.root = FindNamedChild(self, MapName("StageCell" + std::to_string(k)));
        if (Object::op_Implicit(view.root))
        {
            view.stageButton = ButtonOf(view.root);
            view.nameText = FindChildComponent<NuvraEngine::UI::Text>(view.root, MapName("Name"));
            view.runButton = FindNamedChild(view.root, MapName("Run"));
            view.remainingText = FindChildComponent<NuvraEngine::UI::Text>(view.root, MapName("Remaining"));
            view.noteText = FindChildComponent<NuvraEngine::UI::Text>(view.root, MapName("Note"));
            view.portraitImage = FindChildComponent<NuvraEngine::UI::Image>(view.root, MapName("Portrait"));
            view.frameImage = FindChildComponent<NuvraEngine::UI::Image>(view.root, MapName("Frame"));
            view.badgeImage = FindChildComponent<NuvraEngine::UI::Image>(view.root, MapName("Badge"));
            view.badgeText = FindChildComponent<NuvraEngine::UI::Text>(view.root, MapName("BadgeText"));
            view.star1 = FindChildComponent<NuvraEngine::UI::Graphic>(view.root, MapName("Star1"));
            view.star2 = FindChildComponent<NuvraEngine::UI::Graphic>(view.root, MapName("Star2"));
            view.star3 = FindChildComponent<NuvraEngine::UI::Graphic>(view.root, MapName("Star3"));
            view.rewardSlots = System::ArrayOf<ItemCellView*>::New(kRewardSlotCount);
            for (int32_t j = 0; j < kRewardSlotCount; ++j)
                view.rewardSlots->At(j) = GatherStageRewardSlot(FindNamedChild(view.root, MapName("Reward" + std::to_string(j + 1))));
            view.root->SetActive(false);
            // The pool's home is taken from the first stage cell's parent, before any of them is
            // moved under a map cell. DetachStageCells needs it to bring them back; if the first
            // one is missing, the holder stays null and MoveUnder does nothing.
            if (k == 0)
                stageHolder = view.root->get_transform()->get_parent()->get_gameObject();
        }
        stageCells->Add(view);
    }
    stripContent = RectOf(FindNamedChild(self, MapName(kStripName)));
    blocker = FindNamedChild(self, MapName(kBlockerName));
    extraEntry = FindNamedChild(self, MapName(kExtraEntryName));
    // Needs the finished cell list and the strip's content: it measures the first cell, sizes the
    // position table by the cell count and places the cells.
    BuildGrid();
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

// The first cell stands for the cell template: its size, in whole pixels, spaces the strip.
void StageMapWindow::BuildGrid()
{
    const int32_t count = cells->GetCount();
    RectTransform* first = count > 0 ? RectOf((*cells)[0].cellObject) : nullptr;
    if (first != nullptr)
    {
        const NuvraEngine::Rect size = first->get_rect();
        // Whole pixels keep later sums exact: a width of 180.6 becomes 180, and the cells then
        // stand at 0, 180, 360 and so on. Opening and closing a section adds and subtracts
        // multiples of this same number.
        cellWidth = static_cast<int32_t>(std::floor(size.width));
        cellHeight = static_cast<int32_t>(std::floor(size.height));
    }
    positions = System::ArrayOf<Vector2>::New(count + kPoolSize);
    for (int32_t k = 0; k < positions->GetLength(); ++k)
        positions->At(k) = Vector2{static_cast<float>(cellWidth * k), 0.0f};
    SetContentWidth(count);
    PlaceCells();
}

void StageMapWindow::PlaceCells()
{
    for (int32_t i = 0; i < cells->GetCount(); ++i)
    {
        const StageMapCell& cell = (*cells)[i];
        // Cells without a rectangle are skipped but still own their slot in the table, so their
        // neighbours do not move up.
        if (RectTransform* rect = RectOf(cell.cellObject); rect != nullptr && cell.index < positions->GetLength())
            rect->set_anchoredPosition(positions->At(cell.index));
    }
}

// Sets the width outright from a number of cells, where GrowContent changes the present width.
// Refresh uses this one last, to overrule whatever the relative changes left behind.
void StageMapWindow::SetContentWidth(int32_t n)
{
    if (Object::op_Implicit(stripContent))
        stripContent->set_sizeDelta(Vector2{static_cast<float>(n * cellWidth), static_cast<float>(cellHeight)});
}

void StageMapWindow::GrowContent(int32_t n)
{
    if (!Object::op_Implicit(stripContent))
        return;
    Vector2 size = stripContent->get_sizeDelta();
    // A negative n shrinks the strip. With cells 200 wide, opening three stages adds 600 and the
    // matching Collapse takes 600 off again.
    size.x += static_cast<float>(n * cellWidth);
    stripContent->set_sizeDelta(size);
}

// Moves the cells after the given one by n cell widths and leaves that cell and those before it
// alone. With a width of 200, opening cell 2 with three stages moves cell 3 from 600 to 1200. The
// table keeps the shift, so closing must pass the same count negated, or the strip stays out of
// step.
void StageMapWindow::ShiftCells(int32_t index, int32_t n)
{
    if (index <= positions->GetLength())
        for (int32_t k = index + 1; k < positions->GetLength(); ++k)
            positions->At(k).x += static_cast<float>(n * cellWidth);
    PlaceCells();
}

void StageMapWindow::AttachStageCells(int32_t n, GameObject* cellObject)
{
    // The key lists stop at kPoolSize entries, so an opened section stays within this bound; the
    // test keeps the loop from reading past the pool for other callers.
    if (n <= 0 || n > kPoolSize)
        return;
    for (int32_t k = 0; k < n; ++k)
    {
        GameObject* root = (*stageCells)[k].root;
        ShowMapPart(root, true);
        MoveUnder(root, cellObject);
    }
}

void StageMapWindow::DetachStageCells()
{
    // The whole pool goes back, not just the shown count, because the fill routine may have shown
    // stage cells beyond that count.
    for (int32_t k = 0; k < stageCells->GetCount(); ++k)
    {
        GameObject* root = (*stageCells)[k].root;
        // Moved to the holder before being hidden, so that a later switch of the former map cell
        // no longer affects them.
        MoveUnder(root, stageHolder);
        ShowMapPart(root, false);
    }
}

void StageMapWindow::SetBusy(bool value)
{
    // The flag refuses cell clicks in OnCellClick, and the blocker object is shown for as long as
    // the flag is set. Both change here together and should not be set apart.
    busy = value;
    ShowMapPart(blocker, value);
}

Vector2 StageMapWindow::GetPosition(int32_t k) const
{
    // Also answers before BuildGrid has run; an index outside the table gives the zero vector,
    // which is the place of the first cell as well.
    return positions == nullptr || k < 0 || k >= positions->GetLength() ? Vector2{} : positions->At(k);
}

void StageMapWindow::SetEffectHooks(const EffectHooks& hooks)
{
    s_MapEffectHooks = hooks;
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
        // Tab i stands for mode i + 1, so the second tab is lit in mode 2. A mode outside the tabs
        // lights none of them.
        const bool selected = mode == i + 1;
        if (Object::op_Implicit(tabs[i]))
            tabs[i]->set_color(selected ? NuvraEngine::Color{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1.0f}
                                        : NuvraEngine::Color{153 / 255.0f, 153 / 255.0f, 153 / 255.0f, 1.0f});
        ShowMapPart(tabMarks[i], selected);
    }
}

void StageMapWindow::OnGameEvent(StageMapChange change)
{
    // A window that is no longer the registered one ignores the change, so an old instance cannot
    // refill cells in place of the current one.
    if (FindStageWindow<StageMapWindow>(kWindowId, change.stageCells) != this)
        return;
    if (change.stageCells)
        RefreshStageCells();
    else
        RefreshCells();
}

void StageMapWindow::OnDestroy()
{
    // The manager is asked for only if it exists, so tearing the window down does not bring one up
    // just to leave its list.
    if (RepeatRunMgr::HasInstance())
        RepeatRunMgr::get_Instance()->MapChanges().RemoveListener(this);
}

void StageMapWindow::OnShow(System::ArrayOf<int32_t>*)
{
    RepeatRunMgr::get_Instance()->MapChanges().AddListener(this);
    if (cells == nullptr)
        InitWidgets();
    // On a later show the rows and the open section stay as they are and only their contents are
    // read again. The first show has no rows yet, so it goes through the full Refresh in mode 1.
    if (built)
    {
        RefreshCells();
        RefreshStageCells();
    }
    else
    {
        mode = 1;
        UpdateTabs();
        Refresh();
        built = true;
    }
    // Set when the map was left by closing or going back, cleared when a stage or window 33 was
    // opened from it. Coming back from those therefore keeps the open section and the scroll
    // position. Refresh runs before the scroll because it collapses the strip: otherwise
    // ScrollToProgress, which clicks cell 1 for an early player, would close that section if it
    // were already open.
    if (autoScroll)
    {
        Refresh();
        ScrollToProgress();
    }
    UpdateExtraEntry();
}

void StageMapWindow::OnVisible(bool visible)
{
    if (visible)
        OnShow(nullptr);
}

void StageMapWindow::SelectMode(int32_t value)
{
    // The mode is kept in one byte, so 256 would turn into 0 without this test.
    if (value >= 256)
        return;
    mode = static_cast<uint8_t>(value);
    UpdateTabs();
    Refresh();
}

ChapterStageRow StageMapWindow::GetRow(uint32_t rowId) const
{
    const DataMgr* data = DataMgr::get_Instance();
    // A missing table gives a zero row. Its chapter is 0, so OnCellClick ignores such a cell and
    // CollectStageKeys leaves its key list empty.
    return data->GetChapterStageTable() != nullptr ? data->GetChapterStage(rowId) : ChapterStageRow{};
}

void StageMapWindow::CollectStageKeys(StageMapCell& cell)
{
    // The list object is reused from one refresh to the next, so the keys of the former row or
    // mode have to go first, even for a chapter row, which ends with no keys.
    cell.stageKeys->Clear();
    const ChapterStageRow row = GetRow(cell.rowId);
    if (row.chapter == 0 || !HasStageTable())
        return;
    auto* stages = DataMgr::get_Instance()->GetStageTable();
    for (uint32_t s = 1; s <= kPoolSize; ++s)
    {
        // Two modes meet here: row.mode is the group the row belongs to, while the last argument
        // is the window's selected mode.
        const uint32_t key = MakeStageKey(row.mode, row.chapter, s, mode);
        // Stage numbers must run without a gap. If a section holds stages 1, 2 and 4, the walk
        // ends at 3 and stage 4 is not shown.
        if (!stages->ContainsKey(key))
            break;
        cell.stageKeys->Add(key);
    }
}

// The chapter map in the table's order: a chapter row (group set, chapter and stage 0) opens an
// entry for each of its modes 1 to its mode count; a section row (chapter set, stage 0) joins the
// entry of its group for each of its modes, and is skipped with a trace line when that entry is
// not there yet.
void StageMapWindow::BuildChapterMap()
{
    chapterMap = Runtime::New<System::Collections::Generic::Dictionary<int32_t, List<uint32_t>*>>();
    auto* table = DataMgr::get_Instance()->GetChapterStageTable();
    if (table == nullptr)
        return;
    for (auto& pair : *table)
    {
        const ChapterStageRow& row = pair.value;
        if (row.mode == 0 || row.stage != 0)
            continue;
        for (int32_t m = 1; m <= row.value6; ++m)
        {
            // The same key is built in CollectRows. A group 3 row with value6 of 2 is entered
            // under 31 and 32. The mode has one decimal digit, so modes must stay below 10: 1 * 10
            // + 11 would meet 2 * 10 + 1.
            const int32_t key = row.mode * 10 + m;
            List<uint32_t>* rows = nullptr;
            const bool known = chapterMap->TryGetValue(key, rows);
            // The chapter row becomes the first entry of the list, so it must come before its
            // sections in the table. A second chapter row for the same group and mode matches none
            // of the branches and is passed over.
            if (row.chapter == 0 && !known)
            {
                rows = Runtime::New<List<uint32_t>>();
                rows->Add(pair.key);
                chapterMap->Add(key, rows);
            }
            else if (row.chapter != 0 && known)
                rows->Add(pair.key);
            else if (row.chapter != 0)
                NuvraEngine::Debug::Log(MapName("Stage map: section row " + std::to_string(pair.key) + " of group " +
                                                std::to_string(row.mode) + " has no group of mode " + std::to_string(m)));
        }
    }
}

int32_t StageMapWindow::CountCells() const
{
    const DataMgr* data = DataMgr::get_Instance();
    auto* table = data->GetChapterStageTable();
    const int32_t rows = table == nullptr ? 0 : table->GetCount();
    int32_t count = 0;
    // Rows are looked up by id from 1 to the table's count, so this relies on the ids running
    // without gaps; a row with a higher id would not be counted.
    for (int32_t id = 1; id <= rows; ++id)
        count += data->GetChapterStage(static_cast<uint32_t>(id)).stage == 0 ? 1 : 0;
    return count;
}

// The groups having the mode in ascending order, each its chapter row then its sections. Every
// group number a row can hold is looked up: bounding the walk by the map's entry count would miss
// the last groups whenever groups have a single mode each (group 0 never has an entry).
void StageMapWindow::CollectRows()
{
    shownRows->Clear();
    for (int32_t group = 1; group <= 255; ++group)
    {
        List<uint32_t>* rows = nullptr;
        if (chapterMap->TryGetValue(group * 10 + mode, rows))
            for (int32_t i = 0; i < rows->GetCount(); ++i)
                shownRows->Add((*rows)[i]);
    }
}

void StageMapWindow::Refresh()
{
    if (cells == nullptr)
        return;
    // Must come first: the cells below take their rows by position from the list it rebuilds.
    CollectRows();
    // FillCell adds one for each closed cell, so the count has to start from zero with every pass
    // over the cells.
    hiddenCellCount = 0;
    for (int32_t i = 0; i < cells->GetCount(); ++i)
    {
        StageMapCell& cell = (*cells)[i];
        if (i >= shownRows->GetCount())
        {
            ShowMapPart(cell.cellObject, false);
            continue;
        }
        ShowMapPart(cell.cellObject, true);
        // The row is set before the keys and the contents, because CollectStageKeys and FillCell
        // both read it from the cell.
        cell.rowId = (*shownRows)[i];
        CollectStageKeys(cell);
        FillCell(cell);
    }
    // Collapse undoes the open section by shownStageCount and not by the key lists, which already
    // belong to the new rows here. It has to run before the width is set, since it subtracts from
    // the present width and would leave the strip too short afterwards.
    Collapse();
    // With 20 rows of which 6 are closed, the strip becomes 14 cells wide. Cells keep the
    // positions of their indices; only the width takes the closed ones into account.
    SetContentWidth(shownRows->GetCount() - hiddenCellCount);
}

void StageMapWindow::RefreshCells()
{
    hiddenCellCount = 0;
    if (cells == nullptr)
        return;
    // Contents are refreshed without choosing rows anew, so the rows of the last Refresh stay in
    // force and an open section stays open.
    for (int32_t i = 0; i < cells->GetCount() && i < shownRows->GetCount(); ++i)
    {
        FillCell((*cells)[i]);
        BindIndexButton(ButtonOf((*cells)[i].cellObject), this, i);
    }
}

void StageMapWindow::FillCell(StageMapCell& cell)
{
    const ChapterStageRow row = GetRow(cell.rowId);
    StageMapCellView& view = cell.view;
    // Done before the early returns below, so a chapter or closed section does not keep the chest
    // click of the section the cell showed before.
    ClearClicks(view.chestButton);
    if (row.chapter == 0)
    {
        // A chapter counts as open when the first stage of its first section is open in the
        // selected mode.
        const bool open = IsStageOpen(MakeStageKey(row.mode, 1, 1, mode));
        if (open)
            SetMapText(view.chapterName, TextUtil::GetText(row.titleText));
        ShowMapPart(view.chapterRoot, open);
        ShowMapPart(view.sectionRoot, false);
        // The cell object itself stays active; just its two roots are hidden, and the cell is
        // counted for the strip's width.
        hiddenCellCount += open ? 0 : 1;
        return;
    }
    ShowMapPart(view.chapterRoot, false);
    if (!IsStageOpen(MakeStageKey(row.mode, row.chapter, 1, mode)))
    {
        ShowMapPart(view.sectionRoot, false);
        ++hiddenCellCount;
        return;
    }
    ShowMapPart(view.sectionRoot, true);
    uint8_t low = 0;
    uint8_t high = 0;
    ReadSectionProgress(MakeStageKey(row.mode, row.chapter, 0, mode), low, high);
    SetMapText(view.sectionName, TextUtil::GetText(row.titleText));
    BindClosure(view.chestButton, Runtime::New<ChestClosure>(this, MakeSectionCode(row.mode, row.chapter)));
    SetMapText(view.completionText, System::StringFormatter::Format(TextUtil::GetText(kCompletionText),
                                                                    {Runtime::Box(low), Runtime::Box(high)}));
    bool claimed = false;
    // The claim flag is looked up only for equal counts, for example 5 of 5. At 3 of 5 the chest
    // is shown closed without asking for it.
    if (low == high)
    {
        const uint16_t flag = DataMgr::get_Instance()->GetChapterRewardFlag(MakeSectionCode(row.mode, row.chapter), mode);
        claimed = PlayerProgress::get_Instance()->HasRewardFlag(flag);
    }
    ShowChest(view, low == high, claimed);
}

// The effect stopped first; a complete, unclaimed chest plays its animation and effect.
void StageMapWindow::ShowChest(StageMapCellView& view, bool complete, bool claimed)
{
    // The handle lives in the cell's view, which is passed by reference. Stopping and clearing it
    // first keeps a refresh from starting a second effect over one still playing.
    if (view.chestEffect != nullptr && s_MapEffectHooks.stop != nullptr)
        s_MapEffectHooks.stop(view.chestEffect);
    view.chestEffect = nullptr;
    const bool ready = complete && !claimed;
    ShowMapPart(view.chestHighlight, ready);
    // Three looks come out of the two flags: unfinished is closed and still, finished but
    // unclaimed is closed with highlight, animation and effect, finished and claimed is opened and
    // still.
    SetMapSprite(view.chestIcon, complete && claimed ? kChestOpenedSprite : kChestClosedSprite);
    if (Object::op_Implicit(view.chestAnimation))
        view.chestAnimation->set_enabled(ready);
    if (ready && s_MapEffectHooks.play != nullptr && Object::op_Implicit(view.chestIcon))
        view.chestEffect = s_MapEffectHooks.play(0, kChestEffect, true, view.chestIcon->get_transform(),
                                                 NuvraEngine::Vector3{0, 0, 0});
}

void StageMapWindow::RefreshStageCells()
{
    // With no open section expandedCell is -1 and there is nothing to refill; the pooled cells are
    // filled when a section opens.
    if (cells == nullptr || expandedCell < 0 || expandedCell >= cells->GetCount())
        return;
    List<uint32_t>* keys = (*cells)[expandedCell].stageKeys;
    // Limited by the shown count as well, so stage cells that were not attached to the open
    // section are left alone.
    for (int32_t i = 0; i < keys->GetCount() && i < shownStageCount && i < kPoolSize; ++i)
    {
        FillStageCell((*stageCells)[i], (*keys)[i]);
        BindKeyButton((*stageCells)[i].stageButton, this, (*keys)[i]);
    }
}

void StageMapWindow::FillStageCell(StageCellView& view, uint32_t key)
{
    const StageRow stage = HasStageTable() ? DataMgr::get_Instance()->GetStage(key) : StageRow{};
    // A key other than 0 marks the pooled cell as in use: OnRunClick refuses a cell whose key is
    // 0, and Collapse sets it back.
    view.key = key;
    ShowMapPart(view.root, true);
    SetMapText(view.nameText, TextUtil::GetText(stage.nameText));
    ShowKind(view, stage);
    ShowPortrait(view, stage);
    ShowStars(view, stage);
    ShowRewards(view, stage.rewardPackId);
    const uint8_t used = PlayerProgress::get_Instance()->GetUseCounter(stage.attemptCounterId);
    // A run limit of 0, or a use counter of 255, leaves the stage without a run button and shows
    // the note in its place.
    if (stage.attemptLimit != 0 && used != 255)
    {
        // With a limit of 10 and 3 runs used, 7 remain. The number is shown, kept in the view for
        // OnRunClick and copied into the button's closure.
        view.remaining = stage.attemptLimit - used;
        ShowMapPart(view.runButton, true);
        SetMapText(view.noteText, TextUtil::GetEmptyText());
        SetMapText(view.remainingText, System::StringFormatter::Format(TextUtil::GetText(kRemainingText),
                                                                       {Runtime::Box(view.remaining)}));
        // The closure holds the count of this moment, so the button has to be bound again whenever
        // the count changes; filling the cell again does that.
        BindClosure(ButtonOf(view.runButton), Runtime::New<SweepClosure>(this, view.remaining, key));
        return;
    }
    view.remaining = 0;
    ShowMapPart(view.runButton, false);
    SetMapText(view.noteText, TextUtil::GetText(kNoRunsText));
}

void StageMapWindow::ShowKind(const StageCellView& view, const StageRow& stage)
{
    const uint8_t kind = stage.stageType;
    const bool badged = kind == 2 || kind == 3;
    // The object of the badge is switched, not just its sprite, because a pooled cell may have
    // shown a badged stage before.
    if (Object::op_Implicit(view.badgeImage))
        view.badgeImage->get_gameObject()->SetActive(badged);
    if (Object::op_Implicit(view.badgeText))
        view.badgeText->get_gameObject()->SetActive(badged);
    if (badged)
    {
        SetMapSprite(view.badgeImage, kind == 2 ? kBadgeKind2Sprite : kBadgeKind3Sprite);
        SetMapText(view.badgeText, TextUtil::GetEmptyText());
    }
    SetMapSprite(view.frameImage, badged ? kSpecialFrameSprite : kPlainFrameSprite);
}

void StageMapWindow::ShowPortrait(const StageCellView& view, const StageRow& stage)
{
    if (!Object::op_Implicit(view.portraitImage))
        return;
    const bool unit = stage.stageType == 2 || stage.stageType == 3;
    // Only kinds 2 and 3 use value7 as the head to show; for the others the number is not a head,
    // so 0 is passed.
    view.portraitImage->set_overrideSprite(GameUtil::GetHeadSprite(unit ? stage.value7 : 0, 1));
}

void StageMapWindow::ShowRewards(const StageCellView& view, uint16_t rewardId)
{
    ShowStageRewards(view.rewardSlots, rewardId);
}

void StageMapWindow::ShowStars(const StageCellView& view, const StageRow& stage)
{
    constexpr uint8_t kAllByFirstKind = 4;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const bool all = stage.stageType == kAllByFirstKind;
    // For kind 4 the clear flag stands in for the two goal flags, so the three stars light or
    // darken together. Other kinds light a star for each of their own flags.
    const uint16_t flags[3] = {stage.clearFlag, all ? stage.clearFlag : stage.goalFlag2,
                               all ? stage.clearFlag : stage.goalFlag3};
    NuvraEngine::UI::Graphic* stars[3] = {view.star1, view.star2, view.star3};
    for (int32_t i = 0; i < 3; ++i)
    {
        if (!Object::op_Implicit(stars[i]))
            continue;
        const bool set = player->IsProgressFlagSet(flags[i]);
        stars[i]->set_color(set ? NuvraEngine::Color{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1.0f}
                                : NuvraEngine::Color{96 / 255.0f, 45 / 255.0f, 18 / 255.0f, 1.0f});
    }
}

void StageMapWindow::ResetMode()
{
    mode = 1;
    UpdateTabs();
    Refresh();
}

void StageMapWindow::OnCloseToMain()
{
    // Resetting before leaving puts the map back to mode 1 with no section open, and the flag
    // below makes the next show scroll to the player's progress.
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

void StageMapWindow::OnCellClick(int32_t index)
{
    // Chapter cells have chapter 0 and do not open; an index outside the list is dropped the same
    // way.
    if (cells == nullptr || index < 0 || index >= cells->GetCount() || GetRow((*cells)[index].rowId).chapter == 0)
        return;
    if (busy)
    {
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kBusyText));
        return;
    }
    SetBusy(true);
    // Read before Collapse, which sets expandedCell to -1. Without the copy, a second click on an
    // open section could not be told from a first one and would open it again.
    const int32_t previous = expandedCell;
    Collapse();
    // A click on the open section just closes it. No slide follows that could end the busy state,
    // so it is ended here.
    if (index == previous)
    {
        SetBusy(false);
        return;
    }
    expandedCell = index;
    List<uint32_t>* keys = (*cells)[index].stageKeys;
    bool passes = false;
    if (keys->GetCount() > 0 && HasStageTable())
    {
        const DataMgr& data = *DataMgr::get_Instance();
        // In mode 1 the section's first stage must be cleared for the strip to make room, in modes
        // 2 and 3 it must be open. Any other mode leaves the count at 0.
        if (mode == 1)
            passes = StageRules::IsCleared(data, (*keys)[0]);
        else if (mode == 2 || mode == 3)
            passes = StageRules::IsOpen(data, (*keys)[0]);
    }
    shownStageCount = passes ? keys->GetCount() : 0;
    if (shownStageCount != 0)
    {
        SetBusy(true);
        // Widening, shifting and attaching all take the same count, which stays in shownStageCount
        // until Collapse reverses them. Changing it in between would leave a gap or an overlap in
        // the strip.
        GrowContent(shownStageCount);
        ShiftCells(index, shownStageCount);
        AttachStageCells(shownStageCount, (*cells)[index].cellObject);
    }
    CoroutineMgr::StartRoutine(NewExpandRoutine(index));
}

System::Collections::IEnumerator* StageMapWindow::NewExpandRoutine(int32_t index)
{
    return Runtime::New<ExpandRoutine>(this, index);
}

void StageMapWindow::Collapse()
{
    // Makes a second call harmless, which matters because Refresh and OnCellClick call this
    // without knowing whether a section is open.
    if (expandedCell < 0)
        return;
    DetachStageCells();
    GrowContent(-shownStageCount);
    // Needs expandedCell and shownStageCount as they were on opening, so both are reset only at
    // the end.
    ShiftCells(expandedCell, -shownStageCount);
    for (int32_t i = 0; i < stageCells->GetCount(); ++i)
        (*stageCells)[i].key = 0;
    expandedCell = -1;
    shownStageCount = 0;
}

void StageMapWindow::ScrollToCell(int32_t index)
{
    if (!Object::op_Implicit(stripContent))
        return;
    const Vector2 at = stripContent->get_anchoredPosition();
    // Puts the cell at the start of the view: cell 3 with a width of 200 moves the content to
    // -600. The plain product is right for an opened cell because ShiftCells moves only the cells
    // behind it.
    stripContent->set_anchoredPosition(Vector2{static_cast<float>(-(index * cellWidth)), at.y});
}

int32_t StageMapWindow::StageCountOf(int32_t index) const
{
    return cells == nullptr || index < 0 || index >= cells->GetCount() ? 0 : (*cells)[index].stageKeys->GetCount();
}

void StageMapWindow::FillStage(int32_t index, int32_t i)
{
    if (i >= kPoolSize)
        return;
    // Taken by reference so that the key, the remaining runs and the slide stay in the pool's
    // entry; a copy would lose the slide and it could not be stopped next time.
    StageCellView& view = (*stageCells)[i];
    const uint32_t key = (*(*cells)[index].stageKeys)[i];
    FillStageCell(view, key);
    // Slides are created without auto-kill and so outlive their end. The old one is killed,
    // without jumping to its target, before a new one moves the same cell.
    if (view.slide != nullptr)
        static_cast<DG::Tweening::Tween*>(view.slide)->Kill(false);
    view.slide = ShowStageCell(view.root, i);
    BindKeyButton(view.stageButton, this, key);
}

System::Object* StageMapWindow::ShowStageCell(GameObject* root, int32_t i)
{
    RectTransform* rect = RectOf(root);
    const float width = rect != nullptr ? rect->get_rect().width : 0.0f;
    // The stage cells start on top of the section's cell and move i + 1 of their own widths to the
    // right, so stages 0, 1 and 2 with a width of 200 travel 200, 400 and 600. They meet the room
    // made by ShiftCells when they are as wide as the map cells.
    System::Object* slide = TweenBy(root, Vector2{width * static_cast<float>(i + 1), 0.0f});
    ShowMapPart(root, true);
    return slide;
}

// Without a rectangle there is nothing to slide: the window is no longer busy.
System::Object* StageMapWindow::TweenBy(GameObject* object, Vector2 offset)
{
    RectTransform* rect = RectOf(object);
    if (rect == nullptr)
    {
        SetBusy(false);
        return nullptr;
    }
    const Vector2 at = rect->get_anchoredPosition();
    // The target is taken from the present position, so the cell must already stand where the
    // slide begins.
    DG::Tweening::Tweener* tween = TweenShortcuts::DOAnchorPos(rect, Vector2{at.x + offset.x, at.y + offset.y}, kSlideSeconds);
    tween->SetAutoKill(false);
    // The busy state set by OnCellClick is ended from here, which makes the completion callback a
    // necessary part of opening a section.
    tween->OnComplete(MapCallback<&StageMapWindow::EndBusy>(this));
    return tween;
}

void StageMapWindow::ScrollToProgress()
{
    const uint32_t progress = PlayerDataMgr::get_Instance()->GetLastStage();
    // The stage number holds the group above 100000 and the section in the two digits above 1000:
    // 107012 is group 1, section 7.
    const uint32_t section = progress / 1000 % 100;
    // For the first section of group 1 the section is opened and not merely scrolled to. Cell 0 is
    // the group's chapter row, so cell 1 is that section. OnCellClick handles the busy state
    // itself, hence the return.
    if (progress >= 100000 && progress <= 199999 && section == 1)
    {
        OnCellClick(1);
        return;
    }
    SetBusy(true);
    // For 107012 this gives 1 + 7 - 1 = 7. The subtraction follows the cast, so a progress of 0
    // becomes -1 and is caught by the test below, where an unsigned value would wrap.
    const int32_t cell = static_cast<int32_t>(progress / 100000 + section) - 1;
    // A last stage past the strip's cells (the server's progress naming a group or section the
    // tables do not hold) scrolls nowhere.
    if (cell <= 5 || cell >= GetCellCount() || !Object::op_Implicit(stripContent))
    {
        SetBusy(false);
        return;
    }
    const Vector2 at = stripContent->get_anchoredPosition();
    // A plain move of the strip that opens no section; the busy state set above is ended when it
    // completes.
    TweenShortcuts::DOAnchorPos(stripContent, Vector2{static_cast<float>(-(cell * cellWidth)), at.y}, kScrollSeconds)
        ->OnComplete(MapCallback<&StageMapWindow::EndBusy>(this));
}

void StageMapWindow::UpdateExtraEntry()
{
    if (!Object::op_Implicit(extraEntry))
        return;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint8_t treeClass = LineupTables::get_Instance()->GetLinkedRecord(player->GetUnitRow(0).dataId).treeClass;
    // The level must be above the limit, not equal to it, and the tree class of the player's first
    // unit row must be set.
    extraEntry->SetActive(player->GetMainLevel() > kExtraEntryLevel && treeClass != kNoTreeClass);
}

void StageMapWindow::OnOpenWindow33()
{
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 0;
    UIMgr::get_Instance()->OpenWindow(kTalentWindowId, args);
    // Keeps the strip and the open section as they are for the return from window 33.
    autoScroll = false;
}

void StageMapWindow::OnNoticeClick()
{
    TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kNoticeText));
}

bool StageMapWindow::ExpandRoutine::MoveNext()
{
    // Cleared on every step, so the routine handed out last is not returned again once the
    // sequence is over.
    current = nullptr;
    switch (state)
    {
    case 0:
        state = 1;
        // The steps are handed out as routines of their own, the scroll before the fill, so the
        // strip is in place when the stages start to slide.
        current = Runtime::New<ScrollToCellRoutine>(window, index);
        return true;
    case 1:
        state = 2;
        current = Runtime::New<FillStagesRoutine>(window, index);
        return true;
    default: break;
    }
    state = -1;
    return false;
}

void StageMapWindow::ExpandRoutine::Reset()
{
    Runtime::ThrowNotSupported();
}

void StageMapWindow::ExpandRoutine::Dispose()
{
    state = -1;
    current = nullptr;
}

bool StageMapWindow::ScrollToCellRoutine::MoveNext()
{
    // Does its work in the first step and hands out nothing; after Dispose the state is -1 and the
    // scroll no longer happens.
    if (state == 0)
        window->ScrollToCell(index);
    state = -1;
    return false;
}

void StageMapWindow::ScrollToCellRoutine::Reset()
{
    Runtime::ThrowNotSupported();
}

void StageMapWindow::ScrollToCellRoutine::Dispose()
{
    state = -1;
}

// State 2: the frame before stage `next` has been waited.
bool StageMapWindow::FillStagesRoutine::MoveNext()
{
    current = nullptr;
    if (state < 0)
        return false;
    // The count is read anew on each turn, so a key list that has become shorter since the click
    // ends the loop instead of being read past its end.
    while (next < window->StageCountOf(index))
    {
        // Stages that have room in the strip are filled in one step; those past the shown count
        // wait a frame each. With three keys and a count of 0, the steps are wait, fill, wait,
        // fill, wait, fill.
        if (next >= window->GetShownStageCount() && state != 2)
        {
            state = 2;
            current = Runtime::Box(0);
            return true;
        }
        // Leaves state 2 again, so that the next stage past the count gets a wait of its own.
        state = 1;
        window->FillStage(index, next);
        ++next;
    }
    // A section without stages slides nothing, and nothing else would end the busy state.
    if (next == 0)
        window->SetBusy(false);
    state = -1;
    return false;
}

void StageMapWindow::FillStagesRoutine::Reset()
{
    Runtime::ThrowNotSupported();
}

void StageMapWindow::FillStagesRoutine::Dispose()
{
    state = -1;
    current = nullptr;
}

namespace
{
// Shared by the three routines, which have the same four methods. The builder's type depends on
// the parameter, so the word template is needed before each member template call.
template <class Routine>
void RegisterStageMapRoutine(Runtime::ClassBuilder<Routine>& builder)
{
    builder.template Implements<System::Collections::IEnumerator>();
    builder.template Implements<System::IDisposable>();
    builder.template Method<&Routine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.template Method<&Routine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.template Method<&Routine::Reset>("Reset", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.template Method<&Routine::Dispose>("Dispose", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
} // namespace

void StageMapWindow::ExpandRoutine::RegisterClass(Runtime::ClassBuilder<ExpandRoutine>& builder)
{
    builder.Field("current", &ExpandRoutine::current);
    builder.Field("state", &ExpandRoutine::state);
    builder.Field("index", &ExpandRoutine::index);
    builder.Field("window", &ExpandRoutine::window);
    RegisterStageMapRoutine(builder);
}

void StageMapWindow::ScrollToCellRoutine::RegisterClass(Runtime::ClassBuilder<ScrollToCellRoutine>& builder)
{
    builder.Field("state", &ScrollToCellRoutine::state);
    builder.Field("index", &ScrollToCellRoutine::index);
    builder.Field("window", &ScrollToCellRoutine::window);
    RegisterStageMapRoutine(builder);
}

void StageMapWindow::FillStagesRoutine::RegisterClass(Runtime::ClassBuilder<FillStagesRoutine>& builder)
{
    builder.Field("current", &FillStagesRoutine::current);
    builder.Field("state", &FillStagesRoutine::state);
    builder.Field("index", &FillStagesRoutine::index);
    builder.Field("next", &FillStagesRoutine::next);
    builder.Field("window", &FillStagesRoutine::window);
    RegisterStageMapRoutine(builder);
}

void StageMapWindow::OnStageClick(uint32_t key)
{
    if (!IsStageOpen(key))
    {
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kClosedStageText));
        return;
    }
    auto* args = System::ArrayOf<int32_t>::New(8);
    // Layout as the detail window reads it: the key, then 2147483647 for no preset, which leaves
    // the next five values without use, and a mode value of 1 at the end.
    const int32_t values[8] = {static_cast<int32_t>(key), 2147483647, 0, 0, 0, 0, 0, 1};
    for (int32_t i = 0; i < 8; ++i)
        args->At(i) = values[i];
    UIMgr::get_Instance()->OpenWindow(kDetailWindowId, args);
    // The player is expected back from the detail, so the next show should not scroll the map
    // away.
    autoScroll = false;
}

void StageMapWindow::OnRunClick(int32_t i)
{
    // A key of 0 means that the pooled cell shows no stage, as after Collapse, and there is
    // nothing to run.
    if (stageCells == nullptr || i < 0 || i >= stageCells->GetCount() || (*stageCells)[i].key == 0)
        return;
    const StageCellView view = (*stageCells)[i];
    RunStage(view.key, view.remaining);
}

void StageMapWindow::RunStage(uint32_t key, int32_t count)
{
    RepeatRunMgr* runs = RepeatRunMgr::get_Instance();
    // A stage without a run record is passed over silently; no tip is shown.
    if (runs->HasRecord(key))
        runs->Run(this, runs->GetRecord(key), count);
}

void StageMapWindow::BindIndexButton(NuvraEngine::UI::Button* button, StageMapWindow* window, int32_t index)
{
    // A new closure for each binding keeps its own index, so the buttons do not share a value.
    BindClosure(button, Runtime::New<IndexButtonClosure>(window, index));
}

void StageMapWindow::BindKeyButton(NuvraEngine::UI::Button* button, StageMapWindow* window, uint32_t key)
{
    BindClosure(button, Runtime::New<KeyButtonClosure>(window, key));
}

void StageMapWindow::IndexButtonClosure::Invoke()
{
    window->OnCellClick(index);
}

void StageMapWindow::KeyButtonClosure::Invoke()
{
    window->OnStageClick(key);
}

void StageMapWindow::ChestClosure::Invoke()
{
    window->OnChestClick(sectionCode);
}

void StageMapWindow::SweepClosure::Invoke()
{
    window->RunStage(key, remaining);
}

void StageMapWindow::IndexButtonClosure::RegisterClass(Runtime::ClassBuilder<IndexButtonClosure>& builder)
{
    builder.Field("window", &IndexButtonClosure::window);
    builder.Field("index", &IndexButtonClosure::index);
    builder.Method<&IndexButtonClosure::Invoke>("Invoke");
}

void StageMapWindow::KeyButtonClosure::RegisterClass(Runtime::ClassBuilder<KeyButtonClosure>& builder)
{
    builder.Field("window", &KeyButtonClosure::window);
    builder.Field("key", &KeyButtonClosure::key);
    builder.Method<&KeyButtonClosure::Invoke>("Invoke");
}

void StageMapWindow::ChestClosure::RegisterClass(Runtime::ClassBuilder<ChestClosure>& builder)
{
    builder.Field("window", &ChestClosure::window);
    builder.Field("sectionCode", &ChestClosure::sectionCode);
    builder.Method<&ChestClosure::Invoke>("Invoke");
}

void StageMapWindow::SweepClosure::RegisterClass(Runtime::ClassBuilder<SweepClosure>& builder)
{
    builder.Field("window", &SweepClosure::window);
    builder.Field("remaining", &SweepClosure::remaining);
    builder.Field("key", &SweepClosure::key);
    builder.Method<&SweepClosure::Invoke>("Invoke");
}

void StageMapWindow::OnChestClick(uint32_t sectionCode)
{
    // The code 0 names no section, so there are neither counts to read nor a pack to show.
    if (sectionCode == 0)
        return;
    uint8_t low = 0;
    uint8_t high = 0;
    // The progress key is the section code with three more digits for the mode: code 102 in mode 2
    // reads 102002.
    ReadSectionProgress(sectionCode * 1000 + mode, low, high);
    // Counts are read again at the click and not taken from the cell's look. An unfinished section
    // gets a tip and a preview of its rewards, and no claim is sent.
    if (low != high)
    {
        TextUtil::ShowTip(kTipStyle, TextUtil::GetText(kUnfinishedChestText));
        ItemDialogMgr* preview = ItemDialogMgr::get_Instance();
        preview->SetItemsFromTable(DataMgr::get_Instance()->GetChapterRewardPack(sectionCode, mode));
        preview->ShowWindow89(TextUtil::GetText(kPreviewTitle), TextUtil::GetText(kPreviewText), TextUtil::GetEmptyText(),
                              nullptr, nullptr);
        return;
    }
    // Claims are sent for the three tab modes alone; in another mode the click on a finished chest
    // has no effect.
    if (mode >= 1 && mode <= 3)
        SendChestClaim(sectionCode, mode);
}

void StageMapWindow::SendChestClaim(uint32_t sectionCode, uint8_t claimMode)
{
    // The two writes make up the message body in this order, the four-byte code and then the mode
    // byte, so they must stay in step with what the receiver reads and be followed directly by the
    // send.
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
    // Returned by value, so changing the result does not change the window's cell, though the key
    // list inside is the same object. An index out of range gives an empty cell.
    return cells == nullptr || index < 0 || index >= cells->GetCount() ? StageMapCell{} : cells->Get(index);
}

StageCellView StageMapWindow::GetStageCell(int32_t i) const
{
    return stageCells == nullptr || i < 0 || i >= stageCells->GetCount() ? StageCellView{} : stageCells->Get(i);
}

void StageMapWindow::RegisterClass(Runtime::ClassBuilder<StageMapWindow>& builder)
{
    // Methods are registered under the names the prefab's buttons and the runtime look them up by,
    // so a renamed method needs its string kept or the prefab changed with it.
    builder.Method<&StageMapWindow::OnDestroy>("OnDestroy");
    // The prefab's buttons: the mode tabs (their mode), close to main, back, window 33, the notice.
    builder.Method<&StageMapWindow::SelectMode>("SelectMode");
    builder.Method<&StageMapWindow::OnCloseToMain>("OnCloseToMain");
    builder.Method<&StageMapWindow::OnBack>("OnBack");
    builder.Method<&StageMapWindow::OnOpenWindow33>("OnOpenWindow33");
    builder.Method<&StageMapWindow::OnNoticeClick>("OnNoticeClick");
    builder.Field("stripContent", &StageMapWindow::stripContent);
    builder.Field("stageHolder", &StageMapWindow::stageHolder);
    builder.Field("blocker", &StageMapWindow::blocker);
    builder.Field("extraEntry", &StageMapWindow::extraEntry);
    builder.Field("cellWidth", &StageMapWindow::cellWidth);
    builder.Field("cellHeight", &StageMapWindow::cellHeight);
    builder.Field("positions", &StageMapWindow::positions);
    builder.Field("cells", &StageMapWindow::cells);
    builder.Field("stageCells", &StageMapWindow::stageCells);
    builder.Field("chapterMap", &StageMapWindow::chapterMap);
    builder.Field("shownRows", &StageMapWindow::shownRows);
    builder.Field("expandedCell", &StageMapWindow::expandedCell);
    builder.Field("shownStageCount", &StageMapWindow::shownStageCount);
    builder.Field("busy", &StageMapWindow::busy);
    builder.Field("mode", &StageMapWindow::mode);
    builder.Field("built", &StageMapWindow::built);
    builder.Field("autoScroll", &StageMapWindow::autoScroll);
    builder.Field("hiddenCellCount", &StageMapWindow::hiddenCellCount);
}

void RegisterStageWindowClasses()
{
    static bool s_Registered = false;
    // A second call returns at once, so the classes are registered a single time. The flag is a
    // plain bool without a lock, so calls must not come from two threads at once.
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<StageDetailPreset>(game, "", "StageDetailPreset");
    // Nested classes carry the outer name before a slash, and are registered ahead of the window
    // that creates them.
    Runtime::RegisterClass<StageDetailWindow::ModelRoutine, System::Object>(game, "", "StageDetailWindow/ModelRoutine");
    Runtime::RegisterClass<StageDetailWindow::RewardClosure, System::Object>(game, "", "StageDetailWindow/RewardClosure");
    Runtime::RegisterClass<StageDetailWindow, WindowBase>(game, "", "StageDetailWindow");
    Runtime::RegisterValueType<StageMapCellView>(game, "", "StageMapCellView");
    Runtime::RegisterValueType<StageMapCell>(game, "", "StageMapCell");
    Runtime::RegisterValueType<StageCellView>(game, "", "StageCellView");
    Runtime::RegisterClass<StageMapWindow::IndexButtonClosure, System::Object>(game, "", "StageMapWindow/IndexButtonClosure");
    Runtime::RegisterClass<StageMapWindow::KeyButtonClosure, System::Object>(game, "", "StageMapWindow/KeyButtonClosure");
    Runtime::RegisterClass<StageMapWindow::ChestClosure, System::Object>(game, "", "StageMapWindow/ChestClosure");
    Runtime::RegisterClass<StageMapWindow::SweepClosure, System::Object>(game, "", "StageMapWindow/SweepClosure");
    Runtime::RegisterClass<StageMapWindow::ExpandRoutine, System::Object>(game, "", "StageMapWindow/ExpandRoutine");
    Runtime::RegisterClass<StageMapWindow::ScrollToCellRoutine, System::Object>(game, "",
                                                                                 "StageMapWindow/ScrollToCellRoutine");
    Runtime::RegisterClass<StageMapWindow::FillStagesRoutine, System::Object>(game, "",
                                                                               "StageMapWindow/FillStagesRoutine");
    Runtime::RegisterClass<StageMapWindow, WindowBase>(game, "", "StageMapWindow");
}
