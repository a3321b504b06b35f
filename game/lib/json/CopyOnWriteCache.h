// CopyOnWriteCache<K, V>: a process-wide memo table with lock-free reads. The first request for
// a key runs the creator outside the lock; the result (null included) is stored in a copy of the
// published dictionary, which then replaces it, unless another thread stored the key meanwhile,
// in which case that value wins. Published dictionaries are never changed. A creator that throws
// leaves the cache unchanged. Any attached thread.
#pragma once

#include "game/lib/json/JsonLibrary.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Object.h"

#include <atomic>
#include <mutex>

namespace Json
{
template <class K, class V>
class CopyOnWriteCache final : public System::Object
{
public:
    using Map = System::Collections::Generic::Dictionary<K, V>;
    using Creator = V (*)(const K& key);
    // A creator bound to an owner object (a provider's own build operation).
    using BoundCreator = V (*)(System::Object* owner, const K& key);

    explicit CopyOnWriteCache(Creator creator) : m_Creator(creator)
    {
        if (creator == nullptr)
            Runtime::ThrowArgumentNull("creator");
    }
    CopyOnWriteCache(BoundCreator creator, System::Object* owner) : m_BoundCreator(creator), m_Owner(owner)
    {
        if (creator == nullptr)
            Runtime::ThrowArgumentNull("creator");
    }

    V Fetch(const K& key)
    {
        Map* current = m_Current.load(std::memory_order_acquire);
        V value{};
        if (current != nullptr && current->TryGetValue(key, value))
            return value;
        return StoreNew(key);
    }

    V StoreNew(const K& key)
    {
        V created = m_Creator != nullptr ? m_Creator(key) : m_BoundCreator(m_Owner, key);
        std::lock_guard<std::mutex> lock(m_Lock);
        Map* current = m_Current.load(std::memory_order_relaxed);
        Map* next;
        if (current == nullptr)
            next = Runtime::New<Map>();
        else
        {
            V existing{};
            if (current->TryGetValue(key, existing))
                return existing;
            next = Runtime::New<Map>(current->GetCount() + 1);
            for (auto entry : *current)
                next->Add(entry.key, entry.value);
        }
        next->Add(key, created);
        m_Current.store(next, std::memory_order_release);
        return created;
    }

    // Tests: forgets every stored key.
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Current.store(nullptr, std::memory_order_release);
    }

    static void RegisterGenericInstance(Runtime::ClassBuilder<CopyOnWriteCache>& builder)
    {
        builder.InstanceOf(GetJsonGenericDefinition(JsonGenericDefinition::CopyOnWriteCache),
                           {Runtime::ClassOf<K>(), Runtime::ClassOf<V>()});
    }

private:
    std::mutex m_Lock;
    std::atomic<Map*> m_Current{nullptr};
    Creator m_Creator = nullptr;
    BoundCreator m_BoundCreator = nullptr;
    System::Object* m_Owner = nullptr;
};
} // namespace Json
