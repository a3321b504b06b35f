// The item selection of window 71 for the window-80 family: entries toggled one by one, with an
// amount, or as a group, never more than 255; each entry added or taken out one by one is named
// on window 80's notice line.
#include "game/features/bag/BagMgr.h"

#include "engine/scripting/api/math/Color.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/multipage/Window80Mgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int32_t kSelectTipStyle = 7;
constexpr char kSelectPickPart[] = " / ";

void SelectTip(uint32_t id)
{
    PromptMgr::get_Instance()->ShowMessage(kSelectTipStyle, TextUtil::GetText(id));
}
} // namespace

// Null is never selected, so callers can ask without a check of their own.
bool BagMgr::IsSelected(TableEntryRecord* entry) const
{
    return entry != nullptr && selection->Contains(entry);
}

void BagMgr::ClearSelection()
{
    selection->Clear();
}

uint32_t BagMgr::GetSelectedAmountTotal() const
{
    uint32_t total = 0;
    for (int32_t i = 0; i < selection->GetCount(); ++i)
        total += (*selection)[i]->get_Selection();
    return total;
}

// Equipment counts as one unit whatever its selected amount. Three pieces worth 20 each and one
// equipment entry worth 500 give 560.
uint32_t BagMgr::GetSelectedValueTotal() const
{
    uint64_t total = 0;
    for (int32_t i = 0; i < selection->GetCount(); ++i)
    {
        const TableEntryRecord* entry = (*selection)[i];
        const uint64_t units = IsEquipKind(entry->get_Kind()) ? 1 : entry->get_Selection();
        total += units * entry->get_AuxValue();
    }
    // The 64-bit sum is capped at the largest 32-bit value, so a huge selection shows the maximum
    // instead of wrapping to a small number.
    return static_cast<uint32_t>(std::min<uint64_t>(total, UINT32_MAX));
}

// The index is only checked against the candidate count; the work is done on the entry. Equipment
// toggles directly, other kinds go through the amount question when added and are removed without
// one.
void BagMgr::ToggleSelect(TableEntryRecord* entry, int32_t index)
{
    if (entry == nullptr || index >= candidates->GetCount())
        return;
    if (IsEquipKind(entry->get_Kind()))
        ToggleOne(entry);
    else if (!IsSelected(entry))
        SelectWithAmount(entry);
    else
    {
        Window80Mgr::get_Instance()->NotifyRemoved(entry->get_Name());
        selection->Remove(entry);
        NotifySelectionChanged();
    }
}

void BagMgr::ToggleOne(TableEntryRecord* entry)
{
    if (entry == nullptr)
        return;
    // Removal is handled before the limit check, so an entry can still be taken out of a full
    // selection.
    if (IsSelected(entry))
    {
        Window80Mgr::get_Instance()->NotifyRemoved(entry->get_Name());
        selection->Remove(entry);
        NotifySelectionChanged();
        return;
    }
    if (selection->GetCount() > kSelectionLimit - 1)
    {
        SelectTip(kSelectionFullText);
        return;
    }
    Window80Mgr::get_Instance()->NotifyAdded(entry->get_Name());
    // The amount is set before the change is announced, so totals read by the hook already include
    // it.
    entry->set_Selection(1);
    selection->Add(entry);
    NotifySelectionChanged();
}

// Asks how much to select. Apart from a count of 1, which leaves nothing to ask, the selection
// does not change here; OnSelectAmountChosen completes it.
void BagMgr::SelectWithAmount(TableEntryRecord* entry)
{
    if (entry == nullptr)
        return;
    if (entry->get_Count() == 1)
    {
        ToggleOne(entry);
        return;
    }
    if (selection->GetCount() > kSelectionLimit - 1)
    {
        SelectTip(kSelectionFullText);
        return;
    }
    // These two fields carry the question over to the answer. currentItem is shared with the use
    // flow, whose AskUseAmount clears selectPending again.
    currentItem = entry;
    selectPending = true;
    AmountPick pick;
    pick.titleText = kSelectTitleText;
    pick.minimum = 1;
    pick.maximum = entry->get_Count();
    pick.initial = entry->get_Count();
    // Makes OnAmountDialogConfirmed pass the answer to OnSelectAmountChosen and not to the use
    // flow.
    pick.forSelection = true;
    const NuvraEngine::Color grade = ColorTable::GetGradeColor(entry->get_Quality());
    pick.text = System::StringFormatter::Format(
        TextUtil::GetText(kAmountPickText),
        {TextUtil::Colorize(entry->get_Name(), grade.r, grade.g, grade.b, grade.a), System::String::NewUtf8(kSelectPickPart),
         Runtime::Box<int32_t>(entry->get_Count())});
    ShowAmountPick(pick);
}

void BagMgr::OnSelectAmountChosen(int32_t amount)
{
    if (!selectPending || currentItem == nullptr)
        return;
    // Cleared before the amount is checked, so a refused answer also ends the question and a
    // second answer has no effect.
    selectPending = false;
    // Never more than held, never none.
    if (amount < 1 || amount > currentItem->get_Count())
        return;
    // Checked again because the selection may have filled up while the question was open.
    if (selection->GetCount() >= kSelectionLimit)
    {
        SelectTip(kSelectionFullText);
        return;
    }
    Window80Mgr::get_Instance()->NotifyAdded(currentItem->get_Name());
    currentItem->set_Selection(static_cast<uint8_t>(amount));
    // An entry that is already selected only gets the new amount and is not listed twice.
    if (!selection->Contains(currentItem))
        selection->Add(currentItem);
    NotifySelectionChanged();
}

// The caller owns toggle: false selects the group, true takes it out, and it flips after each run.
// The change is announced once for the whole group.
void BagMgr::ToggleSelectAll(System::ArrayOf<TableEntryRecord*>* entries, bool sameGrade, bool& toggle)
{
    if (entries == nullptr || entries->GetLength() == 0)
    {
        SelectTip(kNothingToSelectText);
        return;
    }
    ApplyGroupSelection(entries, toggle, sameGrade);
    toggle = !toggle;
    NotifySelectionChanged();
}

void BagMgr::ApplyGroupSelection(System::ArrayOf<TableEntryRecord*>* entries, bool toggle, bool sameGrade)
{
    if (!toggle)
        SelectAll(entries, 0);
    else if (sameGrade)
        DeselectSameGrade(entries);
    else
        DeselectAll(entries);
}

// With removeFlag 1 entries already selected are taken out; ApplyGroupSelection passes 0, which
// leaves them in.
void BagMgr::SelectAll(System::ArrayOf<TableEntryRecord*>* entries, int32_t removeFlag)
{
    for (int32_t i = 0; entries != nullptr && i < entries->GetLength(); ++i)
    {
        TableEntryRecord* entry = entries->At(i);
        if (entry == nullptr)
            continue;
        if (IsSelected(entry))
        {
            if (removeFlag == 1)
                selection->Remove(entry);
            continue;
        }
        entry->set_Selection(IsEquipKind(entry->get_Kind()) ? 1 : entry->get_Count());
        // At the limit the rest of the group is skipped without a tip; entries added so far stay
        // selected.
        if (selection->GetCount() > kSelectionLimit - 1)
            return;
        selection->Add(entry);
    }
}

// Takes the quality of the first entry and removes that quality from the whole selection,
// including entries that are not in the array.
void BagMgr::DeselectSameGrade(System::ArrayOf<TableEntryRecord*>* entries)
{
    if (entries == nullptr || entries->GetLength() == 0 || entries->At(0) == nullptr)
        return;
    const uint8_t grade = entries->At(0)->get_Quality();
    // RemoveAt moves the next entry into position i, so i steps back to avoid skipping it.
    for (int32_t i = 0; i < selection->GetCount(); ++i)
        if ((*selection)[i]->get_Quality() == grade)
            selection->RemoveAt(i--);
}

void BagMgr::DeselectAll(System::ArrayOf<TableEntryRecord*>* entries)
{
    for (int32_t i = 0; entries != nullptr && i < entries->GetLength(); ++i)
        selection->Remove(entries->At(i));
}
