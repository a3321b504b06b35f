// PaidActionMgr: the priced actions the server offers, a plain singleton. Built so far: the cache
// of priced-action entries by id (SetEntry) and its reset; the entry list message, the queued
// requests and performing an action come with the priced-action messages. Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

// One priced action as the server lists it.
struct PaidActionEntry
{
    uint8_t id;
    uint8_t kind;
    uint32_t amount;
    uint32_t value32;
    uint16_t value16;

    bool Equals(const PaidActionEntry& other) const
    {
        return id == other.id && kind == other.kind && amount == other.amount && value32 == other.value32 &&
               value16 == other.value16;
    }
    static void RegisterClass(Runtime::ClassBuilder<PaidActionEntry>& builder);
};

class PaidActionMgr final : public Singleton<PaidActionMgr>
{
public:
    PaidActionMgr() {}

    // Stores the entry of the id, replacing a cached one.
    void SetEntry(uint8_t id, uint8_t kind, uint32_t amount, uint32_t value32, uint16_t value16);
    bool TryGetEntry(uint8_t id, PaidActionEntry& entry) const;
    int32_t GetEntryCount() const;
    // Forgets every cached entry.
    void ResetCache();

    static void RegisterClass(Runtime::ClassBuilder<PaidActionMgr>& builder);

private:
    System::Collections::Generic::Dictionary<int32_t, PaidActionEntry>* entries = nullptr;
};

// Registers the priced-action classes in the game's assembly; later calls do nothing.
void RegisterPaidActionClasses();
