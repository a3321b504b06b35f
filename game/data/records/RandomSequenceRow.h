// RandomSequenceRow: one page of pre-drawn random bytes of the battle: the page number and
// exactly 100 values (read without a count). A plain value; Init allocates the 100 values.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct RandomSequenceRow
{
    static constexpr int32_t kValueCount = 100;

    uint8_t page;
    System::ArrayOf<uint8_t>* values;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<RandomSequenceRow>& builder);
};
