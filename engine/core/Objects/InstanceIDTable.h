// The instance-ID table: one open-addressing hash map (sparsehash's dense_hash_map) from instance
// ID to live object. Empty-slot key -1, deleted-slot key -2; Robert Jenkins' 32-bit integer hash
// masked by the bucket count; quadratic probing; it grows when the element count reaches half the
// buckets and shrinks (never below 32 buckets) at the next insertion once live elements fall under
// a fifth. The global table is created for 131072 buckets so ordinary scenes never rehash.
// Iteration order is bucket order, not creation order. Storage is under label 43 "BaseObject".
//
// Not synchronised: the owner (`Nuvra::Object`'s table functions) serialises access under the
// object table lock. The keys -1 and -2 cannot be stored; 0 is never stored by the object model.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Strings/EngineString.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include <sparsehash/dense_hash_map>

namespace Nuvra
{
class Object;
}

// Robert Jenkins' 32-bit integer mix (six shift, add and xor steps).
inline uint32_t HashInstanceID(uint32_t a)
{
    a = (a + 0x7ed55d16u) + (a << 12);
    a = (a ^ 0xc761c23cu) ^ (a >> 19);
    a = (a + 0x165667b1u) + (a << 5);
    a = (a + 0xd3a2646cu) ^ (a << 9);
    a = (a + 0xfd7046c5u) + (a << 3);
    a = (a ^ 0xb55a4f09u) ^ (a >> 16);
    return a;
}

// The allocator interface sparsehash expects (the pre-C++11 member types), over the memory
// manager under label 43 "BaseObject".
template <class T>
struct InstanceIDTableAllocator
{
    using value_type = T;
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    template <class U>
    struct rebind
    {
        using other = InstanceIDTableAllocator<U>;
    };

    InstanceIDTableAllocator() noexcept = default;
    template <class U>
    InstanceIDTableAllocator(const InstanceIDTableAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t n) { return static_cast<T*>(EngineContainerAllocate(n * sizeof(T), kMemBaseObject)); }
    void deallocate(T* p, size_t) noexcept { EngineContainerFree(p, kMemBaseObject); }
    size_t max_size() const noexcept { return size_t(PTRDIFF_MAX) / sizeof(T); }

    template <class U>
    bool operator==(const InstanceIDTableAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const InstanceIDTableAllocator<U>&) const noexcept
    {
        return false;
    }
};

struct InstanceIDHash
{
    size_t operator()(int32_t instanceID) const { return HashInstanceID(uint32_t(instanceID)); }
};

class InstanceIDTable
{
public:
    static constexpr int32_t kEmptyKey = -1;
    static constexpr int32_t kDeletedKey = -2;
    // The element count asked of the map so that it starts with 131072 buckets.
    static constexpr size_t kDefaultExpectedElements = 65535;

    using Map = google::dense_hash_map<int32_t, Nuvra::Object*, InstanceIDHash, std::equal_to<int32_t>,
                                       InstanceIDTableAllocator<std::pair<const int32_t, Nuvra::Object*>>>;
    using const_iterator = Map::const_iterator;

    explicit InstanceIDTable(size_t expectedElements = kDefaultExpectedElements);

    // Null when absent. The map's own probe sequence walked over its bucket array directly: the
    // same buckets in the same order as the map's find, without its per-bucket empty and deleted
    // tests (the two marker keys can never equal a key that is looked for, as they are answered
    // up front). Empty buckets hold the empty key, erased ones the deleted key (both with a null
    // object).
    Nuvra::Object* Find(int32_t instanceID) const
    {
        if (instanceID == kEmptyKey || instanceID == kDeletedKey || m_Map.empty())
            return nullptr;
        const size_t mask = m_Map.bucket_count() - 1;
        const Map::value_type* buckets = m_Map.end().pos - m_Map.bucket_count();
        size_t bucket = HashInstanceID(uint32_t(instanceID)) & mask;
        for (size_t probe = 1;; ++probe)
        {
            const int32_t key = buckets[bucket].first;
            if (key == instanceID)
                return buckets[bucket].second;
            if (key == kEmptyKey)
                return nullptr;
            bucket = (bucket + probe) & mask;
        }
    }
    // False (and the first object kept) when the ID is already present.
    bool Insert(int32_t instanceID, Nuvra::Object* object)
    {
        return m_Map.insert(std::make_pair(instanceID, object)).second;
    }
    // False when absent.
    bool Erase(int32_t instanceID) { return m_Map.erase(instanceID) != 0; }

    size_t size() const { return m_Map.size(); }
    bool empty() const { return m_Map.empty(); }
    size_t bucket_count() const { return m_Map.bucket_count(); }
    const_iterator begin() const { return m_Map.begin(); }
    const_iterator end() const { return m_Map.end(); }

private:
    Map m_Map;
};
