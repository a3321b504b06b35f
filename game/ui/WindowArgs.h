// WindowArgs: a window's argument array from a list of values, for the UI manager's openings
// (UIMgr::OpenWindow, ShowWindow). Header only; main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <initializer_list>

inline System::ArrayOf<int32_t>* WindowArgs(std::initializer_list<int32_t> values)
{
    auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (int32_t value : values)
        args->At(i++) = value;
    return args;
}
