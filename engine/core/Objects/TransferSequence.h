// One sequence field ("vector", "map" ...) of records, for every transfer kind: the field, its
// "Array" node with the element count, then one "data" node of the element type per element. A
// reader first resizes the container to the stored count (already bounded by the data left); the
// type-tree build visits one prototype element and leaves the container alone. `visit(transfer,
// element)` carries the fields of one element. A field a safe reader does not find leaves the
// container unchanged.
#pragma once

#include "engine/core/Objects/Transfer.h"

#include <cstddef>
#include <cstdint>

template <class Container, class Visit>
void TransferSequence(Transfer& transfer, const char* name, const char* typeName, const char* elementType,
                      Container& elements, Visit visit, uint32_t metaFlags = 0, uint32_t elementMetaFlags = 0)
{
    if (!transfer.BeginField(name, typeName, metaFlags))
        return;
    const bool building = transfer.IsBuildingTypeTree();
    int32_t size = building ? 1 : int32_t(elements.size());
    if (transfer.BeginArray(size, 0))
    {
        if (building)
            size = 1;
        if (transfer.IsReading())
            elements.assign(size_t(size < 0 ? 0 : size), typename Container::value_type());
        typename Container::value_type prototype{};
        for (int32_t k = 0; k < size; ++k)
        {
            auto& element = k < int32_t(elements.size()) ? elements[size_t(k)] : prototype;
            if (!transfer.BeginField("data", elementType, elementMetaFlags))
                continue;
            visit(transfer, element);
            transfer.EndField();
        }
        transfer.EndArray();
    }
    transfer.EndField();
}
