/*
 * Keeps a group's members in one list per kind and finds the quest word of a kind's first member.
 * GetFirstMemberWord takes the id from GetFirstMember and looks it up in the data manager at each
 * call, so nothing is cached here. The two table rows are only registered.
 */
#include "game/data/records/MemberGroupEntry.h"

#include "game/data/DataMgr.h"
#include "game/data/records/RecordConventions.h"
#include "game/data/tables/DataTable21Object.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/List.h"

void MemberGroupRow::RegisterClass(Runtime::ClassBuilder<MemberGroupRow>& builder)
{
    RECORD_FIELD(builder, MemberGroupRow, id);
    RECORD_FIELD(builder, MemberGroupRow, groupId);
    RECORD_FIELD(builder, MemberGroupRow, memberId);
}

void NameTextBaseRow::RegisterClass(Runtime::ClassBuilder<NameTextBaseRow>& builder)
{
    RECORD_FIELD(builder, NameTextBaseRow, kind);
    RECORD_FIELD(builder, NameTextBaseRow, textBase);
}

void MemberGroupEntry::Init(int32_t)
{
    groupId = 0;
    // Each Init makes its own lists. Assigning one entry to another copies just the pointers, so
    // both would then add to the same lists.
    kind1Members = Runtime::New<System::Collections::Generic::List<uint16_t>>();
    kind2Members = Runtime::New<System::Collections::Generic::List<uint16_t>>();
}

uint16_t MemberGroupEntry::GetFirstMember(int32_t kind) const
{
    System::Collections::Generic::List<uint16_t>* members = nullptr;
    if (kind == 1)
        members = kind1Members;
    else if (kind == 2)
        members = kind2Members;
    else
        return 0;
    const Runtime::Ref<System::Collections::Generic::List<uint16_t>> list(members);
    // A stored first member of 0 looks the same to the caller as an empty list.
    return list->GetCount() == 0 ? 0 : (*members)[0];
}

uint16_t MemberGroupEntry::GetFirstMemberWord(int32_t kind) const
{
    // Quest id 0 is never stored, so a missing first member finds no quest either.
    const uint16_t first = GetFirstMember(kind);
    if (first == 0)
        return 0;
    const DataTable21Object* quest = DataMgr::get_Instance()->GetQuest(first);
    // A result of 0 is ambiguous: the quest may be missing or its done flag may be 0.
    return quest == nullptr ? 0 : quest->GetDoneFlag();
}

void MemberGroupEntry::RegisterClass(Runtime::ClassBuilder<MemberGroupEntry>& builder)
{
    RECORD_FIELD(builder, MemberGroupEntry, groupId);
    RECORD_FIELD(builder, MemberGroupEntry, kind1Members);
    RECORD_FIELD(builder, MemberGroupEntry, kind2Members);
}
