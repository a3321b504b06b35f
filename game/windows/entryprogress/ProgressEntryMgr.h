// ProgressEntryMgr: the player's twenty progress entries behind window 12's progress view, a
// plain singleton. The server fills them (3/21: per entry its index 0..19, kind, progress-record
// key and expiry as an OLE automation date) when the window first asks (FetchEntries sends 3/21
// with the first-request flag, once, and keeps the continuation for the reply); the player raises
// an entry's progress by feeding material items (SendFeed, 3/22: key, item, amount; sent only for
// an amount above 0), whose reply fetches the entries again and refreshes window 12. The current
// list is the entries of the selected kind with an id, an expiry still ahead and a progress below
// their record's capacity. Kinds up to 100 are closed, 101 open, others open with the player flag
// their kind flag names. The progress records, the materials of each progress type and the kind
// flags are held here until the data manager keeps their tables; a reply entry whose index is
// past the twenty, whose date the clock cannot hold or that the body cuts short is skipped (the
// entries before it stay). Plain singleton; main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

struct Packet;
struct PacketReader;

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
} // namespace Collections::Generic
} // namespace System

struct ProgressEntry
{
    uint8_t kind = 0;
    uint16_t entryId = 0;
    System::DateTime expiry{};
    uint16_t progress = 0;
    uint8_t altTextFlag = 0;
    // The progress-record key the server named for the entry.
    uint16_t progressKey = 0;

    bool IsEmpty() const { return entryId == 0; }
    static void RegisterClass(Runtime::ClassBuilder<ProgressEntry>& builder);
};

struct ProgressRecord
{
    uint16_t key = 0;
    uint16_t entryId = 0;
    uint16_t capacity = 0;
    uint8_t progressType = 0;
    uint32_t firstTextId = 0;
    uint32_t secondTextId = 0;

    static void RegisterClass(Runtime::ClassBuilder<ProgressRecord>& builder);
};

class ProgressEntryMgr final : public Singleton<ProgressEntryMgr>
{
public:
    static constexpr int32_t kEntryCount = 20;
    static constexpr int32_t kMaterialSlots = 5;
    static constexpr uint8_t kGroup = 3;
    static constexpr uint8_t kEntriesSubtype = 21;
    static constexpr uint8_t kFeedSubtype = 22;
    static constexpr uint8_t kFirstOpenKind = 101;
    static constexpr uint32_t kFirstKindTitle = 39118;

    using Entries = System::Collections::Generic::List<ProgressEntry>;

    // The selected entry of the current list (-1 none) and the amount being fed.
    static inline int32_t SelectedEntry = -1;
    static inline uint16_t FeedAmount = 1;

    ProgressEntryMgr();
    void OnRelease();

    // The tables this manager reads until the data manager keeps them.
    void SetProgressRecords(System::ArrayOf<ProgressRecord>* records);
    ProgressRecord GetProgressRecord(uint16_t key) const;
    void SetMaterialsOfType(uint8_t progressType, System::ArrayOf<uint16_t>* itemIds);
    // The item ids (at most five, in order) of a progress type; an empty array for none.
    System::ArrayOf<uint16_t>* GetMaterialsOfType(uint8_t progressType) const;
    void SetKindFlag(uint8_t kindOffset, uint16_t flag);

    uint8_t GetKind() const { return kind; }
    void SetKind(uint8_t value) { kind = value; }
    bool GetRefreshFlag() const { return refreshFlag; }
    void SetRefreshFlag(bool value) { refreshFlag = value; }
    bool IsOpen() const { return open; }
    void SetOpen(bool value) { open = value; }
    bool GetAltFlag(int32_t index) const { return index >= 0 && index < kEntryCount && altFlags[index]; }
    void SetAltFlag(int32_t index, bool value)
    {
        if (index >= 0 && index < kEntryCount)
            altFlags[index] = value;
    }
    uint16_t GetMaterialId(int32_t slot) const { return slot >= 0 && slot < kMaterialSlots ? materialIds[slot] : 0; }
    uint16_t GetMaterialCount(int32_t slot) const { return slot >= 0 && slot < kMaterialSlots ? materialCounts[slot] : 0; }
    void SetMaterial(int32_t slot, uint16_t id, uint16_t count);

    // The stored entry at index 0..19 (a zeroed one outside) and its replacement.
    ProgressEntry GetEntry(int32_t index) const;
    void SetEntry(int32_t index, const ProgressEntry& entry);
    bool HasEntries() const;
    Entries* GetCurrentList() const;
    // The current list's entry at index; a zeroed entry outside it.
    ProgressEntry EntryAt(int32_t index) const;
    // The position of the first of the twenty entries with that id; -1 when none.
    int32_t IndexOfEntryId(uint16_t entryId) const;

    static bool IsKindOpen(int32_t kind);
    static System::String* GetKindTitle(int32_t kind);
    // The first of 12:00, 16:00, 20:00 of now's day later than now, else the next midnight.
    static System::DateTime NextRefreshTime(System::DateTime now);
    // The player's materials for the record: its type's items that the bag holds, in order.
    System::ArrayOf<uint16_t>* GetMaterials(const ProgressRecord& record) const;

    // No entries yet: 3/21 with the first-request flag (then cleared), the continuation kept for
    // the reply; else the continuation runs at once.
    void FetchEntries(void (*continuation)());
    static void SendFeed(const ProgressRecord& record, uint16_t itemId, uint16_t amount);
    // Window 12's progress view again, once the refresh flag is set.
    static void RefreshWindow12();
    int32_t GetRefreshCount() const { return refreshCount; }

    void OnEntriesReply(PacketReader& body);
    void OnFeedReply(PacketReader& body);
    static void OnEntriesMessage(Packet& packet);
    static void OnFeedMessage(Packet& packet);
    static void RegisterHandlers();

    static void RegisterClass(Runtime::ClassBuilder<ProgressEntryMgr>& builder);

private:
    System::ArrayOf<ProgressEntry>* entries = nullptr;
    System::Collections::Generic::Dictionary<uint16_t, ProgressRecord>* records = nullptr;
    System::Collections::Generic::Dictionary<uint8_t, System::ArrayOf<uint16_t>*>* materialsOfType = nullptr;
    System::Collections::Generic::Dictionary<uint8_t, uint16_t>* kindFlags = nullptr;
    void (*fetchContinuation)() = nullptr;
    uint16_t materialIds[kMaterialSlots] = {};
    uint16_t materialCounts[kMaterialSlots] = {};
    bool altFlags[kEntryCount] = {};
    int32_t refreshCount = 0;
    uint8_t kind = 0;
    bool refreshFlag = false;
    bool open = false;
    bool firstRequest = true;
    bool received = false;
};

// Registers the progress entries' and window 12's classes in the game's assembly; later calls do
// nothing.
void RegisterEntryProgressClasses();
