// SessionStateEntry: the state of one feature session kept by feature code: two named info
// records, texts and numbers, the date it was made (the server's clock), the profile, a
// composite detail and a pack of player entries. A plain value; Init makes its parts.
#pragma once

#include "game/data/records/CompositeInfo.h"
#include "game/data/records/InfoRecord.h"
#include "game/data/records/PlayerEntryRecord.h"
#include "game/data/records/ProfileStateEntry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace System
{
class String;
}

struct SessionStateEntry
{
    uint8_t state;
    NamedInfoRecord first;
    NamedInfoRecord second;
    uint8_t byteA;
    System::String* title;
    int32_t valueA;
    int64_t valueB;
    System::String* label;
    int32_t valueC;
    int32_t valueD;
    System::DateTime date;
    ProfileStateEntry profile;
    CompositeInfo detail;
    PlayerEntryPackRecord extra;
    int32_t valueE;
    uint8_t byteB;
    uint8_t byteC;

    // Numbers 0, texts empty, the nested records by their own Init, date the data manager's
    // current server time.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<SessionStateEntry>& builder);
};
