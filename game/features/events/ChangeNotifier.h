// ChangeNotifier: the change notifications the server keeps per player, a plain singleton. Built
// so far: the change kinds the feature managers subscribed to, the entry values by byte id (the
// value tables of the change messages come with the player-data messages), clearing a range of
// entries and the reset count of the periodic reset (what else a reset clears comes with the
// change tables). Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

class ChangeNotifier final : public Singleton<ChangeNotifier>
{
public:
    static constexpr int32_t kEntryCount = 256;

    ChangeNotifier() {}

    // Adds the kind once.
    void Subscribe(int32_t kind);
    bool IsSubscribed(int32_t kind) const;
    int32_t GetSubscriptionCount() const;

    // Ignored outside 0 to kEntryCount - 1.
    void SetEntry(int32_t id, uint32_t value);
    // 0 outside the entries or before any entry.
    uint32_t GetEntry(int32_t id) const;
    // Entries first to last (both included, kept inside the table) to 0.
    void ClearEntries(int32_t first, int32_t last);

    void Reset() { ++resets; }
    int32_t GetResetCount() const { return resets; }

    static void RegisterClass(Runtime::ClassBuilder<ChangeNotifier>& builder);

private:
    System::Collections::Generic::List<int32_t>* kinds = nullptr;
    System::ArrayOf<uint32_t>* entries = nullptr;
    int32_t resets = 0;
};
