// DataBlockARecord and DataBlockBRecord: a 512-byte block each, read from the same server
// message; DataBlock48Record: a 48-byte block. Plain values; Init allocates the block.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct DataBlockARecord
{
    static constexpr int32_t kLength = 512;

    System::ArrayOf<uint8_t>* data;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<DataBlockARecord>& builder);
};

struct DataBlockBRecord
{
    static constexpr int32_t kLength = 512;

    System::ArrayOf<uint8_t>* data;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<DataBlockBRecord>& builder);
};

struct DataBlock48Record
{
    static constexpr int32_t kLength = 48;

    System::ArrayOf<uint8_t>* data;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<DataBlock48Record>& builder);
};
