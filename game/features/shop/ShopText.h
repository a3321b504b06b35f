// The shop family's small text helpers: argument arrays for format texts and the dialog style.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <initializer_list>

namespace ShopText
{
constexpr int32_t kDialogStyle = 4;

inline System::ArrayOf<System::Object*>* Args(std::initializer_list<System::Object*> values)
{
    auto* args = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (System::Object* value : values)
        args->Data()[i++] = value;
    return args;
}
} // namespace ShopText
