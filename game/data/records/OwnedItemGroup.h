// OwnedItemGroup: a group of two item slots the player owns as the server sends it (201 bytes
// on the wire; the name is a fixed text of 16 characters). OwnedItemSlot is a slot's state and
// item, OwnedItemInfo an owned item with its attribute block and five parts (WordPairItem).
// Plain values; the Init of each allocates its arrays.
#pragma once

#include "game/data/records/BattleAttrEntry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct WordPairItem
{
    uint16_t wordA;
    uint16_t wordB;

    void Clear() { *this = WordPairItem{}; }

    static void RegisterClass(Runtime::ClassBuilder<WordPairItem>& builder);
};

struct OwnedItemInfo
{
    static constexpr int32_t kPartCount = 5;

    uint16_t id;
    uint16_t wordA;
    uint8_t byteA;
    uint8_t byteB;
    uint8_t byteC;
    uint16_t wordB;
    BattleAttrEntry attrs;
    System::ArrayOf<WordPairItem>* parts;

    // Every number 0, parts 5 zeroed entries.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<OwnedItemInfo>& builder);
};

struct OwnedItemSlot
{
    uint8_t state;
    OwnedItemInfo item;

    // state 255, item by OwnedItemInfo::Init.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<OwnedItemSlot>& builder);
};

struct OwnedItemGroup
{
    static constexpr int32_t kNameLength = 16;
    static constexpr int32_t kSlotCount = 2;
    static constexpr int32_t kWireSize = 201;

    uint8_t state;
    int32_t value;
    System::String* name;
    System::ArrayOf<OwnedItemSlot>* slots;

    // state 255, value 0, name empty, slots 2 zeroed entries (OwnedItemSlot::Init is not applied).
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<OwnedItemGroup>& builder);
};
