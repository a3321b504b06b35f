// A set of signed 32-bit integers kept in a standard vector (default allocator) in ascending
// order without duplicates: bisection lookups, contiguous iteration. Not synchronised: the owner
// locks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class SortedIntSet
{
public:
    using iterator = std::vector<int32_t>::iterator;
    using const_iterator = std::vector<int32_t>::const_iterator;

    // The position of the value and whether it was inserted (false: it was already there).
    std::pair<iterator, bool> Insert(int32_t value);
    // Whether the value was there.
    bool Erase(int32_t value);
    bool Contains(int32_t value) const;
    void Clear() { m_Values.clear(); }

    size_t size() const { return m_Values.size(); }
    bool empty() const { return m_Values.empty(); }
    int32_t operator[](size_t i) const { return m_Values[i]; }
    const_iterator begin() const { return m_Values.begin(); }
    const_iterator end() const { return m_Values.end(); }

private:
    std::vector<int32_t> m_Values;
};
