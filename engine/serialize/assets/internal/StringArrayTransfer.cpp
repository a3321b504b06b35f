/*
 * Transfers a string vector element by element, with one code path for reading, writing and
 * building the type tree.
 */
#include "engine/serialize/assets/internal/StringArrayTransfer.h"

#include "engine/core/Objects/Transfer.h"

void TransferStringArray(Transfer& transfer, const char* name, std::vector<EngineString>& values,
                         uint32_t metaFlags)
{
    if (!transfer.BeginField(name, "vector", metaFlags))
        return;
    const bool building = transfer.IsBuildingTypeTree();
    int32_t size = building ? 1 : int32_t(values.size());
    if (transfer.BeginArray(size, 0))
    {
        if (building)
            size = 1;
        if (transfer.IsReading())
            values.assign(size_t(size < 0 ? 0 : size), EngineString());
        EngineString prototype;
        // When the type tree is built from an empty vector, index 0 falls back to the prototype,
        // so `values` does not grow.
        for (int32_t k = 0; k < size; ++k)
            TransferField(transfer, "data", k < int32_t(values.size()) ? values[size_t(k)] : prototype);
        transfer.EndArray();
    }
    transfer.EndField();
}
