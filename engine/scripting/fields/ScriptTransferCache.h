// ScriptTransferCache: the command lists of one script class for the cached transfer kinds,
// reached by one pointer from the script's cache (MonoScriptCache). Built on the first transfer
// of any cached kind, with five entries in the order streamed read, streamed write, type tree,
// remap, safe read (the byte-swapped read is never cached), and published with one
// compare-and-swap of the pointer from null; a thread that loses the race frees its own cache
// and uses the winner's. A published cache is immutable and lives as long as the script's cache
// (DestroyScriptTransferCache frees it); any thread may read it without locking.
#pragma once

#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/fields/TransferCommandList.h"
#include "engine/scripting/fields/TransferKindKey.h"

#include <atomic>
#include <cstdint>

class MonoScriptCache;
struct ScriptFieldClassTable;

class ScriptTransferCache
{
public:
    static constexpr int32_t kMaxEntries = 7;

    struct Entry
    {
        TransferKindKey key;
        TransferCommandList list;
    };

    ScriptTransferCache() = default;
    ScriptTransferCache(const ScriptTransferCache&) = delete;
    ScriptTransferCache& operator=(const ScriptTransferCache&) = delete;

    // Appends an entry holding an exact copy of list; false when all 7 are taken.
    bool AddEntry(TransferKindKey key, const TransferCommandList& list);
    // Linear search comparing both key bytes; the first match, or null.
    const TransferCommandList* Find(TransferKindKey key) const;
    int32_t GetCount() const { return m_Count; }
    const Entry& GetEntry(int32_t index) const { return m_Entries[index]; }

private:
    int32_t m_Count = 0;
    Entry m_Entries[kMaxEntries];
};

// The cache slot of a script: null until the first cached transfer publishes one.
using ScriptTransferCacheSlot = std::atomic<ScriptTransferCache*>;

// Builds the five lists of klass with the installed operation tables. depthErrorReported is
// in and out: a depth error is reported at most once across the five kinds.
ScriptTransferCache* BuildScriptTransferCache(ScriptingClassPtr klass, const ScriptFieldClassTable& classes,
                                              bool& depthErrorReported);
void DestroyScriptTransferCache(ScriptTransferCache* cache);

// The cached list of key for the script whose slot this is, building and publishing the cache
// on first use. Null when slot is null, when the cache holds no entry for the key (always for
// the byte-swapped read) or when no class table is installed.
const TransferCommandList* GetScriptTransferCommands(ScriptTransferCacheSlot* slot, ScriptingClassPtr klass,
                                                     TransferKindKey key, bool& depthErrorReported);
// The same over the slot of a script's cache (its class is the cache's class); installs the
// deleter that frees the published cache with the script's cache.
const TransferCommandList* GetScriptTransferCommands(MonoScriptCache* scriptCache, TransferKindKey key,
                                                     bool& depthErrorReported);
