// PlayerEntryViewRecord: the expanded view of one player entry that the game-rule helpers build
// for the windows: ten profile parts, seven owned-entry views and a marker (255 when unset). A
// plain value; Init allocates the parts.
#pragma once

#include "game/data/records/OwnedEntryView.h"
#include "game/data/records/ProfileStateEntry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct PlayerEntryViewRecord
{
    static constexpr int32_t kPartCount = 10;

    System::ArrayOf<ProfileStateEntry>* parts;
    OwnedEntryView valuesA;
    OwnedEntryView valuesB;
    OwnedEntryView valuesC;
    ProfileStateEntry part;
    uint8_t marker;
    uint16_t wordA;
    OwnedEntryView valuesD;
    OwnedEntryView valuesE;
    OwnedEntryView valuesF;
    OwnedEntryView valuesG;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<PlayerEntryViewRecord>& builder);
};
