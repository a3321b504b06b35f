// Window 44's list: the unlock list's lines in the recycling list, their rows, and the details of
// the entries they select.
#include "game/features/challenges/views/CatalogWindow.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/tables/DataTable21Object.h"
#include "game/data/tables/QuestRules.h"
#include "game/framework/TextUtil.h"
#include "game/features/trackers/TrackerMgr.h"
#include "game/ui/LoopScrollList.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>
#include <vector>

namespace
{
// The engine's own test decides whether a part is usable, and it takes a non-const pointer, hence
// the cast; nothing is written through it.
bool LiveCatalogPart(const NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}

UnlockListMgr* Lines()
{
    return UnlockListMgr::get_Instance();
}

// A missing table and an unknown id both come back as null, so callers need just one check.
TrackedRecord* FindCatalogRecord(uint16_t id)
{
    const TrackedRecordTable* records = TrackerMgr::get_Instance()->GetRecords();
    return records != nullptr ? records->Find(id) : nullptr;
}
} // namespace

// The line is looked up in the manager on each call; the row keeps no copy, so it follows the
// lines the manager holds at that moment.
BoardMenuItem CatalogLineRow::GetMenuItem(int32_t line) const
{
    return Lines()->GetItem(line);
}

void CatalogLineRow::RegisterClass(Runtime::ClassBuilder<CatalogLineRow>& builder)
{
    builder.Implements<IListItem>();
}

void CatalogWindow::OnInit()
{
    if (LiveCatalogPart(list))
        list->EnsureInit();
    for (int32_t i = 0; i < kLabelCount; ++i)
        if (NuvraEngine::UI::Text* label = CatalogPartAt(labelTexts, i))
            label->set_text(TextUtil::GetText(kLabelTexts[i]));
    filteredIds = Runtime::New<System::Collections::Generic::List<uint16_t>>();
    // Published last, once the list is set up and filteredIds exists, so that code reaching the
    // window through the manager finds both ready.
    UnlockListMgr::SetWindow44(this);
}

void CatalogWindow::OnDestroy()
{
    // Only this window's own registration is cleared; if another window 44 has registered since,
    // it stays in place.
    if (UnlockListMgr::GetWindow44() == this)
        UnlockListMgr::SetWindow44(nullptr);
}

void CatalogWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    // The list starts over in the first tab's mode; the tabs keep the window's own tab.
    Lines()->OpenList(1);
    // Must follow OpenList, because the line count is read from the manager's opened list.
    RefreshList();
    UpdateTabs();
}

void CatalogWindow::RefreshList()
{
    if (!LiveCatalogPart(list))
        return;
    // The count goes in before the items are refreshed, so that the rows are drawn for the new
    // number of lines.
    list->SetLineCount(Lines()->GetItemCount());
    list->RefreshItems();
}

// This and the following calls up to RefreshItems hand the work to BoardMenuList, adding only this
// window's list.
bool CatalogWindow::IsBusy()
{
    return BoardMenuList::IsBusy(list);
}

void CatalogWindow::SetLineCount(int32_t count)
{
    BoardMenuList::SetLineCount(list, count);
}

void CatalogWindow::ScrollToLine(int32_t line)
{
    BoardMenuList::ScrollToLine(list, line);
}

void CatalogWindow::InsertAfter(System::Object* lineView, int32_t count)
{
    BoardMenuList::InsertAfter(list, lineView, count);
}

void CatalogWindow::RemoveAfter(System::Object* lineView, int32_t count)
{
    BoardMenuList::RemoveAfter(list, lineView, count);
}

void CatalogWindow::RefreshItems()
{
    BoardMenuList::RefreshItems(list);
}

// The record's id serves as the quest id too. Requirements keep the position of their reward:
// kinds 3, 0 and 5 give three requirements with an empty one in the middle. Without a quest or
// rewards the entry has none.
CatalogEntry CatalogWindow::EntryOf(const TrackedRecord& record)
{
    CatalogEntry entry;
    entry.unlockId = record.id;
    entry.nameTextId = record.labelTextId;
    entry.requiredLevel = record.minimumLevel;
    entry.flagId = record.unlockFlagId;
    // The list's entries are quests: the requirements are the rewards of the record's quest, in
    // order (a reward of kind 0 is none: an empty requirement).
    DataTable21Object* quest = DataMgr::get_Instance()->GetQuest(record.id);
    System::ArrayOf<QuestRewardEntry>* rewards = quest != nullptr ? QuestRules::Rewards(quest) : nullptr;
    if (rewards != nullptr)
        for (const QuestRewardEntry& reward : *rewards)
            entry.requirements.push_back(reward.byteA == 0 ? CatalogRequirement{}
                                                           : CatalogRequirement{reward.wordA, static_cast<int32_t>(reward.value), reward.byteA});
    return entry;
}

// A null record leaves the details shown before as they are.
void CatalogWindow::ShowDetails(TrackedRecord* record)
{
    if (record != nullptr)
        ShowDetail(EntryOf(*record));
}

// Ids are added behind those already held, in the order given. For 5, 9 and 12 with 9 still
// locked, only 5 is added, even if 12 is unlocked.
void CatalogWindow::FilterUnlocked(const std::vector<uint16_t>& ids)
{
    if (filteredIds == nullptr)
        filteredIds = Runtime::New<System::Collections::Generic::List<uint16_t>>();
    for (uint16_t id : ids)
    {
        // An id without a record, or one not unlocked, ends the run.
        if (FindCatalogRecord(id) == nullptr || !UnlockListMgr::IsEntryUnlocked(id))
            break;
        filteredIds->Add(id);
    }
}

int32_t CatalogWindow::GetFilteredCount() const
{
    return filteredIds == nullptr ? 0 : filteredIds->GetCount();
}

// 0 stands for no entry; a list not yet created counts as 0 long, so every index is refused before
// the list is read.
uint16_t CatalogWindow::GetFilteredId(int32_t index) const
{
    return index >= 0 && index < GetFilteredCount() ? filteredIds->Get(index) : 0;
}

// The position is an index into filteredIds, not a line of the scrolling list. One outside it is
// logged and changes nothing on screen.
void CatalogWindow::OnEntrySelect(int32_t position)
{
    if (position < 0 || position >= GetFilteredCount())
    {
        NuvraEngine::Debug::Log(System::String::NewUtf8(("Catalog: no entry at " + std::to_string(position)).c_str()));
        return;
    }
    if (TrackedRecord* record = FindCatalogRecord(filteredIds->Get(position)))
        ShowDetail(EntryOf(*record));
    // Runs even when the id has no record and the details stayed as they were.
    RefreshItems();
}
