// NoticeValueEntry: four words and three values of a notice as the server sends them (20 bytes). A
// plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct NoticeValueEntry
{
    uint16_t a;
    uint16_t b;
    uint16_t c;
    uint16_t d;
    int32_t e;
    int32_t f;
    int32_t g;

    void Clear() { *this = NoticeValueEntry{}; }

    static void RegisterClass(Runtime::ClassBuilder<NoticeValueEntry>& builder);
};
