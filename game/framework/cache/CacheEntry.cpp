/*
 * Tracks one cached object and the callbacks of those who hold it. Reset ends the entry's use in a
 * fixed order: callbacks, then the value's disposal, then the fields.
 */
#include "game/framework/cache/CacheEntry.h"

#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/core/Resources.h"
#include "game/framework/cache/CacheEntryCallback.h"
#include "game/lib/generic/LinkListNode.h"
#include "platform/runtime/ClassBuilder.h"

bool CacheEntry::IsLoaded() const
{
    return NuvraEngine::Object::op_Implicit(value);
}

void CacheEntry::AddReleased(CacheEntryCallback* callback)
{
    // Delegates are immutable, so the combined list must be stored back.
    released = static_cast<CacheEntryCallback*>(System::Delegate::Combine(released, callback));
}

void CacheEntry::RemoveReleased(CacheEntryCallback* callback)
{
    // Removing the last callback leaves null, which Reset tests for.
    released = static_cast<CacheEntryCallback*>(System::Delegate::Remove(released, callback));
}

void CacheEntry::Reset()
{
    // Callbacks run first, while key and value are still set and the object is still alive.
    if (released != nullptr)
        released->Invoke(this);
    if (IsLoaded())
    {
        // kLeaveAlone matches neither branch, so only the reference is dropped.
        if (unloadKind == kUnloadAsset)
            NuvraEngine::Resources::UnloadAsset(value);
        else if (unloadKind == kDestroyObject)
            NuvraEngine::Object::DestroyImmediate(value, true);
    }
    refs = 0;
    lastTick = 0;
    priority = 0;
    unloadKind = 0;
    node = nullptr;
    key = nullptr;
    value = nullptr;
    released = nullptr;
}

void CacheEntry::RegisterClass(Runtime::ClassBuilder<CacheEntry>& builder)
{
    builder.Field("refs", &CacheEntry::refs);
    builder.Field("lastTick", &CacheEntry::lastTick);
    builder.Field("priority", &CacheEntry::priority);
    builder.Field("unloadKind", &CacheEntry::unloadKind);
    builder.Field("node", &CacheEntry::node);
    builder.Field("key", &CacheEntry::key);
    builder.Field("value", &CacheEntry::value);
    builder.Field("released", &CacheEntry::released);
}
