/*
 * Keeps the profile's entries in a list that is made by the first AddEntry; until then the other
 * methods treat the null list as an empty one.
 */
#include "game/windows/profile/ProfileWindowMgr.h"

#include "game/data/records/PlayerSummary.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

void ProfileEntry::RegisterClass(Runtime::ClassBuilder<ProfileEntry>& builder)
{
    builder.Field("id", &ProfileEntry::id, Runtime::kFieldPublic);
    builder.Field("name", &ProfileEntry::name, Runtime::kFieldPublic);
}

// Ids are not compared, so a second entry with the same id is added behind the first.
void ProfileWindowMgr::AddEntry(ProfileEntry entry)
{
    if (entries == nullptr)
        entries = Runtime::New<System::Collections::Generic::List<ProfileEntry>>();
    entries->Add(entry);
}

void ProfileWindowMgr::ClearEntries()
{
    if (entries != nullptr)
        entries->Clear();
}

int32_t ProfileWindowMgr::GetEntryCount() const
{
    return entries == nullptr ? 0 : entries->GetCount();
}

// The count is 0 for a null list, so the range check also guards the dereference: before the first
// add even index 0 gives the zero entry.
ProfileEntry ProfileWindowMgr::GetEntryAt(int32_t index) const
{
    return index < 0 || index >= GetEntryCount() ? ProfileEntry{} : (*entries)[index];
}

void ProfileWindowMgr::UpdateEntryName(const PlayerSummary& record)
{
    for (int32_t i = 0; i < GetEntryCount(); ++i)
    {
        if ((*entries)[i].id == record.id)
        {
            (*entries)[i].name = record.name;
            // Stops at the first match; a later entry with the same id keeps its old name.
            return;
        }
    }
}

void ProfileWindowMgr::RegisterClass(Runtime::ClassBuilder<ProfileWindowMgr>& builder)
{
    builder.Field("entries", &ProfileWindowMgr::entries);
}
