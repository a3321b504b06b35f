// `TextureIdMap`: the process-wide map from engine texture ids to native textures (an OpenGL ES
// texture record or a platform texture), an open-addressing hash table of {key, value} buckets.
// Empty buckets hold key -1, erased ones key -2, so neither is a usable id. The table has a
// power-of-two bucket count of at least 32 and stays at most half full (erased buckets count
// as full until the next resize), so every probe ends at an empty bucket. Values are owned by
// whoever inserted them.
//
// The global map is created by `Init` (graphics device creation) and lives for the rest of the
// process. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

class TextureIdMap
{
public:
    static constexpr int32_t kEmptyKey = -1;
    static constexpr int32_t kDeletedKey = -2;
    static constexpr size_t kMinBuckets = 32;

    struct Bucket
    {
        int32_t key;
        void* value;
    };

    // Room for at least `requestedSize` buckets (a power of two, at least 32).
    explicit TextureIdMap(size_t requestedSize = 0);
    ~TextureIdMap();
    TextureIdMap(const TextureIdMap&) = delete;
    TextureIdMap& operator=(const TextureIdMap&) = delete;

    // The id's bucket, or `End()` when the id is absent.
    Bucket* Find(int32_t id) const;
    Bucket* End() const { return m_Buckets + m_BucketCount; }
    // Inserts the pair; an existing key keeps its entry. False (reported) for the two reserved
    // keys.
    bool Insert(int32_t id, void* value);
    // Removes the id's entry when present; true when it was there.
    bool Erase(int32_t id);
    void Swap(TextureIdMap& other);

    size_t Size() const { return m_Count; }
    size_t BucketCount() const { return m_BucketCount; }
    const Bucket* Buckets() const { return m_Buckets; }

    // Creates the global map when it does not exist yet.
    static void Init();
    // The global map (created on first use when `Init` has not run).
    static TextureIdMap& Get();

private:
    void Rehash(size_t bucketCount);
    size_t ProbeFor(int32_t id, bool forInsert) const;

    Bucket* m_Buckets = nullptr;
    size_t m_BucketCount = 0;
    size_t m_Count = 0;
    size_t m_Deleted = 0;
};
