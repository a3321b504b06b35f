/*
 * Builds the titled id list in a state that is ready for use and registers the fields of three
 * managed classes. Of the three, TitledIdList alone sets up its fields in a constructor of its
 * own.
 */
#include "game/data/records/TitledIdList.h"

#include "game/data/records/RecordConventions.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

// The shared empty string and a fresh list stand in for null, so ids can be added right after
// construction.
TitledIdList::TitledIdList()
    : tag(0), title(System::String::GetEmpty()), subtitle(System::String::GetEmpty()),
      ids(Runtime::New<System::Collections::Generic::List<uint16_t>>())
{
}

bool TitledIdList::HasTitle() const
{
    // The title field is public and can be set to null later, so null counts as no title.
    return !System::String::IsNullOrEmpty(title);
}

void TitledIdList::RegisterClass(Runtime::ClassBuilder<TitledIdList>& builder)
{
    RECORD_FIELD(builder, TitledIdList, tag);
    RECORD_FIELD(builder, TitledIdList, title);
    RECORD_FIELD(builder, TitledIdList, subtitle);
    RECORD_FIELD(builder, TitledIdList, ids);
}

void PlayerExtraInfo::RegisterClass(Runtime::ClassBuilder<PlayerExtraInfo>& builder)
{
    RECORD_FIELD(builder, PlayerExtraInfo, intA);
    RECORD_FIELD(builder, PlayerExtraInfo, intB);
    RECORD_FIELD(builder, PlayerExtraInfo, valueA);
    RECORD_FIELD(builder, PlayerExtraInfo, valueB);
    RECORD_FIELD(builder, PlayerExtraInfo, valueC);
    RECORD_FIELD(builder, PlayerExtraInfo, valueD);
}

void FlagTripleInfo::RegisterClass(Runtime::ClassBuilder<FlagTripleInfo>& builder)
{
    RECORD_FIELD(builder, FlagTripleInfo, flagA);
    RECORD_FIELD(builder, FlagTripleInfo, flagB);
    RECORD_FIELD(builder, FlagTripleInfo, flagC);
}
