// What the operations of the transfer kinds of script fields share: the address of the field a
// command names, the engine value behind a managed curve / gradient / rect offset / GUI style,
// managed objects for instance IDs, default-constructed objects and the sizing of array slots.
// Only the thread running the transfer touches the memory.
#pragma once

#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/scripting/fields/TransferCommand.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

inline void* FieldAddress(const TransferOperand& operand, TransferExecutionContext& context)
{
    return context.target.FieldAddress(operand.field.offset);
}

// The engine value a managed curve / gradient / rect offset / GUI style points to: its first
// field.
template <class T>
T* EngineValueOf(ScriptingObjectPtr object)
{
    if (object == nullptr)
        return nullptr;
    return *reinterpret_cast<T**>(reinterpret_cast<char*>(object) + Runtime::kObjectHeaderSize);
}

// A copy of the engine value behind a managed object; the type's default when there is none.
template <class T>
T EngineValueCopy(ScriptingObjectPtr object)
{
    const T* value = EngineValueOf<T>(object);
    return value != nullptr ? *value : T();
}

template <class T>
void AssignEngineValue(ScriptingObjectPtr object, const T& value)
{
    if (T* target = EngineValueOf<T>(object))
        *target = value;
}

// A new managed object of klass with its default constructor run (its exception logged).
inline ScriptingObjectPtr NewDefaultScriptObject(ScriptingClassPtr klass)
{
    ScriptingObjectPtr object = CreateScriptingObject(klass);
    if (object != nullptr)
        CallDefaultConstructor(object);
    return object;
}

// The managed wrapper of the engine object of an instance ID (made now for an object read or
// copied before anything asked for it: a sprite, a rect transform) when its class is
// expectedClass or derives from it; null otherwise. On the loading thread the lookup takes the
// locked path and finds objects read but not yet integrated, or produces the object a file still
// has to read.
inline ScriptingObjectPtr ScriptingObjectFromInstanceID(int32_t instanceID, const Transfer& transfer,
                                                        ScriptingClassPtr expectedClass)
{
    if (instanceID == 0)
        return nullptr;
    Nuvra::Object* object = PPtrBase::DereferenceDuringTransfer(transfer, instanceID);
    if (object == nullptr)
        return nullptr;
    ScriptingObjectPtr wrapper = Scripting::WrapperForObject(object);
    if (wrapper == nullptr)
        return nullptr;
    if (expectedClass != nullptr && !IsScriptingSubclassOf(GetScriptingObjectClass(wrapper), expectedClass))
        return nullptr;
    return wrapper;
}

// Keeps the slot's array when its count is count, else puts a new array of count elements of
// the element class into the slot.
inline void ResizeScriptArraySlot(const TransferOperand& operand, ScriptArraySlot& slot, int32_t count)
{
    if (slot.array != nullptr && slot.count == count)
        return;
    slot.array = CreateScriptingArray(operand.elementClass, 0, count);
    slot.count = slot.array != nullptr ? count : -1;
}

// Whether the elements of an array of nested classes store nothing: the sub-list that follows
// its command (`context.current` on) holds no field of its own, only callbacks and nested records
// without fields. Such elements take no bytes, so the bytes left cannot bound their count.
inline bool NestedElementsStoreNothing(const TransferOperand& operand, const TransferExecutionContext& context)
{
    const int32_t available = int32_t(context.end - context.current);
    const int32_t count = operand.subCommandCount < available ? operand.subCommandCount : available;
    for (int32_t i = 0; i < count; ++i)
    {
        const TransferOperand& sub = context.current[i].operand;
        const bool nestedRecord = sub.kind == FieldKindNestedClass && sub.elementOperation == nullptr;
        if (sub.method == nullptr && !nestedRecord)
            return false;
    }
    return true;
}

// The most elements one managed array of the operand's element class holds: the runtime makes
// no array of more than 2^31 - 1 bytes (a count above it is damage, whatever the elements store).
inline int32_t MostScriptArrayElements(const TransferOperand& operand)
{
    const uint32_t size = operand.elementClass != nullptr ? GetScriptingElementSize(operand.elementClass) : 0;
    return size > 0 && size != 0xFFFFFFFFu ? int32_t(uint32_t(INT32_MAX) / size) : 0;
}

inline ScriptingObjectPtr* ScriptReferenceElement(const ScriptArraySlot& slot, int32_t index)
{
    return static_cast<ScriptingObjectPtr*>(
        GetScriptingArrayElementAddress(slot.array, index, int32_t(sizeof(ScriptingObjectPtr))));
}

// The element object at index; when null a new default-constructed one, stored at that index.
inline ScriptingObjectPtr ScriptElementObject(const TransferOperand& operand, const ScriptArraySlot& slot, int32_t index)
{
    ScriptingObjectPtr* element = ScriptReferenceElement(slot, index);
    if (*element == nullptr)
        *element = NewDefaultScriptObject(operand.elementClass);
    return *element;
}
