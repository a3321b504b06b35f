// The read operations of script fields, one algorithm over the reading kinds (the streamed
// read, the byte-swapped read, the safe read): ScriptFieldReadOperations<Reading>::Fill puts
// into a kind's table one operation per single-field kind and per array element kind. What a
// field read does once its value is taken is written here once: strings become new managed
// strings, references the managed wrappers of their objects (null when they resolve to nothing
// or to a class that does not fit), curves, gradients, rect offsets and GUI styles land in the
// engine value of the field's object or element object (created when null; a style then calls
// its "InternalOnAfterDeserialize", once per element for arrays), and arrays are sized to the
// count read, reusing an array whose count matches.
//
// A Reading says how a value is taken from its transfer object:
//   using Reader                      the transfer object of the kind;
//   kFindsFieldsByName                fields are looked up by name in a stored type tree: the
//                                     Reading reads the elements of plain, string, reference and
//                                     rect-offset arrays itself (ReadElementsByName), and has its
//                                     own nested-class operations (NestedClass,
//                                     NestedArrayElements); otherwise elements come in stored
//                                     order (ReadFixedElements for fixed-size kinds);
//   kKeepsBooleansZeroOrOne           a boolean field or array keeps 0 or 1 whatever byte is stored;
//   ReadPrimitive<kBytes>, ReadValueClassField<kKind>   a single value into the field's memory;
//   ReadString, ReadReference, ReadEngineValue<T>       false: the field keeps its value;
//   BeginElements, EndElements        around an array's elements; BeginElements answers the count
//                                     (bounded by the least stored bytes of an element; 0, elements
//                                     that store nothing: by MostScriptArrayElements) or false
//                                     when the field keeps its array.
//
// Included only by the file that defines a Reading, which instantiates the operations for it
// once; the operations run on the thread running the transfer.
#pragma once

#include "engine/core/Math/AnimationCurve.h"
#include "engine/core/Math/Gradient.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/scripting/fields/ScriptFieldKind.h"
#include "engine/scripting/fields/ScriptFieldOperationTable.h"
#include "engine/scripting/fields/ScriptFieldTransfer.h"
#include "engine/scripting/fields/internal/StreamedFieldAccess.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// The least stored bytes of one element of a kind, for bounding counts before sizing anything:
// a fixed-size value its size, a string its 32-bit length, a curve its count and two modes, a
// gradient its 66 bytes, a rect offset four integers, an object reference 12 bytes, a style its
// name's length, eight states of 28 bytes, four offsets, the font and the settings.
constexpr size_t LeastStoredElementBytes(ScriptFieldKind kind)
{
    switch (kind)
    {
    case FieldKindChar:
    case FieldKindInt16:
    case FieldKindUInt16: return 2;
    case FieldKindInt32:
    case FieldKindUInt32:
    case FieldKindSingle:
    case FieldKindColor32:
    case FieldKindLayerMask:
    case FieldKindString: return 4;
    case FieldKindInt64:
    case FieldKindUInt64:
    case FieldKindDouble:
    case FieldKindVector2: return 8;
    case FieldKindVector3:
    case FieldKindAnimationCurve:
    case FieldKindObjectReference: return 12;
    case FieldKindVector4:
    case FieldKindRect:
    case FieldKindQuaternion:
    case FieldKindColor:
    case FieldKindRectOffset: return 16;
    case FieldKindBounds: return 24;
    case FieldKindMatrix4x4: return 64;
    case FieldKindGradient: return 66;
    case FieldKindGUIStyle: return 4 + 8 * 28 + 4 * 16 + 12 + 12 + 4 + 8 + 8 + 8 + 4;
    default: return 1;
    }
}

// The engine value behind the managed objects of a kind (curves, gradients, rect offsets, styles).
template <ScriptFieldKind kKind>
using EngineValueOfKind = std::conditional_t<
    kKind == FieldKindAnimationCurve, AnimationCurve,
    std::conditional_t<kKind == FieldKindGradient, GradientNEW,
                       std::conditional_t<kKind == FieldKindRectOffset, RectOffsetRecord, GUIStyleRecord>>>;

// A stored boolean is a byte that outside data may hold as any value: such a field keeps 0 or 1.
inline void KeepBooleansZeroOrOne(void* address, int32_t count)
{
    auto* bytes = static_cast<uint8_t*>(address);
    for (int32_t i = 0; i < count; ++i)
        bytes[i] = bytes[i] != 0 ? 1 : 0;
}

template <class Reading>
struct ScriptFieldReadOperations
{
    using Reader = typename Reading::Reader;

    static Reader& ReaderOf(TransferExecutionContext& context) { return *static_cast<Reader*>(context.transfer); }

    // ---- Single fields ----

    template <int kBytes>
    static void PrimitiveField(const TransferOperand& operand, TransferExecutionContext& context)
    {
        void* address = FieldAddress(operand, context);
        Reading::template ReadPrimitive<kBytes>(ReaderOf(context), operand, address);
        if constexpr (Reading::kKeepsBooleansZeroOrOne)
        {
            if ((operand.field.metaFlags & kScriptFieldMetaBoolean) != 0)
                KeepBooleansZeroOrOne(address, 1);
        }
    }

    template <ScriptFieldKind kKind>
    static void ValueClassField(const TransferOperand& operand, TransferExecutionContext& context)
    {
        Reading::template ReadValueClassField<kKind>(ReaderOf(context), operand, FieldAddress(operand, context));
    }

    static void StringField(const TransferOperand& operand, TransferExecutionContext& context)
    {
        EngineString text;
        if (Reading::ReadString(ReaderOf(context), operand.field.name, text))
            *static_cast<ScriptingStringPtr*>(FieldAddress(operand, context)) = NewString(text);
    }

    static void ReferenceField(const TransferOperand& operand, TransferExecutionContext& context)
    {
        Reader& reader = ReaderOf(context);
        int32_t instanceID = 0;
        if (Reading::ReadReference(reader, operand.field.name, operand.field.metaFlags, instanceID))
            *static_cast<ScriptingObjectPtr*>(FieldAddress(operand, context)) =
                ScriptingObjectFromInstanceID(instanceID, reader, operand.field.fieldClass);
    }

    // The stored value replaces the engine value of the field's object, which is created
    // (default constructor) and stored when the field is null.
    template <ScriptFieldKind kKind>
    static void EngineValueField(const TransferOperand& operand, TransferExecutionContext& context)
    {
        EngineValueOfKind<kKind> value;
        if (!Reading::ReadEngineValue(ReaderOf(context), operand.field.name, value))
            return;
        ScriptingObjectPtr object = GetScriptFieldObject(context.target, operand.field, true);
        AssignEngineValue(object, value);
        if constexpr (kKind == FieldKindGUIStyle)
            InvokeGUIStyleAfterDeserialize(object);
    }

    // ---- Array elements ----

    template <ScriptFieldKind kKind>
    static void Elements(const TransferOperand& operand, TransferExecutionContext& context)
    {
        Reader& reader = ReaderOf(context);
        ScriptArraySlot& slot = *context.arraySlot;
        int32_t count = 0;
        if (!Reading::BeginElements(reader, operand, slot, LeastStoredElementBytes(kKind), count))
            return;
        ResizeScriptArraySlot(operand, slot, count);
        if (slot.array == nullptr)
            count = 0;
        ReadElements<kKind>(reader, operand, slot, count);
        Reading::EndElements(reader);
        if constexpr (Reading::kKeepsBooleansZeroOrOne)
        {
            if ((operand.field.metaFlags & kScriptFieldMetaBoolean) != 0 && slot.array != nullptr && slot.count > 0)
                KeepBooleansZeroOrOne(GetScriptingArrayElementAddress(slot.array, 0, 1), slot.count);
        }
        if constexpr (kKind == FieldKindGUIStyle)
        {
            for (int32_t i = 0; i < slot.count; ++i)
                InvokeGUIStyleAfterDeserialize(*ScriptReferenceElement(slot, i));
        }
    }

    // count elements into the slot's array (count is 0 when there is none).
    template <ScriptFieldKind kKind>
    static void ReadElements(Reader& reader, const TransferOperand& operand, ScriptArraySlot& slot, int32_t count)
    {
        constexpr bool kEngineValue = kKind == FieldKindAnimationCurve || kKind == FieldKindGradient ||
                                      kKind == FieldKindRectOffset || kKind == FieldKindGUIStyle;
        if constexpr (kEngineValue && !(Reading::kFindsFieldsByName && kKind == FieldKindRectOffset))
        {
            // Each element object is reused, or created with its default constructor and stored
            // when null, and receives the stored value (absent: the default value).
            for (int32_t i = 0; i < count; ++i)
            {
                EngineValueOfKind<kKind> value;
                Reading::ReadEngineValue(reader, "data", value);
                AssignEngineValue(ScriptElementObject(operand, slot, i), value);
            }
        }
        else if constexpr (Reading::kFindsFieldsByName)
        {
            Reading::ReadElementsByName(reader, operand, slot, count);
        }
        else if constexpr (kKind == FieldKindString)
        {
            for (int32_t i = 0; i < count; ++i)
            {
                EngineString text;
                Reading::ReadString(reader, "data", text);
                *ScriptReferenceElement(slot, i) = NewString(text);
            }
        }
        else if constexpr (kKind == FieldKindObjectReference)
        {
            for (int32_t i = 0; i < count; ++i)
            {
                int32_t instanceID = 0;
                Reading::ReadReference(reader, "data", operand.field.metaFlags, instanceID);
                *ScriptReferenceElement(slot, i) =
                    ScriptingObjectFromInstanceID(instanceID, reader, operand.elementClass);
            }
        }
        else
        {
            Reading::template ReadFixedElements<kKind>(reader, slot, count);
        }
    }

    // Arrays of nested classes in stored order: the count, the array sized to it, then each
    // element's fields by the sub-list (null elements of reference classes become new default
    // instances). An element takes at least one byte unless its class stores nothing.
    static void NestedArrayElements(const TransferOperand& operand, TransferExecutionContext& context)
    {
        ScriptArraySlot& slot = *context.arraySlot;
        int32_t count = 0;
        const size_t leastBytesEach = NestedElementsStoreNothing(operand, context) ? 0 : 1;
        Reading::BeginElements(ReaderOf(context), operand, slot, leastBytesEach, count);
        ResizeScriptArraySlot(operand, slot, count);
        RunNestedArrayElements(operand, context);
    }

    // UTF-8 up to the first zero byte.
    static ScriptingStringPtr NewString(const EngineString& text)
    {
        return CreateScriptingString(text.c_str(), int32_t(strlen(text.c_str())));
    }

    static void Fill(ScriptFieldOperationTable& table)
    {
        TransferOperation* single = table.single;
        single[FieldKindBoolean] = single[FieldKindSByte] = single[FieldKindByte] = &PrimitiveField<1>;
        single[FieldKindChar] = single[FieldKindInt16] = single[FieldKindUInt16] = &PrimitiveField<2>;
        single[FieldKindInt32] = single[FieldKindUInt32] = single[FieldKindSingle] = &PrimitiveField<4>;
        single[FieldKindInt64] = single[FieldKindUInt64] = single[FieldKindDouble] = &PrimitiveField<8>;
        single[FieldKindString] = &StringField;
        single[FieldKindVector3] = &ValueClassField<FieldKindVector3>;
        single[FieldKindVector2] = &ValueClassField<FieldKindVector2>;
        single[FieldKindVector4] = &ValueClassField<FieldKindVector4>;
        single[FieldKindRect] = &ValueClassField<FieldKindRect>;
        single[FieldKindQuaternion] = &ValueClassField<FieldKindQuaternion>;
        single[FieldKindMatrix4x4] = &ValueClassField<FieldKindMatrix4x4>;
        single[FieldKindBounds] = &ValueClassField<FieldKindBounds>;
        single[FieldKindColor] = &ValueClassField<FieldKindColor>;
        single[FieldKindColor32] = &ValueClassField<FieldKindColor32>;
        single[FieldKindLayerMask] = &ValueClassField<FieldKindLayerMask>;
        single[FieldKindObjectReference] = &ReferenceField;
        single[FieldKindAnimationCurve] = &EngineValueField<FieldKindAnimationCurve>;
        single[FieldKindGradient] = &EngineValueField<FieldKindGradient>;
        single[FieldKindRectOffset] = &EngineValueField<FieldKindRectOffset>;
        single[FieldKindGUIStyle] = &EngineValueField<FieldKindGUIStyle>;

        // Kinds of one stored shape share an operation.
        TransferOperation* array = table.array;
        array[FieldKindBoolean] = array[FieldKindSByte] = array[FieldKindByte] = &Elements<FieldKindByte>;
        array[FieldKindChar] = array[FieldKindInt16] = array[FieldKindUInt16] = &Elements<FieldKindInt16>;
        array[FieldKindInt32] = array[FieldKindUInt32] = array[FieldKindSingle] = &Elements<FieldKindInt32>;
        array[FieldKindInt64] = array[FieldKindUInt64] = array[FieldKindDouble] = &Elements<FieldKindInt64>;
        array[FieldKindString] = &Elements<FieldKindString>;
        array[FieldKindVector3] = &Elements<FieldKindVector3>;
        array[FieldKindVector2] = &Elements<FieldKindVector2>;
        array[FieldKindVector4] = array[FieldKindRect] = array[FieldKindQuaternion] = &Elements<FieldKindVector4>;
        array[FieldKindColor] = &Elements<FieldKindVector4>;
        array[FieldKindMatrix4x4] = &Elements<FieldKindMatrix4x4>;
        array[FieldKindBounds] = &Elements<FieldKindBounds>;
        array[FieldKindColor32] = &Elements<FieldKindColor32>;
        array[FieldKindLayerMask] = &Elements<FieldKindLayerMask>;
        array[FieldKindObjectReference] = &Elements<FieldKindObjectReference>;
        array[FieldKindAnimationCurve] = &Elements<FieldKindAnimationCurve>;
        array[FieldKindGradient] = &Elements<FieldKindGradient>;
        array[FieldKindRectOffset] = &Elements<FieldKindRectOffset>;
        array[FieldKindGUIStyle] = &Elements<FieldKindGUIStyle>;

        if constexpr (Reading::kFindsFieldsByName)
        {
            table.nested = &Reading::NestedClass;
            table.nestedArray = &Reading::NestedArrayElements;
        }
        else
        {
            table.nestedArray = &NestedArrayElements;
        }
    }
};
