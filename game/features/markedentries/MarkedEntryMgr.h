// MarkedEntryMgr: the entries window 115 lists, a plain singleton. An entry's first value, when
// not 0, marks it (the row shows its mark); its second is the entry's id. New entries are told to
// the listener installed (window 115 lists them while loaded). Main thread.
// Block 1 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

struct MarkedEntry
{
    uint16_t mark;
    uint16_t id;

    static void RegisterClass(Runtime::ClassBuilder<MarkedEntry>& builder);
};

class MarkedEntryMgr final : public Singleton<MarkedEntryMgr>
{
public:
    MarkedEntryMgr() {}

    // Replaces the entries, then tells the listener installed (window 115's, once set up).
    void SetEntries(System::ArrayOf<MarkedEntry>* list)
    {
        entries = list;
        if (s_EntriesChanged != nullptr)
            s_EntriesChanged();
    }
    static void SetEntriesChangedListener(void (*listener)()) { s_EntriesChanged = listener; }
    int32_t GetCount() const;
    // The entry at the index; zeroed outside the list.
    MarkedEntry GetEntry(int32_t index) const;

    static void RegisterClass(Runtime::ClassBuilder<MarkedEntryMgr>& builder);

private:
    System::ArrayOf<MarkedEntry>* entries = nullptr;
    static inline void (*s_EntriesChanged)() = nullptr;
};
