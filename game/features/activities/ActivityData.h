// ActivityData: the server's record of one timed activity, as message 15/1 carries it (read
// whole by the record codec, fields in this order): the kind (the definition row's key), a
// group byte, the state byte the windows show, a spare byte, a 32-bit value, the start and end
// of the activity and two further times (OLE Automation dates; a day count that is no date reads
// as the zero date), a flag byte and four 32-bit values. 57 bytes on the wire. A plain value;
// Init allocates the values.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

struct ActivityData
{
    static constexpr int32_t kValueCount = 4;
    static constexpr int32_t kWireSize = 8 + 4 * 8 + 1 + kValueCount * 4;

    uint8_t kind;
    uint8_t group;
    uint8_t state;
    uint8_t spare;
    uint32_t value;
    System::DateTime startTime;
    System::DateTime endTime;
    System::DateTime time3;
    System::DateTime time4;
    uint8_t flag;
    System::ArrayOf<uint32_t>* values;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<ActivityData>& builder);
};
