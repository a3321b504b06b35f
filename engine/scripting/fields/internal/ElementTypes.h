// The element-type codes that script-field serialization compares a field's or class's kind
// with, as the `int32_t` the field descriptions store; the values are the runtime's.
#pragma once

#include "platform/runtime/Type.h"

#include <cstdint>

constexpr int32_t kElementValueType = int32_t(Runtime::TypeKind::ValueType);
constexpr int32_t kElementClass = int32_t(Runtime::TypeKind::Class);
constexpr int32_t kElementSZArray = int32_t(Runtime::TypeKind::SZArray);
