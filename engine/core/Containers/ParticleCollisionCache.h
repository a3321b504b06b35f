// Cache of the particle world-collision module's scene-query results. An entry is found by a key
// made of a quantised position cell (cells `cellSize` wide and deep, four times as tall) and the
// dominant axis and sign of the movement, so particles crossing the same small region in the same
// general direction reuse one query. An entry holds 16 result bytes, copied as they are, and two
// integers chosen by the module.
//
// The table is an open-addressing hash map: at least 32 buckets, a power of two, growing past
// half full; its buckets (32 bytes each) come from the "STL" label. Two key values are reserved
// by the map (`GetEmptyKey`, `GetDeletedKey`): a position whose key equals one of them is not
// cached (`Store` answers false and `Lookup` misses). Cell coordinates saturate to the int32
// range and NaN maps to cell 0, so any position, direction or cell size gives a key.
//
// The owner (the particle module) creates, clears and destroys the cache; it is not
// synchronised: one thread at a time.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <cstddef>
#include <cstdint>

class ParticleCollisionCache : public NonCopyable
{
public:
    static constexpr size_t kResultBytes = 16;

    ParticleCollisionCache();
    ~ParticleCollisionCache();

    // Makes room for one more entry, then inserts or overwrites the entry of the key. False
    // (nothing stored) when the key is reserved.
    bool Store(const Vector3f& position, const Vector3f& direction, const void* result, int32_t a, int32_t b,
               float cellSize);
    // Copies the entry of the key out; false (outputs untouched) when there is none.
    bool Lookup(const Vector3f& position, const Vector3f& direction, void* resultOut, int32_t& aOut,
                int32_t& bOut, float cellSize) const;

    // Drops every entry and returns to 32 buckets.
    void Clear();
    size_t GetSize() const;
    size_t GetBucketCount() const;

    // The key of a position and a direction: MurmurHash64A of the cell (qx, qy, qz as int32 in
    // native byte order, seed 0xDEADBEEF186726FE), XOR the direction code.
    static uint64_t ComputeKey(const Vector3f& position, const Vector3f& direction, float cellSize);
    // 0/1: x dominant, positive/not; 2/3: y; 4/5: z. Ties prefer x, then y.
    static int DirectionCode(const Vector3f& direction);
    // floor(value / size) saturated to the int32 range; NaN gives 0.
    static int32_t QuantiseCoordinate(float value, float size);
    static uint64_t GetEmptyKey();
    static uint64_t GetDeletedKey();

private:
    struct Map;
    Map* m_Map;
};
