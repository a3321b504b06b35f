/*
 * Lookup, insertion and rehashing share one probe routine, which tells free, erased and matching
 * buckets apart. Erasing only marks a bucket; all resizing and clearing of marks happens in
 * `Insert`. A rehash fills a second table and swaps it in, so a bucket pointer from `Find` must
 * not be kept across an insertion.
 */
#include "engine/gfx/device/TextureIdMap.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"

#include <new>
#include <utility>

namespace
{
TextureIdMap* g_TextureIdMap = nullptr;

size_t BucketCountFor(size_t requested)
{
    // Doubling from the minimum keeps the count a power of two: 0 to 32 give 32, and 33 gives 64.
    size_t count = TextureIdMap::kMinBuckets;
    while (count < requested)
        count *= 2;
    return count;
}

TextureIdMap::Bucket* NewBuckets(size_t count)
{
    auto* buckets = static_cast<TextureIdMap::Bucket*>(
        AllocateMemory(count * sizeof(TextureIdMap::Bucket), alignof(TextureIdMap::Bucket), kMemGfxDevice));
    // The memory arrives raw; a probe ends only at a matching or empty key, so every bucket needs
    // its key set first.
    for (size_t i = 0; i < count; ++i)
        buckets[i] = TextureIdMap::Bucket{TextureIdMap::kEmptyKey, nullptr};
    return buckets;
}

size_t HashTextureID(int32_t id)
{
    // Unsigned arithmetic makes the shifts fill with zeros and the multiplication wrap. The high
    // bits are folded down because the probe's mask keeps only the low ones.
    uint32_t h = static_cast<uint32_t>(id);
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    return h;
}
} // namespace

TextureIdMap::TextureIdMap(size_t requestedSize)
    : m_Buckets(NewBuckets(BucketCountFor(requestedSize))), m_BucketCount(BucketCountFor(requestedSize))
{
}

TextureIdMap::~TextureIdMap()
{
    FreeMemory(m_Buckets, kMemGfxDevice);
}

// Triangular probing visits every bucket of a power-of-two table; the table always keeps an
// empty bucket, so the loop ends.
size_t TextureIdMap::ProbeFor(int32_t id, bool forInsert) const
{
    const size_t mask = m_BucketCount - 1;
    size_t index = HashTextureID(id) & mask;
    // The bucket count, one past the last index, means "none" here and in the result of a failed
    // lookup.
    size_t firstDeleted = m_BucketCount;
    for (size_t step = 1;; ++step)
    {
        const int32_t key = m_Buckets[index].key;
        if (key == id)
            return index;
        // An empty bucket proves the id absent. An insertion then takes the first erased bucket it
        // passed, if there was one, which keeps later probes short.
        if (key == kEmptyKey)
            return forInsert && firstDeleted != m_BucketCount ? firstDeleted : (forInsert ? index : m_BucketCount);
        if (key == kDeletedKey && firstDeleted == m_BucketCount)
            firstDeleted = index;
        // The step grows by one each time, so the offsets from the home bucket run 0, 1, 3, 6, 10.
        index = (index + step) & mask;
    }
}

TextureIdMap::Bucket* TextureIdMap::Find(int32_t id) const
{
    // These keys would match the marks of free or erased buckets and return one as if it were an
    // entry.
    if (id == kEmptyKey || id == kDeletedKey)
        return End();
    const size_t index = ProbeFor(id, false);
    return index == m_BucketCount ? End() : m_Buckets + index;
}

bool TextureIdMap::Insert(int32_t id, void* value)
{
    NUVRA_FAIL_COND_V(id == kEmptyKey || id == kDeletedKey, false, "TextureIdMap: reserved texture id");
    if (Find(id) != End())
        return true;
    // Grow (or clean out erased buckets) before the table would pass half full; shrink a table
    // that fell below a fifth.
    if ((m_Count + m_Deleted + 1) * 2 > m_BucketCount)
        Rehash(BucketCountFor((m_Count + 1) * 2 > m_BucketCount ? m_BucketCount * 2 : m_BucketCount));
    else if (m_BucketCount > kMinBuckets && (m_Count + 1) * 5 < m_BucketCount)
        Rehash(BucketCountFor(m_BucketCount / 2));
    // Probed only after any resize, since a rehash changes both array and mask. With 32 buckets,
    // 16 live entries give 34 > 32 and the table grows to 64; 15 live and 1 erased also give 34,
    // but the live part gives 32, so it is rebuilt at 32 without the marks.
    const size_t index = ProbeFor(id, true);
    if (m_Buckets[index].key == kDeletedKey)
        --m_Deleted;
    m_Buckets[index] = Bucket{id, value};
    ++m_Count;
    return true;
}

bool TextureIdMap::Erase(int32_t id)
{
    Bucket* bucket = Find(id);
    if (bucket == End())
        return false;
    // Marked as erased, not empty: an empty bucket would end the probe early for ids stored
    // further along the same path.
    bucket->key = kDeletedKey;
    bucket->value = nullptr;
    --m_Count;
    ++m_Deleted;
    return true;
}

void TextureIdMap::Rehash(size_t bucketCount)
{
    TextureIdMap resized(bucketCount);
    for (size_t i = 0; i < m_BucketCount; ++i)
    {
        const Bucket& bucket = m_Buckets[i];
        if (bucket.key == kEmptyKey || bucket.key == kDeletedKey)
            continue;
        resized.m_Buckets[resized.ProbeFor(bucket.key, true)] = bucket;
        ++resized.m_Count;
    }
    // The temporary leaves with the old array and frees it in its destructor. Its erased count was
    // zero, so the marks are gone.
    Swap(resized);
}

void TextureIdMap::Swap(TextureIdMap& other)
{
    std::swap(m_Buckets, other.m_Buckets);
    std::swap(m_BucketCount, other.m_BucketCount);
    std::swap(m_Count, other.m_Count);
    std::swap(m_Deleted, other.m_Deleted);
}

void TextureIdMap::Init()
{
    if (g_TextureIdMap != nullptr)
        return;
    void* memory = AllocateMemory(sizeof(TextureIdMap), alignof(TextureIdMap), kMemGfxDevice);
    g_TextureIdMap = new (memory) TextureIdMap();
}

TextureIdMap& TextureIdMap::Get()
{
    Init();
    return *g_TextureIdMap;
}
