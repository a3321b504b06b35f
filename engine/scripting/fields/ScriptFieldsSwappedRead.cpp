/*
 * Reads script fields from a stream in the other byte order and stores them in a managed instance.
 * The framework picks an operation from the table registered at the end; it takes the reader from
 * the context, reads through ReadSwappedValue or the transfer functions shared with the other
 * kinds, and then stores the result. Array operations follow one path: read a bounded count,
 * resize the slot, then fill the elements through the slot's array. The reader's position carries
 * over from one call to the next, so each operation must consume just the bytes the write
 * produced, alignment included.
 */
#include "engine/scripting/fields/ScriptFieldsSwappedRead.h"

#include "engine/core/Math/AnimationCurve.h"
#include "engine/core/Math/AnimationCurveTransfer.h"
#include "engine/core/Math/Gradient.h"
#include "engine/core/Math/GradientTransfer.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/scripting/fields/ScriptFieldOperationTable.h"
#include "engine/scripting/fields/ScriptFieldTransfer.h"
#include "engine/scripting/fields/internal/StreamedFieldAccess.h"
#include "engine/serialize/SwappedStreamReadTransfer.h"
#include "platform/runtime/System/String.h"

#include <cstring>
#include <type_traits>

namespace
{
// Least stored bytes of one element, for bounding counts before sizing anything (as in the
// streamed read).
constexpr size_t kSwappedMinStringBytes = 4;
constexpr size_t kSwappedMinCurveBytes = 12;
constexpr size_t kSwappedMinGradientBytes = 66;
// Four 4-byte integers, as WriteRectOffset stores them. This size is exact, while the curve,
// gradient and style figures are lower limits.
constexpr size_t kSwappedRectOffsetBytes = 16;
constexpr size_t kSwappedReferenceBytes = 12;
// A limit set too high would turn a good array into an empty one; one set too low would only let a
// larger allocation pass. Ten styles need at least 3480 bytes left in the object.
constexpr size_t kSwappedMinStyleBytes = 348;

SwappedStreamReadTransfer& SwappedReader(TransferExecutionContext& context)
{
    // Unchecked, and valid because the table is registered only for the swapped read kind.
    return *static_cast<SwappedStreamReadTransfer*>(context.transfer);
}

// One value of kBytes bytes at destination, reversed when wider than one byte.
template <int kBytes>
void ReadSwappedValue(SwappedStreamReadTransfer& reader, void* destination)
{
    // The branch is chosen at compile time, and the last one takes whatever is not 1, 2 or 4. Use
    // this only with widths 1, 2, 4 and 8. A single byte has no order to reverse, so it comes
    // straight from the cursor.
    if constexpr (kBytes == 1)
    {
        reader.GetCursor().Read(destination, 1);
    }
    else if constexpr (kBytes == 2)
    {
        uint16_t value = 0;
        reader.ValueUInt16(value);
        memcpy(destination, &value, 2);
    }
    else if constexpr (kBytes == 4)
    {
        // The value is reversed in an integer and then copied as bits, so the destination may
        // equally be a float. Stored bytes 3F 80 00 00 become 00 00 80 3F in memory, which is 1.0f
        // on a little-endian machine.
        uint32_t value = 0;
        reader.ValueUInt32(value);
        memcpy(destination, &value, 4);
    }
    else
    {
        // Eight bytes are reversed as one unit: 01 to 08 become 08 to 01. Two 4-byte reads would
        // leave the halves in the wrong places, so doubles and 64-bit integers must come here.
        uint64_t value = 0;
        reader.ValueUInt64(value);
        memcpy(destination, &value, 8);
    }
}

ScriptingStringPtr ReadSwappedString(SwappedStreamReadTransfer& reader)
{
    EngineString bytes;
    reader.ValueString(bytes);
    reader.Align();
    // strlen ends the text at the first zero byte. The bytes after it have been consumed from the
    // stream but do not reach the managed string; an empty text still creates a string, of length
    // 0.
    return CreateScriptingString(bytes.c_str(), int32_t(strlen(bytes.c_str())));
}

// expected is the class the result must fit: single fields pass the field's class and arrays their
// element class. Both take the ID through a local that starts at 0.
ScriptingObjectPtr ReadSwappedReference(SwappedStreamReadTransfer& reader, uint32_t metaFlags, ScriptingClassPtr expected)
{
    int32_t instanceID = 0;
    TransferPPtrValue(reader, instanceID, metaFlags);
    return ScriptingObjectFromInstanceID(instanceID, reader, expected);
}

// The stream carries the matrix row by row; the struct holds it column by column.
void ReadSwappedMatrixAt(SwappedStreamReadTransfer& reader, float* matrix)
{
    // Mirrors WriteMatrixAt: the seventh stored value is row 1, column 2 and lands in matrix[9].
    // Each float is reversed on its own.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            ReadSwappedValue<4>(reader, &matrix[4 * column + row]);
}

template <class T>
T ReadSwappedEngineValue(SwappedStreamReadTransfer& reader)
{
    // Reads into a native value first, so no managed object is involved while the stream is being
    // consumed. The last branch takes every type not named before it and is meant for
    // RectOffsetRecord; a new type needs its own branch above it.
    T value;
    if constexpr (std::is_same_v<T, AnimationCurve>)
        TransferAnimationCurve(reader, "data", value);
    else if constexpr (std::is_same_v<T, GradientNEW>)
        TransferGradient(reader, "data", value);
    else if constexpr (std::is_same_v<T, GUIStyleRecord>)
        TransferGUIStyleMembers(reader, value);
    else
        TransferRectOffsetMembers(reader, value);
    return value;
}

// ---- Single fields ----

template <int kBytes>
void ReadSwappedScalar(const TransferOperand& operand, TransferExecutionContext& context)
{
    SwappedStreamReadTransfer& reader = SwappedReader(context);
    ReadSwappedValue<kBytes>(reader, FieldAddress(operand, context));
    // Skips the padding the write adds after 1- and 2-byte values. Without it the next field would
    // start inside that padding.
    if (kBytes < 4)
        reader.Align();
}

// Value classes: kWords 32-bit words, each reversed.
template <int kWords>
void ReadSwappedWords(const TransferOperand& operand, TransferExecutionContext& context)
{
    // A Vector3 is three separate reversals at offsets 0, 4 and 8. Reversing the 12 bytes as one
    // block would also exchange x and z.
    char* words = static_cast<char*>(FieldAddress(operand, context));
    for (int i = 0; i < kWords; ++i)
        ReadSwappedValue<4>(SwappedReader(context), words + 4 * i);
}

// The four channel bytes keep their stream order.
void ReadSwappedColor32(const TransferOperand& operand, TransferExecutionContext& context)
{
    // Reads past the reversing calls on purpose: as a 4-byte value, the channels r, g, b, a would
    // arrive as a, b, g, r.
    SwappedReader(context).GetCursor().Read(FieldAddress(operand, context), 4);
}

void ReadSwappedMatrixField(const TransferOperand& operand, TransferExecutionContext& context)
{
    ReadSwappedMatrixAt(SwappedReader(context), static_cast<float*>(FieldAddress(operand, context)));
}

// In the assignment the right side is evaluated first, so the new string exists before the address
// of the slot is computed.
void ReadSwappedStringField(const TransferOperand& operand, TransferExecutionContext& context)
{
    *static_cast<ScriptingStringPtr*>(FieldAddress(operand, context)) = ReadSwappedString(SwappedReader(context));
}

void ReadSwappedReferenceField(const TransferOperand& operand, TransferExecutionContext& context)
{
    *static_cast<ScriptingObjectPtr*>(FieldAddress(operand, context)) =
        ReadSwappedReference(SwappedReader(context), operand.field.metaFlags, operand.field.fieldClass);
}

template <class T>
void ReadSwappedEngineValueField(const TransferOperand& operand, TransferExecutionContext& context)
{
    // The value is read before the managed object is fetched or created, so the stream position
    // does not depend on the state of the field.
    const T value = ReadSwappedEngineValue<T>(SwappedReader(context));
    ScriptingObjectPtr object = GetScriptFieldObject(context.target, operand.field, true);
    AssignEngineValue(object, value);
    // The callback must come after the assignment, so that it sees the values just read and not
    // the old ones.
    if constexpr (std::is_same_v<T, GUIStyleRecord>)
        InvokeGUIStyleAfterDeserialize(object);
}

// ---- Array elements ----

// The reversed element count, bounded by the bytes left (minimumBytesEach per element).
int32_t ReadSwappedElementCount(SwappedStreamReadTransfer& reader, size_t minimumBytesEach)
{
    int32_t count = 0;
    reader.BeginArray(count, 0);
    // With 100 bytes left, a count of 30 Vector3 elements would need 360, so it becomes 0. The
    // product is formed in size_t so that a large count cannot wrap. A minimum of 1 skips this
    // test and leaves the bounding to BeginArray.
    if (count > 0 && minimumBytesEach > 1 && !reader.GetCursor().RequireBytes(size_t(count) * minimumBytesEach))
        count = 0;
    return count;
}

// Fixed-size elements of kWords members of kMemberBytes each, member by member; arrays of 1-
// and 2-byte elements are aligned once after the last.
template <int kMemberBytes, int kWords>
void ReadSwappedElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    SwappedStreamReadTransfer& reader = SwappedReader(context);
    ScriptArraySlot& slot = *context.arraySlot;
    // The element size serves as the bound for the count, as the stride and as the test for
    // alignment. A Vector3 array uses <4, 3>, which gives 12.
    constexpr int32_t kElementSize = kMemberBytes * kWords;
    const int32_t count = ReadSwappedElementCount(reader, kElementSize);
    // Resizing may put another array into the slot, so element addresses are taken only afterwards
    // and through slot.array. If the slot holds no array after it, the loop does not run.
    ResizeScriptArraySlot(operand, slot, count);
    for (int32_t i = 0; i < count && slot.array != nullptr; ++i)
    {
        char* element = static_cast<char*>(GetScriptingArrayElementAddress(slot.array, i, kElementSize));
        for (int word = 0; word < kWords; ++word)
            ReadSwappedValue<kMemberBytes>(reader, element + kMemberBytes * word);
    }
    // Five bools take 4 count bytes, 5 data bytes and 3 of padding. The alignment comes once after
    // the loop, because the elements themselves are packed.
    if (kElementSize < 4)
        reader.Align();
}

// Color32 elements: the bytes as stored.
void ReadSwappedColor32Elements(const TransferOperand& operand, TransferExecutionContext& context)
{
    SwappedStreamReadTransfer& reader = SwappedReader(context);
    ScriptArraySlot& slot = *context.arraySlot;
    const int32_t count = ReadSwappedElementCount(reader, 4);
    ResizeScriptArraySlot(operand, slot, count);
    // Only the count needed reversing, so the elements are copied in one block. The test keeps the
    // address of element 0 from being taken in an empty or absent array.
    if (count > 0 && slot.array != nullptr)
        reader.ReadDirect(GetScriptingArrayElementAddress(slot.array, 0, 4), size_t(count) * 4);
}

void ReadSwappedMatrixElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    SwappedStreamReadTransfer& reader = SwappedReader(context);
    ScriptArraySlot& slot = *context.arraySlot;
    const int32_t count = ReadSwappedElementCount(reader, 64);
    ResizeScriptArraySlot(operand, slot, count);
    for (int32_t i = 0; i < count && slot.array != nullptr; ++i)
        ReadSwappedMatrixAt(reader, static_cast<float*>(GetScriptingArrayElementAddress(slot.array, i, 64)));
}

void ReadSwappedStringElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    SwappedStreamReadTransfer& reader = SwappedReader(context);
    ScriptArraySlot& slot = *context.arraySlot;
    // Even an empty string stores its 4-byte length, hence the minimum. ReadSwappedString aligns
    // after each element, so nothing follows the loop.
    const int32_t count = ReadSwappedElementCount(reader, kSwappedMinStringBytes);
    ResizeScriptArraySlot(operand, slot, count);
    for (int32_t i = 0; i < count && slot.array != nullptr; ++i)
        *ScriptReferenceElement(slot, i) = ReadSwappedString(reader);
}

void ReadSwappedReferenceElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    SwappedStreamReadTransfer& reader = SwappedReader(context);
    ScriptArraySlot& slot = *context.arraySlot;
    const int32_t count = ReadSwappedElementCount(reader, kSwappedReferenceBytes);
    ResizeScriptArraySlot(operand, slot, count);
    // The expected class is elementClass here, because the field's own class describes the array
    // or List and not what it holds.
    for (int32_t i = 0; i < count && slot.array != nullptr; ++i)
        *ScriptReferenceElement(slot, i) = ReadSwappedReference(reader, operand.field.metaFlags, operand.elementClass);
}

// The type and its minimum size are given separately, so the table must pair them correctly.
template <class T, size_t kMinBytes>
void ReadSwappedEngineValueElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    SwappedStreamReadTransfer& reader = SwappedReader(context);
    ScriptArraySlot& slot = *context.arraySlot;
    const int32_t count = ReadSwappedElementCount(reader, kMinBytes);
    ResizeScriptArraySlot(operand, slot, count);
    for (int32_t i = 0; i < count && slot.array != nullptr; ++i)
    {
        const T value = ReadSwappedEngineValue<T>(reader);
        AssignEngineValue(ScriptElementObject(operand, slot, i), value);
    }
    if constexpr (std::is_same_v<T, GUIStyleRecord>)
    {
        // A second pass, so the first callback runs only when all styles of the array have been
        // read and assigned. The elements are fetched again from the slot, where the first loop
        // left an object for each.
        for (int32_t i = 0; i < count && slot.array != nullptr; ++i)
            InvokeGUIStyleAfterDeserialize(*ScriptReferenceElement(slot, i));
    }
}

void ReadSwappedNestedArrayElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    ScriptArraySlot& slot = *context.arraySlot;
    // The stored size of a nested element depends on its class and is not known here, so the
    // minimum is 1. The slot must be resized before the sub-commands run on its elements.
    const int32_t count = ReadSwappedElementCount(SwappedReader(context), 1);
    ResizeScriptArraySlot(operand, slot, count);
    RunNestedArrayElements(operand, context);
}
} // namespace

void RegisterSwappedReadScriptFieldOperations()
{
    ScriptFieldOperationTable table;
    TransferOperation* single = table.single;
    TransferOperation* array = table.array;

    single[FieldKindBoolean] = single[FieldKindSByte] = single[FieldKindByte] = &ReadSwappedScalar<1>;
    single[FieldKindChar] = single[FieldKindInt16] = single[FieldKindUInt16] = &ReadSwappedScalar<2>;
    single[FieldKindInt32] = single[FieldKindUInt32] = single[FieldKindSingle] = &ReadSwappedScalar<4>;
    single[FieldKindInt64] = single[FieldKindUInt64] = single[FieldKindDouble] = &ReadSwappedScalar<8>;
    single[FieldKindString] = &ReadSwappedStringField;
    single[FieldKindVector2] = &ReadSwappedWords<2>;
    single[FieldKindVector3] = &ReadSwappedWords<3>;
    single[FieldKindVector4] = single[FieldKindRect] = single[FieldKindQuaternion] = &ReadSwappedWords<4>;
    single[FieldKindColor] = &ReadSwappedWords<4>;
    single[FieldKindBounds] = &ReadSwappedWords<6>;
    single[FieldKindMatrix4x4] = &ReadSwappedMatrixField;
    // Color32 and LayerMask share one operation in the write but part here: the colour keeps its
    // byte order, while the mask is a 32-bit number and must be reversed.
    single[FieldKindColor32] = &ReadSwappedColor32;
    single[FieldKindLayerMask] = &ReadSwappedWords<1>;
    single[FieldKindObjectReference] = &ReadSwappedReferenceField;
    single[FieldKindAnimationCurve] = &ReadSwappedEngineValueField<AnimationCurve>;
    single[FieldKindGradient] = &ReadSwappedEngineValueField<GradientNEW>;
    single[FieldKindRectOffset] = &ReadSwappedEngineValueField<RectOffsetRecord>;
    single[FieldKindGUIStyle] = &ReadSwappedEngineValueField<GUIStyleRecord>;

    // The arguments are the bytes per member and the members per element. Their product must equal
    // the element size used by the streamed write, for example 4 times 6 for the 24 bytes of
    // Bounds.
    array[FieldKindBoolean] = array[FieldKindSByte] = array[FieldKindByte] = &ReadSwappedElements<1, 1>;
    array[FieldKindChar] = array[FieldKindInt16] = array[FieldKindUInt16] = &ReadSwappedElements<2, 1>;
    array[FieldKindInt32] = array[FieldKindUInt32] = array[FieldKindSingle] = &ReadSwappedElements<4, 1>;
    array[FieldKindInt64] = array[FieldKindUInt64] = array[FieldKindDouble] = &ReadSwappedElements<8, 1>;
    array[FieldKindString] = &ReadSwappedStringElements;
    // Vector2 is as large as a Double but must not use <8, 1>: reversing all 8 bytes together
    // would exchange x and y.
    array[FieldKindVector2] = &ReadSwappedElements<4, 2>;
    array[FieldKindVector3] = &ReadSwappedElements<4, 3>;
    array[FieldKindVector4] = array[FieldKindRect] = array[FieldKindQuaternion] = &ReadSwappedElements<4, 4>;
    array[FieldKindColor] = &ReadSwappedElements<4, 4>;
    array[FieldKindBounds] = &ReadSwappedElements<4, 6>;
    array[FieldKindMatrix4x4] = &ReadSwappedMatrixElements;
    array[FieldKindColor32] = &ReadSwappedColor32Elements;
    array[FieldKindLayerMask] = &ReadSwappedElements<4, 1>;
    array[FieldKindObjectReference] = &ReadSwappedReferenceElements;
    array[FieldKindAnimationCurve] = &ReadSwappedEngineValueElements<AnimationCurve, kSwappedMinCurveBytes>;
    array[FieldKindGradient] = &ReadSwappedEngineValueElements<GradientNEW, kSwappedMinGradientBytes>;
    array[FieldKindRectOffset] = &ReadSwappedEngineValueElements<RectOffsetRecord, kSwappedRectOffsetBytes>;
    array[FieldKindGUIStyle] = &ReadSwappedEngineValueElements<GUIStyleRecord, kSwappedMinStyleBytes>;
    table.nestedArray = &ReadSwappedNestedArrayElements;

    // The kind given here is what makes the cast in SwappedReader valid.
    RegisterScriptFieldOperations(kTransferKindStreamedBinaryReadSwapped, table);
}
