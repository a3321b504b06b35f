// What the streamed read and write operations of script fields share: the address of the field
// a command names, the engine value behind a managed curve / gradient / rect offset, and the
// engine record of a rect offset. Only the thread running the transfer touches the memory.
#pragma once

#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/fields/TransferCommand.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

// The engine record behind a managed RectOffset: left, right, top, bottom.
struct RectOffsetRecord
{
    int32_t left = 0, right = 0, top = 0, bottom = 0;
};

inline void* FieldAddress(const TransferOperand& operand, TransferExecutionContext& context)
{
    return context.target.FieldAddress(operand.field.offset);
}

// The engine value a managed curve / gradient / rect offset points to: its first field.
template <class T>
T* EngineValueOf(ScriptingObjectPtr object)
{
    if (object == nullptr)
        return nullptr;
    return *reinterpret_cast<T**>(reinterpret_cast<char*>(object) + Runtime::kObjectHeaderSize);
}
