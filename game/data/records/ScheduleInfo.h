// ScheduleInfo: one schedule of an owned template, read by reflection from a server list: the
// OwnedTemplateRow id it belongs to, two bytes, four points in time (OLE Automation dates on the
// wire), a byte and a byte array. The array carries no fixed length, so a record read from a
// message holds an empty array there; Init gives it three zero bytes. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

struct ScheduleInfo
{
    static constexpr int32_t kByteCount = 3;

    uint8_t key;
    uint8_t value2;
    uint8_t value3;
    System::DateTime time1;
    System::DateTime time2;
    System::DateTime time3;
    System::DateTime time4;
    uint8_t value8;
    System::ArrayOf<uint8_t>* bytes;

    // Bytes 0, the four times the default date-time, bytes three zeros.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<ScheduleInfo>& builder);
};
