/*
 * Keeps keyed entries in a vector that is sorted only when its order is needed, and compares two
 * key sets to find what has to be added and removed. Add and Remove change the vector and mark
 * order and hash as stale; Remove, Find, Entries and GetHash sort before they rely on the order,
 * so readers see ascending, unique keys. The comparison tries the cached key hashes first and
 * walks both sequences once when they differ.
 */
#include "engine/gfx/lighting/gi/GIActiveSet.h"

#include <algorithm>

template <class Value>
void GIKeyedSet<Value>::Sort() const
{
    if (!m_NeedsSort)
        return;
    // Stability keeps equal keys in the order they were added, so unique keeps the first: after
    // adding key 5 with value 1 and then with value 2, value 1 remains.
    std::stable_sort(m_Entries.begin(), m_Entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    m_Entries.erase(std::unique(m_Entries.begin(), m_Entries.end(), [](const Entry& a, const Entry& b) { return a.key == b.key; }),
                    m_Entries.end());
    m_NeedsSort = false;
}

template <class Value>
void GIKeyedSet<Value>::Add(const Hash128& key, const Value& value)
{
    m_Entries.push_back(Entry{key, value});
    m_NeedsSort = m_HashStale = true;
}

template <class Value>
bool GIKeyedSet<Value>::Remove(const Hash128& key)
{
    Sort();
    auto it = std::lower_bound(m_Entries.begin(), m_Entries.end(), key, [](const Entry& e, const Hash128& k) { return e.key < k; });
    // lower_bound stops at the first key not below the wanted one, which may be a larger key or
    // the end.
    if (it == m_Entries.end() || it->key != key)
        return false;
    *it = m_Entries.back();
    m_Entries.pop_back();
    // The entry moved into the gap is out of order now, so the next read sorts again.
    m_NeedsSort = m_HashStale = true;
    return true;
}

// The result points into the vector, so it must be used before the next Add, Remove or Clear.
template <class Value>
const typename GIKeyedSet<Value>::Entry* GIKeyedSet<Value>::Find(const Hash128& key) const
{
    Sort();
    auto it = std::lower_bound(m_Entries.begin(), m_Entries.end(), key, [](const Entry& e, const Hash128& k) { return e.key < k; });
    return it != m_Entries.end() && it->key == key ? &*it : nullptr;
}

template <class Value>
void GIKeyedSet<Value>::Clear()
{
    m_Entries.clear();
    m_NeedsSort = false;
    m_HashStale = true;
}

template <class Value>
const std::vector<typename GIKeyedSet<Value>::Entry>& GIKeyedSet<Value>::Entries() const
{
    Sort();
    return m_Entries;
}

template <class Value>
const Hash128& GIKeyedSet<Value>::GetHash() const
{
    if (m_HashStale)
    {
        Sort();
        std::vector<Hash128> keys;
        keys.reserve(m_Entries.size());
        // Values stay out of the hash, so two sets with the same keys and different values count
        // as equal.
        for (const Entry& e : m_Entries)
            keys.push_back(e.key);
        m_Hash = HashKeys(keys.data(), keys.size());
        m_HashStale = false;
    }
    return m_Hash;
}

// The member bodies live here and the header declares these instantiations extern, so another
// Value type needs its own line in both places.
template class GIKeyedSet<Geo::GeoGuid>;
template class GIKeyedSet<int32_t>;

namespace
{
// The merge walk of two sorted key sequences.
template <class A, class B, class KeyA, class KeyB, class OnlyA, class OnlyB>
void WalkSorted(const std::vector<A>& a, const std::vector<B>& b, KeyA keyA, KeyB keyB, OnlyA onlyA, OnlyB onlyB)
{
    // Both inputs must be ascending without duplicates. Keys 1, 3 against 2, 3 report 1 through
    // onlyA and 2 through onlyB, and pass over 3.
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size())
    {
        if (i < a.size() && j < b.size() && keyA(a[i]) == keyB(b[j]))
        {
            ++i;
            ++j;
        }
        else if (i == a.size() || (j < b.size() && keyB(b[j]) < keyA(a[i])))
            onlyB(b[j++]);
        else
            onlyA(a[i++]);
    }
}
} // namespace

size_t ComputeSetDifference(const GIActiveSet& active, const SortedHashSet& wanted, GISetDifference& out)
{
    out.added.clear();
    out.removed.clear();
    if (active.GetHash() == wanted.GetHash())
        return 0;
    // A removed entry is copied whole, so its value is still at hand once the key has left the
    // active set.
    WalkSorted(
        active.Entries(), wanted.Keys(), [](const GIActiveSet::Entry& e) { return e.key; }, [](const Hash128& k) { return k; },
        [&](const GIActiveSet::Entry& e) { out.removed.push_back(e); }, [&](const Hash128& k) { out.added.push_back(k); });
    return out.Count();
}

size_t ComputeSetDifference(const GILightSet& current, const GILightSet& next, std::vector<GILightSet::Entry>& added,
                            std::vector<GILightSet::Entry>& removed)
{
    added.clear();
    removed.clear();
    if (current.GetHash() == next.GetHash())
        return 0;
    auto key = [](const GILightSet::Entry& e) { return e.key; };
    WalkSorted(
        current.Entries(), next.Entries(), key, key, [&](const GILightSet::Entry& e) { removed.push_back(e); },
        [&](const GILightSet::Entry& e) { added.push_back(e); });
    return added.size() + removed.size();
}
