#include "engine/scripting/fields/ScriptFieldsStreamedRead.h"

#include "engine/core/Math/AnimationCurve.h"
#include "engine/core/Math/AnimationCurveTransfer.h"
#include "engine/core/Math/Gradient.h"
#include "engine/core/Math/GradientTransfer.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/fields/ScriptFieldOperationTable.h"
#include "engine/scripting/fields/ScriptFieldTransfer.h"
#include "engine/scripting/fields/internal/StreamedFieldAccess.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/System/String.h"

#include <cstring>
#include <type_traits>

namespace
{
// Least stored bytes of one element, by kind, for bounding counts before sizing anything:
// a string is at least its 32-bit length, a curve its count and two modes, a gradient its
// 66 bytes, a rect offset four integers, an object reference 12 bytes.
constexpr size_t kMinStringBytes = 4;
constexpr size_t kMinCurveBytes = 12;
constexpr size_t kMinGradientBytes = 66;
constexpr size_t kRectOffsetBytes = 16;
constexpr size_t kObjectReferenceBytes = 12;
// A style: its name's length, eight states of 28 bytes, four offsets, the font and the settings.
constexpr size_t kMinStyleBytes = 4 + 8 * 28 + 4 * 16 + 12 + 12 + 4 + 8 + 8 + 8 + 4;

StreamReadTransfer& Reader(TransferExecutionContext& context)
{
    return *static_cast<StreamReadTransfer*>(context.transfer);
}

// A managed string of the stored bytes up to the first zero byte.
ScriptingStringPtr ReadString(StreamReadTransfer& reader)
{
    EngineString bytes;
    reader.ValueString(bytes);
    reader.Align();
    return CreateScriptingString(bytes.c_str(), int32_t(strlen(bytes.c_str())));
}

ScriptingObjectPtr ReadObjectReference(StreamReadTransfer& reader, uint32_t metaFlags, ScriptingClassPtr expectedClass)
{
    int32_t instanceID = 0;
    TransferPPtrValue(reader, instanceID, metaFlags);
    return ScriptingObjectFromInstanceID(instanceID, reader, expectedClass);
}

RectOffsetRecord ReadRectOffset(StreamReadTransfer& reader)
{
    RectOffsetRecord record;
    BlockReadCursor& cursor = reader.GetCursor();
    cursor.Read(&record.left, 4);
    cursor.Read(&record.right, 4);
    cursor.Read(&record.top, 4);
    cursor.Read(&record.bottom, 4);
    return record;
}

// Reads a value of type T (curve, gradient, rect offset) into the engine value that a managed
// object points to.
template <class T>
T ReadEngineValue(StreamReadTransfer& reader)
{
    T value;
    if constexpr (std::is_same_v<T, AnimationCurve>)
        TransferAnimationCurve(reader, "data", value);
    else if constexpr (std::is_same_v<T, GradientNEW>)
        TransferGradient(reader, "data", value);
    else if constexpr (std::is_same_v<T, GUIStyleRecord>)
        TransferGUIStyleMembers(reader, value);
    else
        value = ReadRectOffset(reader);
    return value;
}

// ---- Single fields ----

template <int kBytes>
void ReadScalar(const TransferOperand& operand, TransferExecutionContext& context)
{
    BlockReadCursor& cursor = Reader(context).GetCursor();
    cursor.Read(FieldAddress(operand, context), kBytes);
    if (kBytes < 4)
        cursor.Align();
}

// Composite values: kWords floats or integers, each deciding the fast or slow path itself.
template <int kWords>
void ReadWords(const TransferOperand& operand, TransferExecutionContext& context)
{
    BlockReadCursor& cursor = Reader(context).GetCursor();
    char* words = static_cast<char*>(FieldAddress(operand, context));
    for (int i = 0; i < kWords; ++i)
        cursor.Read(words + 4 * i, 4);
}

// The stream carries the matrix row by row; the struct holds it column by column.
void ReadMatrixAt(BlockReadCursor& cursor, float* matrix)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            cursor.Read(&matrix[4 * column + row], 4);
}

void ReadMatrixField(const TransferOperand& operand, TransferExecutionContext& context)
{
    ReadMatrixAt(Reader(context).GetCursor(), static_cast<float*>(FieldAddress(operand, context)));
}

void ReadScriptStringField(const TransferOperand& operand, TransferExecutionContext& context)
{
    *static_cast<ScriptingStringPtr*>(FieldAddress(operand, context)) = ReadString(Reader(context));
}

void ReadScriptObjectReferenceField(const TransferOperand& operand, TransferExecutionContext& context)
{
    *static_cast<ScriptingObjectPtr*>(FieldAddress(operand, context)) =
        ReadObjectReference(Reader(context), operand.field.metaFlags, operand.field.fieldClass);
}

// Curve, gradient and rect-offset fields: the stored value replaces the engine value of the
// field's object, which is created (default constructor) and stored when the field is null.
template <class T>
void ReadEngineValueField(const TransferOperand& operand, TransferExecutionContext& context)
{
    const T value = ReadEngineValue<T>(Reader(context));
    ScriptingObjectPtr object = GetScriptFieldObject(context.target, operand.field, true);
    AssignEngineValue(object, value);
    if constexpr (std::is_same_v<T, GUIStyleRecord>)
        InvokeGUIStyleAfterDeserialize(object);
}

// ---- Array elements ----

// Reads the element count, bounded by the bytes left (minimumBytesEach per element): a count
// that does not fit reads as 0 and reports the stream corrupted.
int32_t ReadElementCount(StreamReadTransfer& reader, size_t minimumBytesEach)
{
    int32_t count = 0;
    reader.BeginArray(count, 0);
    if (count > 0 && minimumBytesEach > 1 && !reader.GetCursor().RequireBytes(size_t(count) * minimumBytesEach))
        count = 0;
    return count;
}

void* ElementAddress(const ScriptArraySlot& slot, int32_t index, int32_t elementSize)
{
    return GetScriptingArrayElementAddress(slot.array, index, elementSize);
}

// Elements stored as their bytes: one block read into the array; align after 1- and 2-byte
// elements.
template <int kElementSize>
void ReadBulkElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    StreamReadTransfer& reader = Reader(context);
    ScriptArraySlot& slot = *context.arraySlot;
    const int32_t count = ReadElementCount(reader, kElementSize);
    ResizeScriptArraySlot(operand, slot, count);
    if (count > 0 && slot.array != nullptr)
        reader.ReadDirect(ElementAddress(slot, 0, kElementSize), size_t(count) * kElementSize);
    if (kElementSize < 4)
        reader.Align();
}

void ReadMatrixElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    StreamReadTransfer& reader = Reader(context);
    ScriptArraySlot& slot = *context.arraySlot;
    const int32_t count = ReadElementCount(reader, 64);
    ResizeScriptArraySlot(operand, slot, count);
    for (int32_t i = 0; i < count && slot.array != nullptr; ++i)
        ReadMatrixAt(reader.GetCursor(), static_cast<float*>(ElementAddress(slot, i, 64)));
}

void ReadStringElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    StreamReadTransfer& reader = Reader(context);
    ScriptArraySlot& slot = *context.arraySlot;
    const int32_t count = ReadElementCount(reader, kMinStringBytes);
    ResizeScriptArraySlot(operand, slot, count);
    for (int32_t i = 0; i < count && slot.array != nullptr; ++i)
        *ScriptReferenceElement(slot, i) = ReadString(reader);
}

void ReadObjectReferenceElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    StreamReadTransfer& reader = Reader(context);
    ScriptArraySlot& slot = *context.arraySlot;
    const int32_t count = ReadElementCount(reader, kObjectReferenceBytes);
    ResizeScriptArraySlot(operand, slot, count);
    for (int32_t i = 0; i < count && slot.array != nullptr; ++i)
        *ScriptReferenceElement(slot, i) = ReadObjectReference(reader, operand.field.metaFlags, operand.elementClass);
}

// Curve, gradient and rect-offset elements: each element object is reused, or created with its
// default constructor and stored when null, and receives the stored value.
template <class T, size_t kMinBytes>
void ReadEngineValueElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    StreamReadTransfer& reader = Reader(context);
    ScriptArraySlot& slot = *context.arraySlot;
    const int32_t count = ReadElementCount(reader, kMinBytes);
    ResizeScriptArraySlot(operand, slot, count);
    for (int32_t i = 0; i < count && slot.array != nullptr; ++i)
    {
        const T value = ReadEngineValue<T>(reader);
        AssignEngineValue(ScriptElementObject(operand, slot, i), value);
    }
    if constexpr (std::is_same_v<T, GUIStyleRecord>)
    {
        for (int32_t i = 0; i < count && slot.array != nullptr; ++i)
            InvokeGUIStyleAfterDeserialize(*ScriptReferenceElement(slot, i));
    }
}

// Arrays of nested classes: the count, the array sized to it, then each element's fields by
// the sub-list (null elements of reference classes become new default instances).
void ReadScriptNestedArrayElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    ScriptArraySlot& slot = *context.arraySlot;
    const int32_t count = ReadElementCount(Reader(context), 1);
    ResizeScriptArraySlot(operand, slot, count);
    RunNestedArrayElements(operand, context);
}
} // namespace

void RegisterStreamedReadScriptFieldOperations()
{
    ScriptFieldOperationTable table;
    TransferOperation* single = table.single;
    TransferOperation* array = table.array;

    single[FieldKindBoolean] = single[FieldKindSByte] = single[FieldKindByte] = &ReadScalar<1>;
    single[FieldKindChar] = single[FieldKindInt16] = single[FieldKindUInt16] = &ReadScalar<2>;
    single[FieldKindInt32] = single[FieldKindUInt32] = single[FieldKindSingle] = &ReadScalar<4>;
    single[FieldKindInt64] = single[FieldKindUInt64] = single[FieldKindDouble] = &ReadScalar<8>;
    single[FieldKindString] = &ReadScriptStringField;
    single[FieldKindVector2] = &ReadWords<2>;
    single[FieldKindVector3] = &ReadWords<3>;
    single[FieldKindVector4] = single[FieldKindRect] = single[FieldKindQuaternion] = &ReadWords<4>;
    single[FieldKindColor] = &ReadWords<4>;
    single[FieldKindBounds] = &ReadWords<6>;
    single[FieldKindMatrix4x4] = &ReadMatrixField;
    single[FieldKindColor32] = single[FieldKindLayerMask] = &ReadWords<1>;
    single[FieldKindObjectReference] = &ReadScriptObjectReferenceField;
    single[FieldKindAnimationCurve] = &ReadEngineValueField<AnimationCurve>;
    single[FieldKindGradient] = &ReadEngineValueField<GradientNEW>;
    single[FieldKindRectOffset] = &ReadEngineValueField<RectOffsetRecord>;
    single[FieldKindGUIStyle] = &ReadEngineValueField<GUIStyleRecord>;

    array[FieldKindBoolean] = array[FieldKindSByte] = array[FieldKindByte] = &ReadBulkElements<1>;
    array[FieldKindChar] = array[FieldKindInt16] = array[FieldKindUInt16] = &ReadBulkElements<2>;
    array[FieldKindInt32] = array[FieldKindUInt32] = array[FieldKindSingle] = &ReadBulkElements<4>;
    array[FieldKindInt64] = array[FieldKindUInt64] = array[FieldKindDouble] = &ReadBulkElements<8>;
    array[FieldKindString] = &ReadStringElements;
    array[FieldKindVector2] = &ReadBulkElements<8>;
    array[FieldKindVector3] = &ReadBulkElements<12>;
    array[FieldKindVector4] = array[FieldKindRect] = array[FieldKindQuaternion] = &ReadBulkElements<16>;
    array[FieldKindColor] = &ReadBulkElements<16>;
    array[FieldKindBounds] = &ReadBulkElements<24>;
    array[FieldKindMatrix4x4] = &ReadMatrixElements;
    array[FieldKindColor32] = array[FieldKindLayerMask] = &ReadBulkElements<4>;
    array[FieldKindObjectReference] = &ReadObjectReferenceElements;
    array[FieldKindAnimationCurve] = &ReadEngineValueElements<AnimationCurve, kMinCurveBytes>;
    array[FieldKindGradient] = &ReadEngineValueElements<GradientNEW, kMinGradientBytes>;
    array[FieldKindRectOffset] = &ReadEngineValueElements<RectOffsetRecord, kRectOffsetBytes>;
    array[FieldKindGUIStyle] = &ReadEngineValueElements<GUIStyleRecord, kMinStyleBytes>;
    table.nestedArray = &ReadScriptNestedArrayElements;

    RegisterScriptFieldOperations(kTransferKindStreamedBinaryRead, table);
}
