// One stored type of a serialized file: the script ID and type hash as four 32-bit words each
// (storage order, already byte-swapped for big-endian files), the type tree the file stores for it
// (owned, absent when the file stores none) and whether the stored layout was found equal to the
// running class's. Owned by its `SerializedFile`; read under the persistent manager's lock.
#pragma once

#include <cstdint>
#include <memory>

class TypeTree;

struct StoredType
{
    enum ComparisonState : int32_t
    {
        kNotCompared = -1,
        kLayoutEqual = 0,
        kLayoutDiffers = 1,
    };

    StoredType();
    ~StoredType();
    StoredType(StoredType&&) noexcept;
    StoredType& operator=(StoredType&&) noexcept;
    StoredType(const StoredType&) = delete;
    StoredType& operator=(const StoredType&) = delete;

    uint32_t scriptID[4] = {0, 0, 0, 0};
    uint32_t typeHash[4] = {0, 0, 0, 0};
    std::unique_ptr<TypeTree> typeTree;
    int32_t comparisonState = kNotCompared;
};
