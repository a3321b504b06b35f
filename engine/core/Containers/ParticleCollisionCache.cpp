/*
 * Turns a position and a movement direction into a 64-bit key and files a query result under it in
 * a dense hash map. Storing and looking up both compute the key first and give up if the map
 * reserves it, so both need the same cell size to meet reliably. The map sits in a private struct
 * whose constructor sets the reserved keys before the table is used.
 */
#include "engine/core/Containers/ParticleCollisionCache.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Utilities/HashMurmur.h"

#include <sparsehash/dense_hash_map>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

namespace
{
constexpr uint64_t kKeySeed = 0xDEADBEEF186726FEull;

struct CacheEntry
{
    uint64_t result[2];
    int32_t a;
    int32_t b;
};

struct KeyHash
{
    // The direction code alters only the low three bits of a key, so the six directions of one
    // cell hash alike here and the comparison of full keys tells them apart.
    size_t operator()(uint64_t key) const { return static_cast<size_t>(key >> 32); }
};

// Buckets under the "STL" label, 16-byte aligned.
template <class T>
struct STLLabelAllocator
{
    typedef T value_type;
    typedef T* pointer;
    typedef const T* const_pointer;
    typedef T& reference;
    typedef const T& const_reference;
    typedef size_t size_type;
    typedef ptrdiff_t difference_type;
    template <class U>
    struct rebind
    {
        typedef STLLabelAllocator<U> other;
    };

    STLLabelAllocator() = default;
    template <class U>
    STLLabelAllocator(const STLLabelAllocator<U>&)
    {
    }

    T* allocate(size_t n)
    {
        // Keeps n * sizeof(T) from wrapping round to a small block.
        if (n > max_size())
            throw std::bad_alloc();
        void* block = AllocateMemory(n * sizeof(T), 16, kMemSTL);
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* p, size_t) { FreeMemory(p, kMemSTL); }
    size_t max_size() const { return SIZE_MAX / sizeof(T); }

    template <class U>
    bool operator==(const STLLabelAllocator<U>&) const
    {
        return true;
    }
    template <class U>
    bool operator!=(const STLLabelAllocator<U>&) const
    {
        return false;
    }
};

using CacheMap = google::dense_hash_map<uint64_t, CacheEntry, KeyHash, std::equal_to<uint64_t>,
                                        STLLabelAllocator<std::pair<const uint64_t, CacheEntry>>>;
static_assert(sizeof(CacheMap::value_type) == 32, "a bucket is the key, 16 result bytes and two integers");

uint64_t HashCell(int32_t x, int32_t y, int32_t z)
{
    const int32_t cell[3] = {x, y, z};
    return MurmurHash64A(cell, sizeof(cell), kKeySeed);
}

// Code 0, a movement mainly along +x, leaves the hash of cell (0, 0, 0) unchanged and so gives
// exactly the deleted key; the other five directions in that cell differ from it.
bool IsReservedKey(uint64_t key)
{
    return key == ParticleCollisionCache::GetEmptyKey() || key == ParticleCollisionCache::GetDeletedKey();
}
} // namespace

struct ParticleCollisionCache::Map
{
    // Size 0 asks for the default 32 buckets (the argument counts elements, not buckets).
    Map() : table(0)
    {
        table.set_empty_key(GetEmptyKey());
        table.set_deleted_key(GetDeletedKey());
    }
    CacheMap table;
};

ParticleCollisionCache::ParticleCollisionCache()
    : m_Map(new (AllocateMemory(sizeof(Map), alignof(Map), kMemSTL)) Map())
{
}

ParticleCollisionCache::~ParticleCollisionCache()
{
    // The struct was built by placement new, so its destructor has to be called by hand, releasing
    // the buckets before the struct's own block goes.
    m_Map->~Map();
    FreeMemory(m_Map, kMemSTL);
}

uint64_t ParticleCollisionCache::GetEmptyKey()
{
    return HashCell(2147483647, 2147483647, 2147483647);
}

uint64_t ParticleCollisionCache::GetDeletedKey()
{
    return HashCell(0, 0, 0);
}

int32_t ParticleCollisionCache::QuantiseCoordinate(float value, float size)
{
    // Rounds down rather than towards zero: a quotient of -0.5 gives cell -1, so the cells on
    // either side of zero stay apart.
    const float cell = std::floor(value / size);
    // NaN would fail both range tests below and reach the cast, which is undefined for it.
    if (std::isnan(cell))
        return 0;
    // INT32_MAX has no exact float, so the bound is 2^31 itself; -2^31 does fit and may go through
    // to the cast.
    if (cell >= 2147483648.0f)
        return INT32_MAX;
    if (cell < -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(cell);
}

// (-3, 1, 2) gives 1, and (1, -2, 2) gives 3 because y wins the tie with z. A zero vector gives 1:
// x wins the ties and is not positive.
int ParticleCollisionCache::DirectionCode(const Vector3f& d)
{
    const float ax = std::fabs(d.x);
    const float ay = std::fabs(d.y);
    const float az = std::fabs(d.z);
    if (ay <= ax && az <= ax)
        return d.x > 0.0f ? 0 : 1;
    if (ay >= az)
        return d.y > 0.0f ? 2 : 3;
    return d.z > 0.0f ? 4 : 5;
}

uint64_t ParticleCollisionCache::ComputeKey(const Vector3f& position, const Vector3f& direction, float cellSize)
{
    // With a cell size of 2, position (3, 9, -1) falls in cell (1, 1, -1), y being divided by 8.
    const int32_t qx = QuantiseCoordinate(position.x, cellSize);
    const int32_t qy = QuantiseCoordinate(position.y, 4.0f * cellSize);
    const int32_t qz = QuantiseCoordinate(position.z, cellSize);
    return HashCell(qx, qy, qz) ^ static_cast<uint64_t>(DirectionCode(direction));
}

bool ParticleCollisionCache::Store(const Vector3f& position, const Vector3f& direction, const void* result,
                                   int32_t a, int32_t b, float cellSize)
{
    const uint64_t key = ComputeKey(position, direction, cellSize);
    if (IsReservedKey(key))
        return false;
    CacheMap& table = m_Map->table;
    table.resize(table.size() + 1);
    // The reference holds only until the table next rehashes, so the entry is filled at once.
    CacheEntry& entry = table[key];
    memcpy(entry.result, result, kResultBytes);
    entry.a = a;
    entry.b = b;
    return true;
}

bool ParticleCollisionCache::Lookup(const Vector3f& position, const Vector3f& direction, void* resultOut,
                                    int32_t& aOut, int32_t& bOut, float cellSize) const
{
    const uint64_t key = ComputeKey(position, direction, cellSize);
    if (IsReservedKey(key))
        return false;
    const CacheMap& table = m_Map->table;
    const CacheMap::const_iterator found = table.find(key);
    if (found == table.end())
        return false;
    memcpy(resultOut, found->second.result, kResultBytes);
    aOut = found->second.a;
    bOut = found->second.b;
    return true;
}

void ParticleCollisionCache::Clear()
{
    // The map's own clear() would drop to 4 buckets; a fresh table keeps the 32-bucket floor.
    Map fresh;
    // The old buckets leave with `fresh` and are freed at the end of the scope; the new table
    // already has its reserved keys set.
    m_Map->table.swap(fresh.table);
}

size_t ParticleCollisionCache::GetSize() const
{
    return m_Map->table.size();
}

size_t ParticleCollisionCache::GetBucketCount() const
{
    return m_Map->table.bucket_count();
}
