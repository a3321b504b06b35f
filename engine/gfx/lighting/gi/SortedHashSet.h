// `SortedHashSet`: a set of 16-byte keys kept as a flat array, sorted (and rid of duplicates)
// lazily before it is read, with a cached content hash: SpookyHash128 chained over the keys in
// sorted order from the seeds (0, 0); an empty set hashes to zero. Sets with the same keys hash
// equally whatever the order they were added in. Main thread.
#pragma once

#include "engine/core/Utilities/Hash128.h"

#include <cstddef>
#include <vector>

// The chained hash of 16-byte keys from the seeds (0, 0); zero for none.
Hash128 HashKeys(const Hash128* keys, size_t count);

class SortedHashSet
{
public:
    void Add(const Hash128& key);
    // By bisection; the last key takes its place. False when absent.
    bool Remove(const Hash128& key);
    bool Contains(const Hash128& key) const;
    void Clear();
    // Empties the set and frees its array.
    void Release();

    const std::vector<Hash128>& Keys() const;
    size_t Size() const { return Keys().size(); }
    bool Empty() const { return m_Keys.empty(); }
    const Hash128& GetHash() const;

private:
    void Sort() const;

    mutable std::vector<Hash128> m_Keys;
    mutable bool m_NeedsSort = false;
    mutable Hash128 m_Hash;
    mutable bool m_HashDirty = false;
};

// The keys only in `requested` and those only in `current`; their total count. Nothing when
// the two hashes are equal.
size_t DiffHashSets(const SortedHashSet& current, const SortedHashSet& requested, std::vector<Hash128>& onlyRequested,
                    std::vector<Hash128>& onlyCurrent);
