/*
 * Prepares the hash map's marker keys, which dense_hash_map needs before use.
 */
#include "engine/core/Objects/InstanceIDTable.h"

InstanceIDTable::InstanceIDTable(size_t expectedElements) : m_Map(expectedElements)
{
    m_Map.set_empty_key(kEmptyKey);
    m_Map.set_deleted_key(kDeletedKey);
}
