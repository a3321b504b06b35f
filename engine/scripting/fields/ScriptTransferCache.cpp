/*
 * Compiles a script class into one command list per cached transfer kind and hands out the list a
 * transfer asks for. Both lookup functions load the published pointer, build a whole cache when it
 * is null, offer it for publication and then search whichever cache won. They differ in where the
 * pointer lives: a bare atomic slot, or a MonoScriptCache, which also needs a deleter. The
 * returned lists point into the cache, so they must not be used after it is destroyed.
 */
#include "engine/scripting/fields/ScriptTransferCache.h"

#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/scripting/fields/ScriptFieldCommandBuilder.h"
#include "engine/scripting/fields/ScriptFieldOperationTable.h"

#include <mutex>

namespace
{
// The cached kinds, in the order of the cache's entries.
constexpr TransferKindKey kCachedKinds[] = {kStreamedBinaryReadKey, kStreamedBinaryWriteKey, kTypeTreeTransferKey,
                                            kRemapPPtrTransferKey, kSafeBinaryReadKey};
} // namespace

bool ScriptTransferCache::AddEntry(TransferKindKey key, const TransferCommandList& list)
{
    if (m_Count >= kMaxEntries)
        return false;
    Entry& entry = m_Entries[m_Count++];
    entry.key = key;
    entry.list.CopyFrom(list);
    return true;
}

// Both key bytes count: {7, 0} does not find the remap entry, which is stored as {7, 1}.
const TransferCommandList* ScriptTransferCache::Find(TransferKindKey key) const
{
    for (int32_t i = 0; i < m_Count; ++i)
    {
        if (m_Entries[i].key == key)
            return &m_Entries[i].list;
    }
    return nullptr;
}

ScriptTransferCache* BuildScriptTransferCache(ScriptingClassPtr klass, const ScriptFieldClassTable& classes,
                                              bool& depthErrorReported)
{
    auto* cache = new ScriptTransferCache;
    for (const TransferKindKey& key : kCachedKinds)
    {
        TransferCommandList list;
        // The flag goes into each list before its build and comes back after it, so an error
        // reported for the first kind makes the other four start with it set.
        list.SetReportedDepthError(depthErrorReported);
        ScriptFieldBuilderContext context;
        context.klass = klass;
        context.classes = &classes;
        context.operations = &GetScriptFieldOperations(static_cast<TransferKindCode>(key.kindCode));
        context.depth = 0;
        context.key = key;
        BuildScriptTransferCommands(context, list, false);
        // The result can be ignored: five kinds fit into the seven entries of a new cache.
        cache->AddEntry(key, list);
        if (list.HasReportedDepthError())
            depthErrorReported = true;
    }
    return cache;
}

void DestroyScriptTransferCache(ScriptTransferCache* cache)
{
    delete cache;
}

const TransferCommandList* GetScriptTransferCommands(ScriptTransferCacheSlot* slot, ScriptingClassPtr klass,
                                                     TransferKindKey key, bool& depthErrorReported)
{
    const ScriptFieldClassTable* classes = GetScriptFieldClassTable();
    if (slot == nullptr || classes == nullptr)
        return nullptr;
    ScriptTransferCache* cache = slot->load(std::memory_order_acquire);
    // The body runs at most once: a strong exchange fails only when the slot is no longer null,
    // and expected then holds the winner's cache.
    while (cache == nullptr)
    {
        ScriptTransferCache* built = BuildScriptTransferCache(klass, *classes, depthErrorReported);
        ScriptTransferCache* expected = nullptr;
        if (slot->compare_exchange_strong(expected, built, std::memory_order_seq_cst))
            cache = built;
        else
        {
            DestroyScriptTransferCache(built);
            cache = expected;
        }
    }
    return cache->Find(key);
}

namespace
{
void DeletePublishedCache(void* cache)
{
    DestroyScriptTransferCache(static_cast<ScriptTransferCache*>(cache));
}
} // namespace

const TransferCommandList* GetScriptTransferCommands(MonoScriptCache* scriptCache, TransferKindKey key,
                                                     bool& depthErrorReported)
{
    const ScriptFieldClassTable* classes = GetScriptFieldClassTable();
    if (scriptCache == nullptr || classes == nullptr)
        return nullptr;
    auto* cache = static_cast<ScriptTransferCache*>(scriptCache->GetTransferCache());
    if (cache == nullptr)
    {
        // Installed before the publication below, so that a cache published here already has its
        // deleter; call_once makes racing threads wait until that is done.
        static std::once_flag deleterInstalled;
        std::call_once(deleterInstalled, [] { MonoScriptCache::SetTransferCacheDeleter(&DeletePublishedCache); });
        ScriptTransferCache* built = BuildScriptTransferCache(scriptCache->GetClass(), *classes, depthErrorReported);
        cache = static_cast<ScriptTransferCache*>(scriptCache->PublishTransferCache(built));
        if (cache != built)
            DestroyScriptTransferCache(built);
    }
    return cache == nullptr ? nullptr : cache->Find(key);
}
