// Transfer helpers of the terrain records: a "vector" of structured elements, one structured
// element, and a 32-bit colour ("ColorRGBA" version 2 holding "rgba", red in the lowest byte).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Objects/Transfer.h"

#include <cstring>
#include <type_traits>
#include <vector>

namespace Nuvra::TerrainTransfer
{
// A reader resizes to the stored count first (already bounded by the data left); the type-tree
// build visits one prototype element.
template <class T, class Element>
void StructArray(Transfer& transfer, const char* name, std::vector<T>& items, uint32_t metaFlags, Element element)
{
    if (!transfer.BeginField(name, TransferTypeName::kVector, metaFlags))
        return;
    const bool building = transfer.IsBuildingTypeTree();
    int32_t size = building ? 1 : int32_t(items.size());
    if (transfer.BeginArray(size, 0))
    {
        if (building)
        {
            T prototype{};
            element(prototype);
        }
        else
        {
            if (transfer.IsReading())
                items.assign(size_t(size < 0 ? 0 : size), T{});
            for (T& item : items)
                element(item);
        }
        transfer.EndArray();
    }
    transfer.EndField();
}

template <class Fn>
void Struct(Transfer& transfer, const char* name, const char* typeName, uint32_t metaFlags, Fn fields)
{
    if (!transfer.BeginField(name, typeName, metaFlags))
        return;
    fields();
    transfer.EndField();
}

inline void ColorRGBA32Field(Transfer& transfer, const char* name, ColorRGBA32& color, uint32_t metaFlags = 0)
{
    Struct(transfer, name, "ColorRGBA", metaFlags, [&] {
        transfer.SetVersion(2);
        uint32_t word = uint32_t(color.r) | uint32_t(color.g) << 8 | uint32_t(color.b) << 16 | uint32_t(color.a) << 24;
        TransferField(transfer, "rgba", word, 1);
        if (transfer.IsReading())
            color = ColorRGBA32(uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24));
    });
}
} // namespace Nuvra::TerrainTransfer
