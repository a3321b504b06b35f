/*
 * Stores keys in a plain vector and puts off sorting and hashing until a reader needs them.
 * Changes only append or swap keys and set the two dirty flags; `Sort` and `GetHash` clear them.
 * Const readers may therefore reorder the array. `DiffHashSets` relies on the sorted order to
 * compare two sets in one pass.
 */
#include "engine/gfx/lighting/gi/SortedHashSet.h"

#include "engine/core/Utilities/HashSpooky.h"

#include <algorithm>
#include <cstring>

Hash128 HashKeys(const Hash128* keys, size_t count)
{
    uint64_t a = 0, b = 0;
    // `a` and `b` carry each result into the next call as its seeds, so the order of the keys
    // matters.
    for (size_t i = 0; i < count; ++i)
        ComputeHash128(keys[i].bytes, 16, &a, &b);
    Hash128 out;
    std::memcpy(out.bytes, &a, 8);
    std::memcpy(out.bytes + 8, &b, 8);
    return out;
}

void SortedHashSet::Sort() const
{
    if (!m_NeedsSort)
        return;
    std::sort(m_Keys.begin(), m_Keys.end());
    m_Keys.erase(std::unique(m_Keys.begin(), m_Keys.end()), m_Keys.end());
    m_NeedsSort = false;
}

void SortedHashSet::Add(const Hash128& key)
{
    m_Keys.push_back(key);
    m_NeedsSort = m_HashDirty = true;
}

bool SortedHashSet::Remove(const Hash128& key)
{
    // The bisection needs sorted keys, and sorting also drops duplicates, so removing one entry
    // removes the key entirely.
    Sort();
    auto it = std::lower_bound(m_Keys.begin(), m_Keys.end(), key);
    if (it == m_Keys.end() || *it != key)
        return false;
    *it = m_Keys.back();
    m_Keys.pop_back();
    m_NeedsSort = m_HashDirty = true;
    return true;
}

bool SortedHashSet::Contains(const Hash128& key) const
{
    Sort();
    return std::binary_search(m_Keys.begin(), m_Keys.end(), key);
}

void SortedHashSet::Clear()
{
    m_Keys.clear();
    m_NeedsSort = false;
    m_HashDirty = true;
}

void SortedHashSet::Release()
{
    // Swapping with a temporary gives the memory back, whereas `Clear` only empties the vector.
    std::vector<Hash128>().swap(m_Keys);
    m_NeedsSort = false;
    m_HashDirty = true;
}

const std::vector<Hash128>& SortedHashSet::Keys() const
{
    Sort();
    return m_Keys;
}

const Hash128& SortedHashSet::GetHash() const
{
    if (m_HashDirty)
    {
        // Sorting first makes the hash independent of insertion order and repeated adds.
        Sort();
        m_Hash = HashKeys(m_Keys.data(), m_Keys.size());
        m_HashDirty = false;
    }
    return m_Hash;
}

size_t DiffHashSets(const SortedHashSet& current, const SortedHashSet& requested, std::vector<Hash128>& onlyRequested,
                    std::vector<Hash128>& onlyCurrent)
{
    onlyRequested.clear();
    onlyCurrent.clear();
    if (current.GetHash() == requested.GetHash())
        return 0;
    const std::vector<Hash128>& c = current.Keys();
    const std::vector<Hash128>& r = requested.Keys();
    size_t i = 0, j = 0;
    while (i < c.size() || j < r.size())
    {
        // For current {1, 3} and requested {2, 3}: 1 goes to `onlyCurrent`, 2 to `onlyRequested`,
        // 3 matches and advances both, and the result is 2. The end checks come before each
        // comparison, so neither array is read past its end.
        if (i < c.size() && j < r.size() && c[i] == r[j])
        {
            ++i;
            ++j;
        }
        else if (i == c.size() || (j < r.size() && r[j] < c[i]))
            onlyRequested.push_back(r[j++]);
        else
            onlyCurrent.push_back(c[i++]);
    }
    return onlyRequested.size() + onlyCurrent.size();
}
