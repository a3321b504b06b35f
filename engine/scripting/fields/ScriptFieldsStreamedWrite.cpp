/*
 * Fills a table of write operations, indexed by field kind, and registers it for the streamed
 * write. The framework calls an operation with an operand, which describes the field, and a
 * context, which carries the writer, the target instance and, for arrays, the current slot.
 * Single-field operations take their memory from FieldAddress and array operations from
 * context.arraySlot, but both end in the same small helpers, so a string or curve has the same
 * bytes in either place. Nothing is kept between calls except the writer's position, so the order
 * of the writes is the stored format and the readers must follow it exactly.
 */
#include "engine/scripting/fields/ScriptFieldsStreamedWrite.h"

#include "engine/core/Math/AnimationCurve.h"
#include "engine/core/Math/AnimationCurveTransfer.h"
#include "engine/core/Math/Gradient.h"
#include "engine/core/Math/GradientTransfer.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/fields/ScriptFieldOperationTable.h"
#include "engine/scripting/fields/ScriptFieldTransfer.h"
#include "engine/scripting/fields/internal/StreamedFieldAccess.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "platform/runtime/System/Object.h"


namespace
{
// The cast is unchecked. It holds because these operations are registered under
// kTransferKindStreamedBinaryWrite alone, whose transfer is a StreamWriteTransfer.
StreamWriteTransfer& Writer(TransferExecutionContext& context)
{
    return *static_cast<StreamWriteTransfer*>(context.transfer);
}

// Text of a managed string slot as written: UTF-8, cut before the first NUL character.
EngineString StringForWrite(ScriptingStringPtr const* slot)
{
    EngineString text = ScriptingStringToCppForField(slot);
    // A managed string may hold a NUL in the middle: "ab", NUL, "cd" goes out as "ab" with length
    // 2. The swapped read measures with strlen, so it would drop the tail anyway.
    const size_t nul = text.find('\0');
    if (nul != EngineString::npos)
        text.resize(nul);
    return text;
}

// Fields and array elements both come through here, so the alignment follows each string and not
// just the whole array. "abc" takes 4 length bytes, 3 text bytes and 1 byte of padding, and the
// next value starts on a multiple of 4.
void WriteString(StreamWriteTransfer& writer, ScriptingStringPtr const* slot)
{
    EngineString text = StringForWrite(slot);
    writer.ValueString(text);
    writer.Align();
}

// Only the ID goes to the transfer, as a local copy, so the managed wrapper is not touched by the
// write.
void WriteObjectReference(StreamWriteTransfer& writer, ScriptingObjectPtr object, uint32_t metaFlags)
{
    int32_t instanceID = GetInstanceIDFromScriptingWrapper(object);
    TransferPPtrValue(writer, instanceID, metaFlags);
}

// The sequence left, right, top, bottom is part of the format. It takes 16 bytes, the figure the
// swapped read uses per element to bound its counts.
void WriteRectOffset(StreamWriteTransfer& writer, const RectOffsetRecord& record)
{
    BlockWriteCursor& cursor = writer.GetCursor();
    cursor.Write(&record.left, 4);
    cursor.Write(&record.right, 4);
    cursor.Write(&record.top, 4);
    cursor.Write(&record.bottom, 4);
}

// Works on a native copy, so the managed curve stays as it is. The type tree and the swapped read
// call the same TransferAnimationCurve, which keeps the three forms in step; the name "data" does
// not reach this stream.
void WriteCurve(StreamWriteTransfer& writer, ScriptingObjectPtr object)
{
    AnimationCurve curve = EngineValueCopy<AnimationCurve>(object);
    TransferAnimationCurve(writer, "data", curve);
}

void WriteGradient(StreamWriteTransfer& writer, ScriptingObjectPtr object)
{
    GradientNEW gradient = EngineValueCopy<GradientNEW>(object);
    TransferGradient(writer, "data", gradient);
}

void WriteStyle(StreamWriteTransfer& writer, ScriptingObjectPtr object)
{
    // No Align follows, because the alignment points of a style lie inside its member list.
    GUIStyleRecord style = EngineValueCopy<GUIStyleRecord>(object);
    TransferGUIStyleMembers(writer, style);
}

// ---- Single fields ----

// One value of kBytes bytes; 1- and 2-byte values are followed by alignment.
template <int kBytes>
void WriteScalar(const TransferOperand& operand, TransferExecutionContext& context)
{
    BlockWriteCursor& cursor = Writer(context).GetCursor();
    cursor.Write(FieldAddress(operand, context), kBytes);
    // A bool at stream offset 8 takes one byte and three of padding, so the next value starts at
    // 12. Values of 4 and 8 bytes leave the alignment as it was.
    if (kBytes < 4)
        cursor.Align();
}

// Composite values: kWords floats or integers, each through the fast or the slow path.
template <int kWords>
void WriteWords(const TransferOperand& operand, TransferExecutionContext& context)
{
    // No alignment is needed, since whole 4-byte words keep the position on a multiple of 4.
    // Bounds, with six words, takes 24 bytes.
    BlockWriteCursor& cursor = Writer(context).GetCursor();
    const char* words = static_cast<const char*>(FieldAddress(operand, context));
    for (int i = 0; i < kWords; ++i)
        cursor.Write(words + 4 * i, 4);
}

// The struct holds the matrix column by column; the stream carries it row by row.
void WriteMatrixAt(BlockWriteCursor& cursor, const float* matrix)
{
    // Rows form the outer loop. Row 1, column 2 is read from matrix[9] and goes out as the seventh
    // value; exchanging the loops would store the transposed matrix.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            cursor.Write(&matrix[4 * column + row], 4);
}

void WriteMatrixField(const TransferOperand& operand, TransferExecutionContext& context)
{
    WriteMatrixAt(Writer(context).GetCursor(), static_cast<const float*>(FieldAddress(operand, context)));
}

void WriteStringField(const TransferOperand& operand, TransferExecutionContext& context)
{
    WriteString(Writer(context), static_cast<ScriptingStringPtr const*>(FieldAddress(operand, context)));
}

void WriteObjectReferenceField(const TransferOperand& operand, TransferExecutionContext& context)
{
    WriteObjectReference(Writer(context), *static_cast<ScriptingObjectPtr*>(FieldAddress(operand, context)),
                         operand.field.metaFlags);
}

void WriteCurveField(const TransferOperand& operand, TransferExecutionContext& context)
{
    // The field's memory holds a managed reference, not the curve itself, so it is loaded once
    // before the native value is copied. The gradient, rect offset and style fields work the same
    // way.
    WriteCurve(Writer(context), *static_cast<ScriptingObjectPtr*>(FieldAddress(operand, context)));
}

void WriteGradientField(const TransferOperand& operand, TransferExecutionContext& context)
{
    WriteGradient(Writer(context), *static_cast<ScriptingObjectPtr*>(FieldAddress(operand, context)));
}

void WriteRectOffsetField(const TransferOperand& operand, TransferExecutionContext& context)
{
    WriteRectOffset(Writer(context),
                    EngineValueCopy<RectOffsetRecord>(*static_cast<ScriptingObjectPtr*>(FieldAddress(operand, context))));
}

void WriteStyleField(const TransferOperand& operand, TransferExecutionContext& context)
{
    WriteStyle(Writer(context), *static_cast<ScriptingObjectPtr*>(FieldAddress(operand, context)));
}

// ---- Array elements (context.arraySlot: the array and its count, -1 when null) ----

int32_t SlotCount(const TransferExecutionContext& context)
{
    // A missing slot, a null array and the count -1 all become 0, so the callers need no null case
    // of their own. The count is taken from the slot and not from the array object, so whoever
    // fills the slot decides how many elements are written.
    const ScriptArraySlot* slot = context.arraySlot;
    return slot == nullptr || slot->array == nullptr || slot->count < 0 ? 0 : slot->count;
}

// Uses the slot without a check, so call it only for an index below SlotCount. The callers ensure
// this with a count test or their loop condition.
void* ElementAddress(const TransferExecutionContext& context, int32_t index, int32_t elementSize)
{
    return GetScriptingArrayElementAddress(context.arraySlot->array, index, elementSize);
}

// Elements stored as their bytes, packed; 1- and 2-byte elements are followed by one alignment.
template <int kElementSize>
void WriteBulkElements(const TransferOperand&, TransferExecutionContext& context)
{
    // Depends on array elements lying next to each other in memory, so one address and one length
    // cover them all. Three chars take 4 count bytes, 6 data bytes and 2 of padding.
    StreamWriteTransfer& writer = Writer(context);
    const int32_t count = SlotCount(context);
    writer.GetCursor().Write(&count, 4);
    // An empty array has no element 0 whose address could be taken, yet its count is already
    // written. The count is widened before the multiplication: 200 million elements of 16 bytes
    // give 3.2 billion, more than an int32_t holds.
    if (count > 0)
        writer.GetCursor().WriteBytes(ElementAddress(context, 0, kElementSize), size_t(count) * kElementSize);
    if (kElementSize < 4)
        writer.Align();
}

// Matrices cannot be copied in bulk like the other value types, because each must be turned from
// columns to rows. The stride of 64 is 16 floats of 4 bytes.
void WriteMatrixElements(const TransferOperand&, TransferExecutionContext& context)
{
    BlockWriteCursor& cursor = Writer(context).GetCursor();
    const int32_t count = SlotCount(context);
    cursor.Write(&count, 4);
    for (int32_t i = 0; i < count; ++i)
        WriteMatrixAt(cursor, static_cast<const float*>(ElementAddress(context, i, 64)));
}

// Elements that are managed references, each written by write(writer, element, operand).
template <void (*kWrite)(StreamWriteTransfer&, ScriptingObjectPtr const*, const TransferOperand&)>
void WriteReferenceElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    // The element writer is a template argument, so each kind gets its own instance that fits the
    // table's plain function type. The stride is the size of a pointer because these arrays hold
    // references, not values.
    StreamWriteTransfer& writer = Writer(context);
    const int32_t count = SlotCount(context);
    writer.GetCursor().Write(&count, 4);
    for (int32_t i = 0; i < count; ++i)
        kWrite(writer, static_cast<ScriptingObjectPtr const*>(ElementAddress(context, i, sizeof(void*))), operand);
}

void WriteStringElement(StreamWriteTransfer& writer, ScriptingObjectPtr const* element, const TransferOperand&)
{
    // The shared loop passes each slot as an object reference. For this kind the slot holds a
    // string, so the cast only restores its type.
    WriteString(writer, reinterpret_cast<ScriptingStringPtr const*>(element));
}
void WriteObjectReferenceElement(StreamWriteTransfer& writer, ScriptingObjectPtr const* element,
                                 const TransferOperand& operand)
{
    WriteObjectReference(writer, *element, operand.field.metaFlags);
}
void WriteCurveElement(StreamWriteTransfer& writer, ScriptingObjectPtr const* element, const TransferOperand&)
{
    WriteCurve(writer, *element);
}
void WriteGradientElement(StreamWriteTransfer& writer, ScriptingObjectPtr const* element, const TransferOperand&)
{
    WriteGradient(writer, *element);
}
void WriteRectOffsetElement(StreamWriteTransfer& writer, ScriptingObjectPtr const* element, const TransferOperand&)
{
    WriteRectOffset(writer, EngineValueCopy<RectOffsetRecord>(*element));
}

void WriteStyleElement(StreamWriteTransfer& writer, ScriptingObjectPtr const* element, const TransferOperand&)
{
    WriteStyle(writer, *element);
}

// Arrays of nested classes: the count, then each element's fields by the sub-list (null
// elements of reference classes become new default instances first).
void WriteNestedArrayElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    const int32_t count = SlotCount(context);
    Writer(context).GetCursor().Write(&count, 4);
    // The cleaned count goes back into the slot, so a null array's -1 becomes 0 and
    // RunNestedArrayElements works with the same number the stream has just received. Without this
    // the elements could disagree with the stored count.
    context.arraySlot->count = count;
    RunNestedArrayElements(operand, context);
}
} // namespace

void RegisterStreamedWriteScriptFieldOperations()
{
    // Kinds not assigned below, such as FieldKindEnum and FieldKindNestedClass, and table.nested
    // keep whatever the table type gives them by default.
    ScriptFieldOperationTable table;
    TransferOperation* single = table.single;
    TransferOperation* array = table.array;

    // Kinds of equal width share one operation, because the bits are written without
    // interpretation: a Single goes out just like an Int32.
    single[FieldKindBoolean] = single[FieldKindSByte] = single[FieldKindByte] = &WriteScalar<1>;
    single[FieldKindChar] = single[FieldKindInt16] = single[FieldKindUInt16] = &WriteScalar<2>;
    single[FieldKindInt32] = single[FieldKindUInt32] = single[FieldKindSingle] = &WriteScalar<4>;
    single[FieldKindInt64] = single[FieldKindUInt64] = single[FieldKindDouble] = &WriteScalar<8>;
    single[FieldKindString] = &WriteStringField;
    single[FieldKindVector2] = &WriteWords<2>;
    single[FieldKindVector3] = &WriteWords<3>;
    single[FieldKindVector4] = single[FieldKindRect] = single[FieldKindQuaternion] = &WriteWords<4>;
    single[FieldKindColor] = &WriteWords<4>;
    single[FieldKindBounds] = &WriteWords<6>;
    single[FieldKindMatrix4x4] = &WriteMatrixField;
    single[FieldKindColor32] = single[FieldKindLayerMask] = &WriteWords<1>;
    single[FieldKindObjectReference] = &WriteObjectReferenceField;
    single[FieldKindAnimationCurve] = &WriteCurveField;
    single[FieldKindGradient] = &WriteGradientField;
    single[FieldKindRectOffset] = &WriteRectOffsetField;
    single[FieldKindGUIStyle] = &WriteStyleField;

    // The template argument here is the size of a whole element in bytes, not a number of words:
    // Vector3 is WriteWords<3> above and WriteBulkElements<12> below. A wrong size would shift
    // everything stored after the array.
    array[FieldKindBoolean] = array[FieldKindSByte] = array[FieldKindByte] = &WriteBulkElements<1>;
    array[FieldKindChar] = array[FieldKindInt16] = array[FieldKindUInt16] = &WriteBulkElements<2>;
    array[FieldKindInt32] = array[FieldKindUInt32] = array[FieldKindSingle] = &WriteBulkElements<4>;
    array[FieldKindInt64] = array[FieldKindUInt64] = array[FieldKindDouble] = &WriteBulkElements<8>;
    array[FieldKindString] = &WriteReferenceElements<&WriteStringElement>;
    array[FieldKindVector2] = &WriteBulkElements<8>;
    array[FieldKindVector3] = &WriteBulkElements<12>;
    array[FieldKindVector4] = array[FieldKindRect] = array[FieldKindQuaternion] = &WriteBulkElements<16>;
    array[FieldKindColor] = &WriteBulkElements<16>;
    array[FieldKindBounds] = &WriteBulkElements<24>;
    array[FieldKindMatrix4x4] = &WriteMatrixElements;
    array[FieldKindColor32] = array[FieldKindLayerMask] = &WriteBulkElements<4>;
    array[FieldKindObjectReference] = &WriteReferenceElements<&WriteObjectReferenceElement>;
    array[FieldKindAnimationCurve] = &WriteReferenceElements<&WriteCurveElement>;
    array[FieldKindGradient] = &WriteReferenceElements<&WriteGradientElement>;
    array[FieldKindRectOffset] = &WriteReferenceElements<&WriteRectOffsetElement>;
    array[FieldKindGUIStyle] = &WriteReferenceElements<&WriteStyleElement>;
    table.nestedArray = &WriteNestedArrayElements;

    // Registered last, when the entries are filled, and under the kind that the cast in Writer
    // relies on.
    RegisterScriptFieldOperations(kTransferKindStreamedBinaryWrite, table);
}
