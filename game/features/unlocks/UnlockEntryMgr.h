// UnlockEntryMgr: the list of unlockable entries. An entry is unlocked by a player flag and needs
// a player level and a number of one required item; it shows a preview bundle. Unlock refuses
// with message 3 when the flag is already held and message 4 when the player holds fewer of the
// item than required, else sends 3/60 with the entry id; GetMore runs the entry's get-more
// shortcut (the player's travel to its destination); ExplainLevel shows the level confirmation
// (texts 21048, 21685 with the required level, 20004). A line outside the list is a zeroed entry.
//
// ReadTable reads the table file: an int32 row count, then per row u16 entry id, u16 required
// item id, u16 required count, u32 description text id, u16 preview bundle id, u16 unlock flag
// id, u8 get-more flag, u8 required level, u16 get-more shortcut id; little-endian, nothing after
// the last row. A count the bytes cannot hold, a short row, an entry id of 0 or repeated, or
// trailing bytes refuse the whole file (the list stays as it was). Plain singleton; main thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstddef>
#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

// One entry of the list, a 40-byte value record. The first eight bytes are all zero only for
// the zeroed entry.
struct UnlockEntry
{
    uint16_t entryId;
    uint16_t requiredItemId;
    uint16_t requiredCount;
    uint16_t reserved0;
    uint32_t descriptionText;
    uint16_t previewBundleId;
    uint16_t unlockFlagId;
    uint8_t getMoreFlag;
    uint8_t requiredLevel;
    uint16_t shortcutId;
    uint8_t reserved[20];

    bool IsZeroed() const { return entryId == 0 && requiredItemId == 0 && requiredCount == 0 && reserved0 == 0; }

    static void RegisterClass(Runtime::ClassBuilder<UnlockEntry>& builder);
};
static_assert(sizeof(UnlockEntry) == 40);

class UnlockEntryMgr final : public Singleton<UnlockEntryMgr>
{
public:
    static constexpr uint8_t kUnlockGroup = 3;
    static constexpr uint8_t kUnlockSubtype = 60;
    static constexpr uint32_t kLevelTitleText = 21048;
    static constexpr uint32_t kLevelText = 21685;
    static constexpr uint32_t kLevelButtonText = 20004;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kUnlockedMessage = 3;
    static constexpr int32_t kShortMessage = 4;

    UnlockEntryMgr();

    int32_t GetCount() const;
    UnlockEntry GetEntry(int32_t line) const;
    // False (list kept) for a file that is not such a table.
    bool ReadTable(const uint8_t* bytes, size_t length);

    void Unlock(int32_t line);
    void GetMore(int32_t line);
    void ExplainLevel(int32_t line);

    // The player's count of an item: the resource amount for item types below 50, else the count
    // in the bag; 0 for an item the item table lacks.
    static int64_t ItemCount(uint16_t itemId);
    // The manager's messages by number (3 and 4; empty for another).
    static const char* MessageText(int32_t number);

    static void RegisterClass(Runtime::ClassBuilder<UnlockEntryMgr>& builder);

private:
    System::ArrayOf<UnlockEntry>* entries = nullptr;
};
