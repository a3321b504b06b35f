/*
 * Keeps the profile's entries, pairs of player id and shown name, and passes an arriving name on
 * to the stored letters. The entry list is made by the first AddEntry, so the other methods take a
 * null list as an empty one. UpdateEntryName links the two halves of the manager: it renames the
 * entry, then calls SetSenderName, which saves and redraws the letters. The letters themselves are
 * handled in ProfileLetters.cpp.
 */
#include "game/features/profile/ProfileWindowMgr.h"

#include "game/data/records/PlayerSummary.h"
#include "game/net/PacketCodec.h"
#include "game/features/profile/LetterRecords.h"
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

ProfileEntry ProfileWindowMgr::GetEntryAt(int32_t index) const
{
    // GetEntryCount is 0 for a null list, so this test also keeps the list from being used before
    // it exists.
    return index < 0 || index >= GetEntryCount() ? ProfileEntry{} : (*entries)[index];
}

void ProfileWindowMgr::UpdateEntryName(const PlayerSummary& record)
{
    for (int32_t i = 0; i < GetEntryCount(); ++i)
    {
        if ((*entries)[i].id == record.id)
        {
            (*entries)[i].name = record.name;
            break;
        }
    }
    // A letter waiting for its sender's name takes it and is saved.
    bool waiting = false;
    // Compares the sender's id alone. The search comes first because SetSenderName saves and
    // redraws even when no letter matches, which would be wasted for players who sent none.
    for (int32_t i = 0; i < GetStoredCount() && !waiting; ++i)
        waiting = (*store->Letters)[i].letter.header.SenderId() == static_cast<uint32_t>(record.id);
    if (waiting)
        SetSenderName(static_cast<uint32_t>(record.id), PacketCodec::CleanFixedString(record.name));
}

void ProfileWindowMgr::RegisterClass(Runtime::ClassBuilder<ProfileWindowMgr>& builder)
{
    builder.Field("entries", &ProfileWindowMgr::entries);
    builder.Field("store", &ProfileWindowMgr::store);
    builder.Field("ownLetters", &ProfileWindowMgr::ownLetters);
    builder.Field("visibleLetters", &ProfileWindowMgr::visibleLetters);
    builder.Field("mails", &ProfileWindowMgr::mails);
    builder.Field("notices", &ProfileWindowMgr::notices);
    builder.Field("stateFlag", &ProfileWindowMgr::stateFlag);
    builder.Field("badgeOn", &ProfileWindowMgr::badgeOn);
}
