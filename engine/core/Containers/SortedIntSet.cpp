/*
 * Keeps the vector ascending and free of duplicates by bisecting for the value's place before each
 * insertion or removal.
 */
#include "engine/core/Containers/SortedIntSet.h"

#include <algorithm>

std::pair<SortedIntSet::iterator, bool> SortedIntSet::Insert(int32_t value)
{
    // The first element not below the value: for 6 in {2, 5, 9} that is 9, and 6 goes in before
    // it.
    const iterator found = std::lower_bound(m_Values.begin(), m_Values.end(), value);
    if (found != m_Values.end() && *found == value)
        return {found, false};
    return {m_Values.insert(found, value), true};
}

bool SortedIntSet::Erase(int32_t value)
{
    const iterator found = std::lower_bound(m_Values.begin(), m_Values.end(), value);
    if (found == m_Values.end() || *found != value)
        return false;
    m_Values.erase(found);
    return true;
}

bool SortedIntSet::Contains(int32_t value) const
{
    return std::binary_search(m_Values.begin(), m_Values.end(), value);
}
