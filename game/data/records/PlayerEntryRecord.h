// PlayerEntryRecord: one slot of the player's entries as the server sends it: the entry's table
// row (templateId, 0 for an empty slot), two pairs, five slot items, two stat blocks, the
// linked combination row (linkId; 0 and 1 link none) and 29 bytes. PlayerEntryPackRecord
// bundles an entry with its owned-entry detail and ten profile parts for a larger message.
// Plain values; Init allocates every array.
#pragma once

#include "game/data/records/AttributeFiveEntry.h"
#include "game/data/records/IntPairMsgEntry.h"
#include "game/data/records/OwnedEntryInfo.h"
#include "game/data/records/OwnedItemGroup.h"
#include "game/data/records/ProfileStateEntry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct PlayerEntryRecord
{
    static constexpr int32_t kSlotCount = 5;
    static constexpr int32_t kByteCount = 29;

    uint16_t templateId;
    uint8_t byteA;
    uint8_t byteB;
    IntPairMsgEntry pairA;
    IntPairMsgEntry pairB;
    System::ArrayOf<WordPairItem>* slots;
    AttributeFiveEntry statsA;
    AttributeFiveEntry statsB;
    uint8_t linkId;
    int32_t intA;
    System::ArrayOf<uint8_t>* bytes;

    void Init(int32_t ignored);
    // Whether linkId names a combination row (0 and 1 name none).
    bool HasLinkedRow() const { return linkId > 1; }

    static void RegisterClass(Runtime::ClassBuilder<PlayerEntryRecord>& builder);
};

struct PlayerEntryPackRecord
{
    static constexpr int32_t kPartCount = 10;

    PlayerEntryRecord entry;
    OwnedEntryInfo detail;
    System::ArrayOf<ProfileStateEntry>* parts;

    // entry and detail by their Init; parts 10 zeroed entries.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<PlayerEntryPackRecord>& builder);
};
