// ResCache<K,V>: the typed face of ResCacheCore (whose rules it keeps): the game's cache of
// loaded engine objects V keyed by K. A concrete cache class derives from it, overrides
// StartLoad (start loading the key; answer what the load routine waits on, which fills the
// request, or null when the key cannot be loaded) and GetSize (1 by default), and sets the
// budget. Registers on first use ("Game.Generic.ResCache`2", a component class). Main thread.
#pragma once

#include "game/framework/cache/CacheEntry.h"
#include "game/framework/cache/ResCacheClasses.h"
#include "game/framework/cache/ResCacheCore.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"

#include <type_traits>

template <class K, class V>
class ResCache : public ResCacheCore
{
    static_assert(std::is_base_of_v<NuvraEngine::Object, V>, "a ResCache holds engine objects");

public:
    bool Retain(const K& key, int32_t priority, CacheEntry*& entry, CacheEntryCallback* owner)
    {
        return RetainBoxed(Runtime::Box<K>(key), priority, entry, owner);
    }
    CacheLoadRoutine* Load(const K& key, int32_t priority, CacheHolder* holder, CacheEntryCallback* owner,
                           System::Object* argument)
    {
        return LoadBoxed(Runtime::Box<K>(key), priority, holder, owner, argument);
    }
    bool Release(const K& key, CacheEntryCallback* owner) { return ReleaseBoxed(Runtime::Box<K>(key), owner); }
    bool Touch(const K& key) { return TouchBoxed(Runtime::Box<K>(key)); }
    CacheEntry* Find(const K& key) const { return ResCacheCore::Find(Runtime::Box<K>(key)); }

    static K KeyOf(const CacheEntry* entry) { return Runtime::Unbox<K>(entry->key); }
    static V* ValueOf(const CacheEntry* entry) { return static_cast<V*>(entry->value); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<ResCache>& builder)
    {
        builder.InstanceOf(GetResCacheDefinition(), {Runtime::ClassOf<K>(), Runtime::ClassOf<V>()});
    }

protected:
    virtual System::Object* StartLoad(const K& key, CacheLoadRequest* request, System::Object* argument) { return nullptr; }
    virtual int32_t GetSize(const K& key, V* value) { return 1; }

private:
    System::Object* StartLoadBoxed(System::Object* key, CacheLoadRequest* request, System::Object* argument) final
    {
        return StartLoad(Runtime::Unbox<K>(key), request, argument);
    }
    int32_t GetSizeBoxed(System::Object* key, NuvraEngine::Object* value) final
    {
        return GetSize(Runtime::Unbox<K>(key), static_cast<V*>(value));
    }
};
