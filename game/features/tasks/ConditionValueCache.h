// ConditionValueCache: the values the task grid's conditions are measured against, by a key
// made of the condition kind and its parameter (see the key functions), and the ids of the
// group-4 fetches still outstanding, fetched one after another. Player flags and the level are
// computed afresh at every GetValue; counts only when asked to refresh; server counters (kind
// 16: type 2 from 4/114, type 3 from 4/119) once their reply arrives (255 until then). Kind 10
// is the remote value (15/101 {2, 18}): asked for at every call until the task grid stores it
// under key 1810. Values are never removed. Owned by the task grid manager; main thread.
// Block 2 of the game's features.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

struct ShortVarEntry;
struct IntVarEntry;

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace System::Collections::Generic

// A cached value: status 255 = not loaded yet, else the condition kind (or the fetched id).
struct ConditionValue
{
    static constexpr uint8_t kNotLoaded = 255;

    uint8_t status;
    int32_t value;

    static void RegisterClass(Runtime::ClassBuilder<ConditionValue>& builder);
};

class ConditionValueCache final : public System::Object
{
public:
    static constexpr int32_t kRemoteKey = 1810;
    static constexpr uint8_t kRemoteGroup = 15;
    static constexpr uint8_t kRemoteSubtype = 101;

    ConditionValueCache();

    bool HasPending() const;
    int32_t GetPendingCount() const;
    void Set(int32_t key, const ConditionValue& value);
    bool TryGet(int32_t key, ConditionValue& value) const;

    // Kinds 1 (flag), 6 (level, key 6), 10 (remote value, key 1810), 14 (flag, as kind 1); other
    // kinds store (kind, 0).
    ConditionValue GetValue(int32_t kind, int32_t param);
    // With refresh the count of kinds 17, 18, 19 and 21 is measured and stored (other kinds 0);
    // then the stored value of the key (zeroed when never stored).
    ConditionValue GetCount(int32_t kind, int32_t param, bool refresh);
    // Kind 16: with fetch the id is queued (once) and asked for (type 2 4/114, type 3 4/119);
    // (255, 0) until its reply is stored. Other kinds: the value stored under the kind itself.
    ConditionValue GetFetched(int32_t kind, int32_t type, uint8_t id, bool fetch);

    void OnFetchReply2(bool success, System::Collections::Generic::Dictionary<uint8_t, ShortVarEntry>* replies);
    void OnFetchReply3(bool success, System::Collections::Generic::Dictionary<uint8_t, IntVarEntry>* replies);

    static int32_t ValueKey(int32_t kind, int32_t param);
    static int32_t FetchKey(int32_t type, uint8_t id) { return type + 160 + id * 1000; }

    // The character count of kind 19 and the table count of kind 17, by (kind, param), installed
    // by the features that keep them; without one they count 0. Kind 18 counts the units whose
    // character grade is at least the param (PlayerDataMgr::CountUnitsByTableGrade), kind 21 the
    // units of at least the param's level (PlayerDataMgr::CountUnitsByLevel).
    static void SetCountSource(int32_t (*source)(int32_t kind, int32_t param)) { s_CountSource = source; }

    static void RegisterClass(Runtime::ClassBuilder<ConditionValueCache>& builder);

private:
    // Stores the reply of the first pending id the replies hold (key id * 1000 + keyEnd), drops
    // that id and fetches the next pending one.
    template <class Entry>
    void TakeReply(bool success, System::Collections::Generic::Dictionary<uint8_t, Entry>* replies, int32_t keyEnd);
    void FetchNext();
    void Request(int32_t type, uint8_t id);

    System::Collections::Generic::Dictionary<int32_t, ConditionValue>* values = nullptr;
    System::Collections::Generic::List<uint8_t>* pendingIds = nullptr;

    static inline int32_t (*s_CountSource)(int32_t, int32_t) = nullptr;
};

// Registers the cache's classes in the game's assembly; later calls do nothing.
void RegisterConditionValueCacheClasses();
