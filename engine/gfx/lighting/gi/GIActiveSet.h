// `GIActiveSet`: what is in the kit, as {key, value} entries ordered by key (lazy sort, later
// duplicates of a key dropped, binary search, removal by moving the last entry in), with the same
// cached hash over the keys as `SortedHashSet`, so that an active set and a wanted set with the
// same keys hash equally. The systems and probe sets keep {data key, kit GUID}; the lights
// {light hash, instance ID}. Main thread.
#pragma once

#include "engine/gfx/lighting/gi/SortedHashSet.h"
#include "platform/kits/gi/GeoBase.h"

#include <cstdint>
#include <vector>

template <class Value>
class GIKeyedSet
{
public:
    struct Entry
    {
        Hash128 key;
        Value value;
    };

    void Add(const Hash128& key, const Value& value);
    bool Remove(const Hash128& key);
    const Entry* Find(const Hash128& key) const;
    void Clear();
    const std::vector<Entry>& Entries() const;
    size_t Size() const { return Entries().size(); }
    const Hash128& GetHash() const;

private:
    void Sort() const;

    mutable std::vector<Entry> m_Entries;
    mutable bool m_NeedsSort = false;
    mutable Hash128 m_Hash;
    mutable bool m_HashStale = false;
};

using GIActiveSet = GIKeyedSet<Geo::GeoGuid>;
using GILightSet = GIKeyedSet<int32_t>;

struct GISetDifference
{
    std::vector<Hash128> added;
    std::vector<GIActiveSet::Entry> removed;
    size_t Count() const { return added.size() + removed.size(); }
};

// Keys wanted but not active, and active entries not wanted; their count (0 at once when the two
// hashes are equal).
size_t ComputeSetDifference(const GIActiveSet& active, const SortedHashSet& wanted, GISetDifference& out);
// The same between two light sets, whole entries on both sides.
size_t ComputeSetDifference(const GILightSet& current, const GILightSet& next, std::vector<GILightSet::Entry>& added,
                            std::vector<GILightSet::Entry>& removed);

extern template class GIKeyedSet<Geo::GeoGuid>;
extern template class GIKeyedSet<int32_t>;
