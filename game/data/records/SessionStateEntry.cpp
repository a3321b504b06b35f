/*
 * Builds a session state whose nested records and texts are ready for use, and registers its
 * fields. Init zeroes the whole record first and then sets up the parts for which zero is not the
 * wanted start, so the assignment has to stay ahead of the other steps.
 */
#include "game/data/records/SessionStateEntry.h"

#include "game/data/DataMgr.h"
#include "game/data/records/RecordConventions.h"
#include "platform/runtime/System/String.h"

void SessionStateEntry::Init(int32_t)
{
    *this = SessionStateEntry{};
    first.Init(0);
    second.Init(0);
    // The assignment left both texts null; the shared empty string lets readers use them without a
    // null test.
    title = System::String::GetEmpty();
    label = System::String::GetEmpty();
    // Read through the DataMgr instance at the moment of the call, so entries made at different
    // times can carry different dates.
    date = DataMgr::get_Instance()->GetServerNow();
    profile.Init(0);
    detail.Init(0);
    extra.Init(0);
}

void SessionStateEntry::RegisterClass(Runtime::ClassBuilder<SessionStateEntry>& builder)
{
    RECORD_FIELD(builder, SessionStateEntry, state);
    RECORD_FIELD(builder, SessionStateEntry, first);
    RECORD_FIELD(builder, SessionStateEntry, second);
    RECORD_FIELD(builder, SessionStateEntry, byteA);
    RECORD_FIELD(builder, SessionStateEntry, title);
    RECORD_FIELD(builder, SessionStateEntry, valueA);
    RECORD_FIELD(builder, SessionStateEntry, valueB);
    RECORD_FIELD(builder, SessionStateEntry, label);
    RECORD_FIELD(builder, SessionStateEntry, valueC);
    RECORD_FIELD(builder, SessionStateEntry, valueD);
    RECORD_FIELD(builder, SessionStateEntry, date);
    RECORD_FIELD(builder, SessionStateEntry, profile);
    RECORD_FIELD(builder, SessionStateEntry, detail);
    RECORD_FIELD(builder, SessionStateEntry, extra);
    RECORD_FIELD(builder, SessionStateEntry, valueE);
    RECORD_FIELD(builder, SessionStateEntry, byteB);
    RECORD_FIELD(builder, SessionStateEntry, byteC);
}
