// MapObjectTypeRecord, MapObjectTypeTable: the map-object type table, keyed by the 16-bit type
// id: a record carries its id (non-zero when it exists), the text id of the object's name and a
// value the object's description takes. Store replaces the table (rows of id 0 skipped; a later
// row of an id replaces the earlier one); Get answers a zeroed record for an absent id. Main
// thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

struct MapObjectTypeRecord
{
    uint16_t id;
    uint32_t nameTextId;
    int32_t value;

    static void RegisterClass(Runtime::ClassBuilder<MapObjectTypeRecord>& builder);
};

class MapObjectTypeTable
{
public:
    static void Store(System::ArrayOf<MapObjectTypeRecord>* rows);
    static MapObjectTypeRecord Get(uint16_t id);
    static int32_t GetCount();
    static void Clear();
};
