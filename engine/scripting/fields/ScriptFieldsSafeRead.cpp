/*
 * Reads script fields from data whose stored type tree may differ from the current class, finding
 * each field, member and array element by name. SafeReading provides the hooks from which
 * ScriptFieldReadOperations fills the operation table, and the free functions above it read
 * leaves, value classes and references. They all share the reader's current node: a BeginTransfer
 * that does not report kFieldAbsent opens a node, which must be closed by EndTransfer before the
 * next sibling is read. Type names come from one static table that has to be resolved before the
 * first read, which registration takes care of.
 */
#include "engine/scripting/fields/ScriptFieldsSafeRead.h"

#include "engine/core/Math/AnimationCurveTransfer.h"
#include "engine/core/Math/GradientTransfer.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Strings/CommonString.h"
#include "engine/scripting/fields/ScriptFieldCommandBuilder.h"
#include "engine/scripting/fields/internal/ElementTypes.h"
#include "engine/scripting/fields/internal/ScriptFieldReadOperations.h"
#include "engine/serialize/SafeReadTransfer.h"
#include "platform/runtime/System/String.h"

#include <cstring>

namespace
{
SafeReadTransfer& SafeReader(TransferExecutionContext& context)
{
    // Unchecked cast: valid because this table is registered for kTransferKindSafeBinaryRead only.
    return *static_cast<SafeReadTransfer*>(context.transfer);
}

// The order matches the floats in memory, so shorter vectors use just the first two or three
// names.
const char* const kSafeVectorMembers[4] = {"x", "y", "z", "w"};
const char* const kSafeRectMembers[4] = {"x", "y", "width", "height"};
const char* const kSafeColorMembers[4] = {"r", "g", "b", "a"};
// Indexed by 4 * row + column, so "e12" is entry 6.
const char* const kSafeMatrixMembers[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                            "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};

// Reads the current field's stored value of `width` bytes, or converts it (result -1). A stored
// node of the requested type whose byte size is not that width reads as zeros.
void ReadOpenLeaf(SafeReadTransfer& reader, int result, ConversionFunction conversion, void* destination, size_t width)
{
    // With neither a positive result nor a conversion the destination is left alone, so a caller
    // that wants a default must set it beforehand.
    if (result > 0)
    {
        const SafeReadStackEntry* entry = reader.GetCurrentEntry();
        if (entry == nullptr || entry->node.ByteSize() != int32_t(width))
            memset(destination, 0, width);
        else
            reader.ReadStoredValue(destination, width);
    }
    else if (conversion != nullptr)
    {
        // The stored node is still open here, so the conversion can take the old value from the
        // reader; the caller closes the node afterwards.
        conversion(destination, reader);
    }
}

// A leaf member `name` of the current field requested as `type`; absent: unchanged.
void ReadLeafMember(SafeReadTransfer& reader, const char* name, const char* type, void* destination, size_t width)
{
    // Shortcut that deals with the member completely when it succeeds. It leaves no node open,
    // hence no EndTransfer on this path.
    if (reader.ReadNextLeaf(name, type, destination, width))
        return;
    ConversionFunction conversion = nullptr;
    // The final `false` makes the stored type count, and the conversion covers a mismatch.
    // Compound values pass `true` and no conversion, which accepts any stored type name.
    const int result = reader.BeginTransfer(name, type, &conversion, false);
    if (result == SafeReadTransfer::kFieldAbsent)
        return;
    ReadOpenLeaf(reader, result, conversion, destination, width);
    reader.EndTransfer();
}

void ReadFloatMembers(SafeReadTransfer& reader, float* values, const char* const* names, int count)
{
    // Each component is looked up separately: if the data lacks "y", only `values[1]` keeps its
    // old value.
    for (int i = 0; i < count; ++i)
        ReadLeafMember(reader, names[i], "float", &values[i], 4);
}

// A "Vector3f" member of the current field (the bounds' centre and extent).
void ReadVector3Member(SafeReadTransfer& reader, const char* name, float* values)
{
    if (reader.BeginTransfer(name, "Vector3f", nullptr, true) == SafeReadTransfer::kFieldAbsent)
        return;
    ReadFloatMembers(reader, values, kSafeVectorMembers, 3);
    reader.EndTransfer();
}

// The members of a value class into its memory, with its node current.
void ReadValueClassMembers(SafeReadTransfer& reader, ScriptFieldKind kind, void* memory)
{
    // The float kinds need `memory` to be consecutive floats without gaps; Color32 and LayerMask
    // use the same address as a single 4-byte word.
    float* floats = static_cast<float*>(memory);
    switch (kind)
    {
    case FieldKindVector2: ReadFloatMembers(reader, floats, kSafeVectorMembers, 2); break;
    case FieldKindVector3: ReadFloatMembers(reader, floats, kSafeVectorMembers, 3); break;
    case FieldKindVector4:
    case FieldKindQuaternion: ReadFloatMembers(reader, floats, kSafeVectorMembers, 4); break;
    case FieldKindRect: ReadFloatMembers(reader, floats, kSafeRectMembers, 4); break;
    case FieldKindColor: ReadFloatMembers(reader, floats, kSafeColorMembers, 4); break;
    // Names run row by row and memory column by column: "e12" (row 1, column 2) is name 4 * 1 + 2
    // = 6 and lands in `floats[4 * 2 + 1]`, which is `floats[9]`.
    case FieldKindMatrix4x4:
        // eRC is row R, column C; memory holds the matrix column by column.
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                ReadLeafMember(reader, kSafeMatrixMembers[4 * row + column], "float", &floats[4 * column + row], 4);
        break;
    // Six floats in a row: the centre fills 0 to 2 and the extent 3 to 5.
    case FieldKindBounds:
        ReadVector3Member(reader, "m_Center", floats);
        ReadVector3Member(reader, "m_Extent", floats + 3);
        break;
    case FieldKindColor32: ReadLeafMember(reader, "rgba", "unsigned int", memory, 4); break;
    case FieldKindLayerMask: ReadLeafMember(reader, "m_Bits", "unsigned int", memory, 4); break;
    default: break;
    }
}

// The built-in names as the common-strings buffer's own texts, which the stored trees' names
// are compared with by address.
const char* CommonText(const char* text)
{
    // A text the buffer lacks is returned as passed. The pointer is kept in a static table, so it
    // must stay valid as long as that table is used.
    const char* common = FindCommonString(text);
    return common != nullptr ? common : text;
}

// Names handed to BeginTransfer, with `requested` indexed by ScriptFieldKind. Until
// ResolveSafeReadNames has run, `requested` holds null pointers and the other members hold plain
// literals, whose addresses need not be those of the common-strings buffer.
struct SafeNames
{
    const char* requested[kScriptFieldKindCount] = {};
    const char* vector = "vector";
    const char* array = "Array";
    const char* data = "data";
    const char* string = "string";
};

SafeNames& SafeReadNames()
{
    // The language guards the construction of this static against concurrent first calls, but not
    // later writes to it, so the names must be resolved before any reading thread uses them.
    static SafeNames names;
    return names;
}

void ResolveSafeReadNames()
{
    SafeNames& names = SafeReadNames();
    for (int kind = 0; kind < kScriptFieldKindCount; ++kind)
    {
        const char* name = GetScriptFieldKindTypeName(ScriptFieldKind(kind));
        // A kind without a type name gets an empty text, so readers are never handed a null name.
        names.requested[kind] = CommonText(name != nullptr ? name : "");
    }
    // Object references never compare their requested name.
    names.requested[FieldKindObjectReference] = "PPtr<$>";
    names.vector = CommonText("vector");
    names.array = CommonText("Array");
    names.data = CommonText("data");
    names.string = CommonText("string");
}

// Members missing from the data keep what the record already holds.
void ReadRectOffsetMembers(SafeReadTransfer& reader, RectOffsetRecord& value)
{
    ReadLeafMember(reader, "m_Left", "int", &value.left, 4);
    ReadLeafMember(reader, "m_Right", "int", &value.right, 4);
    ReadLeafMember(reader, "m_Top", "int", &value.top, 4);
    ReadLeafMember(reader, "m_Bottom", "int", &value.bottom, 4);
}

// The stored type name a kind requests.
const char* SafeRequestedTypeName(ScriptFieldKind kind)
{
    // An out-of-range kind yields an empty name instead of indexing past the table.
    return kind >= 0 && kind < kScriptFieldKindCount ? SafeReadNames().requested[kind] : "";
}

bool IsValueClassKind(ScriptFieldKind kind)
{
    // Relies on the enum keeping the value classes contiguous; a kind inserted between these two
    // would be read as a value class.
    return kind >= FieldKindVector3 && kind <= FieldKindLayerMask;
}

// The instance ID of a persistent pointer below the current node (0 when its members are
// absent).
int32_t ReadOpenReference(SafeReadTransfer& reader, uint32_t metaFlags)
{
    int32_t instanceID = 0;
    TransferPPtrValue(reader, instanceID, metaFlags);
    return instanceID;
}

// The branch is picked at compile time, so each instantiation contains one reader only. Whatever
// is not a curve, gradient or style falls into the last branch and must have the rect-offset
// members; a new engine type needs a branch of its own.
template <class T>
void ReadEngineValueMembers(SafeReadTransfer& reader, const char* name, T& value)
{
    if constexpr (std::is_same_v<T, AnimationCurve>)
    {
        TransferAnimationCurve(reader, name, value);
    }
    else if constexpr (std::is_same_v<T, GradientNEW>)
    {
        TransferGradient(reader, name, value);
    }
    else if constexpr (std::is_same_v<T, GUIStyleRecord>)
    {
        TransferGUIStyleRecord(reader, name, value);
    }
    else
    {
        // RectOffset: the named form accepting any stored type name.
        if (reader.BeginTransfer(name, "RectOffset", nullptr, true) == SafeReadTransfer::kFieldAbsent)
            return;
        ReadRectOffsetMembers(reader, value);
        reader.EndTransfer();
    }
}

// The safe read: every field looked up by name in the stored type tree.
struct SafeReading
{
    using Reader = SafeReadTransfer;
    // StreamReading, which reads values in stream order, sets both of these to false.
    static constexpr bool kFindsFieldsByName = true;
    static constexpr bool kKeepsBooleansZeroOrOne = true;

    // `kBytes` has to agree with the width of `operand.kind`: a stored node of the requested type
    // but another size is read as zeros. No alignment step follows narrow values, unlike in
    // StreamReading, since the position comes from the stored tree.
    template <int kBytes>
    static void ReadPrimitive(SafeReadTransfer& reader, const TransferOperand& operand, void* address)
    {
        ReadLeafMember(reader, operand.field.name, SafeRequestedTypeName(operand.kind), address, size_t(kBytes));
    }

    template <ScriptFieldKind kKind>
    static void ReadValueClassField(SafeReadTransfer& reader, const TransferOperand& operand, void* address)
    {
        // Any stored type name is accepted, so compatibility is decided member by member: those
        // that are found are read, the others keep their values.
        if (reader.BeginTransfer(operand.field.name, SafeRequestedTypeName(kKind), nullptr, true) ==
            SafeReadTransfer::kFieldAbsent)
            return;
        ReadValueClassMembers(reader, kKind, address);
        reader.EndTransfer();
    }

    static bool ReadString(SafeReadTransfer& reader, const char* name, EngineString& text)
    {
        ConversionFunction conversion = nullptr;
        const int result = reader.BeginTransfer(name, SafeReadNames().string, &conversion, false);
        if (result == SafeReadTransfer::kFieldAbsent)
            return false;
        // The conversion is never run for strings, so a field stored as another type leaves `text`
        // as the caller passed it.
        if (result > 0)
            reader.ValueString(text);
        reader.EndTransfer();
        // Asks about the field just closed, so no other transfer may come between EndTransfer and
        // this call.
        return reader.DidReadLastField();
    }

    static bool ReadReference(SafeReadTransfer& reader, const char* name, uint32_t metaFlags, int32_t& instanceID)
    {
        if (reader.BeginTransfer(name, "PPtr<$>", nullptr, true) == SafeReadTransfer::kFieldAbsent)
            return false;
        // An absent field leaves `instanceID` alone, but a present one without pointer members
        // sets it to 0.
        instanceID = ReadOpenReference(reader, metaFlags);
        reader.EndTransfer();
        return reader.DidReadLastField();
    }

    template <class T>
    static bool ReadEngineValue(SafeReadTransfer& reader, const char* name, T& value)
    {
        ReadEngineValueMembers(reader, name, value);
        // The readers above return nothing, so the reader itself is asked whether the field was
        // found.
        return reader.DidReadLastField();
    }

    // The stored "vector" and its "Array" (without it: read as empty); the count as stored.
    static bool BeginElements(SafeReadTransfer& reader, const TransferOperand& operand, ScriptArraySlot& slot, size_t,
                              int32_t& count)
    {
        const SafeNames& names = SafeReadNames();
        // Returning true leaves two nodes open, the vector and its array, which EndElements must
        // close. Returning false leaves none open, and an absent field also leaves the script
        // array untouched.
        if (reader.BeginTransfer(operand.field.name, names.vector, nullptr, true) == SafeReadTransfer::kFieldAbsent)
            return false;
        if (!reader.BeginArrayTransfer(names.array, names.array, count))
        {
            // The vector node is closed here because the caller does not call EndElements after a
            // false result.
            reader.EndTransfer();
            ResizeScriptArraySlot(operand, slot, 0);
            return false;
        }
        // A negative stored count is treated as an empty array, so callers can size and loop with
        // it directly.
        if (count < 0)
            count = 0;
        return true;
    }

    static void EndElements(SafeReadTransfer& reader)
    {
        // Closed in the reverse order of BeginElements, the inner array first.
        reader.EndArrayTransfer();
        reader.EndTransfer();
    }

    static void ReadElementsByName(SafeReadTransfer& reader, const TransferOperand& operand, ScriptArraySlot& slot,
                                   int32_t size);
    static void NestedClass(const TransferOperand& operand, TransferExecutionContext& context);
    static void NestedArrayElements(const TransferOperand& operand, TransferExecutionContext& context);
};

// ---- Array elements ----

// Element i of a fixed-size kind read at the current "data" node (found with result).
void ReadOpenElement(SafeReadTransfer& reader, const TransferOperand& operand, ScriptArraySlot& slot, int32_t index,
                     int result, ConversionFunction conversion)
{
    // Expects `slot.array` to hold more than `index` elements and the reader to stand on the
    // element's node. Only kinds with a primitive width use `conversion`; the others read members
    // or require a match.
    const ScriptFieldKind kind = operand.kind;
    const int32_t width = GetScriptFieldKindPrimitiveWidth(kind);
    if (width > 0)
    {
        ReadOpenLeaf(reader, result, conversion, GetScriptingArrayElementAddress(slot.array, index, width), size_t(width));
        return;
    }
    if (IsValueClassKind(kind))
    {
        // The stride is the runtime's element size, not the stored one, because the address lies
        // in the managed array.
        const int32_t size = int32_t(GetScriptingElementSize(operand.elementClass));
        ReadValueClassMembers(reader, kind, GetScriptingArrayElementAddress(slot.array, index, size));
        return;
    }
    if (kind == FieldKindObjectReference)
    {
        *ScriptReferenceElement(slot, index) =
            ScriptingObjectFromInstanceID(ReadOpenReference(reader, operand.field.metaFlags), reader, operand.elementClass);
        return;
    }
    if (kind == FieldKindString)
    {
        // Stays empty unless the stored type matched, so a mismatch produces an empty string
        // object rather than a null element.
        EngineString text;
        if (result > 0)
            reader.ValueString(text);
        *ScriptReferenceElement(slot, index) = CreateScriptingString(text.c_str(), int32_t(strlen(text.c_str())));
        return;
    }
    if (kind == FieldKindRectOffset)
    {
        // Starts from a fresh record, so members missing from the data do not carry over from the
        // previous element.
        RectOffsetRecord value;
        ReadRectOffsetMembers(reader, value);
        AssignEngineValue(ScriptElementObject(operand, slot, index), value);
    }
}

// Sets every element of a reused array of plain elements back to zero (the elements the stored
// data lacks read as their default).
void ClearPlainElements(const TransferOperand& operand, ScriptArraySlot& slot)
{
    if (slot.array == nullptr || slot.count <= 0)
        return;
    const ScriptFieldKind kind = operand.kind;
    // Strings, references and rect offsets are left alone: their elements are object pointers, not
    // plain bytes.
    if (GetScriptFieldKindPrimitiveWidth(kind) == 0 && !IsValueClassKind(kind))
        return;
    const int32_t size = int32_t(GetScriptingElementSize(operand.elementClass));
    // Clears the whole block at once: 5 elements of 12 bytes are 60 bytes from the address of
    // element 0.
    memset(GetScriptingArrayElementAddress(slot.array, 0, size), 0, size_t(size) * size_t(slot.count));
}

// Elements of a fixed-width kind stored as asked right after the count, all read at once.
bool ReadPlainElementsInPlace(SafeReadTransfer& reader, const TransferOperand& operand, ScriptArraySlot& slot,
                              int32_t size)
{
    const int32_t width = GetScriptFieldKindPrimitiveWidth(operand.kind);
    // Kinds without a primitive width stop at the first test, before an element address is
    // computed with width 0.
    return width > 0 && reader.ReadElementsInPlace(GetScriptingArrayElementAddress(slot.array, 0, width), size,
                                                   SafeRequestedTypeName(operand.kind), width);
}

// Elements of plain, string, reference and rect-offset kinds: all at once when stored as asked
// right after the count; else by element position when the stored element has a fixed size,
// element by element otherwise.
void SafeReading::ReadElementsByName(SafeReadTransfer& reader, const TransferOperand& operand, ScriptArraySlot& slot,
                                     int32_t size)
{
    // The slot must already be sized to `size`, since every path below writes elements 0 to size -
    // 1.
    if (size <= 0 || ReadPlainElementsInPlace(reader, operand, slot, size))
        return;
    const SafeNames& names = SafeReadNames();
    const ScriptFieldKind kind = operand.kind;
    // For these kinds the stored type name has to match or be converted; references and rect
    // offsets accept any name.
    const bool primitive = GetScriptFieldKindPrimitiveWidth(kind) > 0 || kind == FieldKindString;
    const char* type = SafeRequestedTypeName(kind);
    ConversionFunction conversion = nullptr;
    // The first element is opened as a probe: its result chooses between reading by position and
    // looking up each element.
    const int probe = reader.BeginTransfer(names.data, type, &conversion, !primitive);
    if (probe == SafeReadTransfer::kFieldMatchesFixedSize)
    {
        const SafeReadStackEntry* entry = reader.GetCurrentEntry();
        // Start of element 0, from which PlaceArrayElement derives the place of every other
        // element.
        const int64_t first = entry->position;
        const int32_t width = GetScriptFieldKindPrimitiveWidth(kind);
        // A stored element whose size disagrees with its type reads as zeros.
        const bool sizeFits = width == 0 || entry->node.ByteSize() == width;
        // Placing the last element first proves that the whole run lies inside the object; placing
        // element 0 afterwards puts the reader back at the start, so the order of the two calls
        // matters. With 100 elements of 4 bytes, the single read takes 400 bytes. Swapped data is
        // excluded because the bytes are copied unchanged.
        if (width > 0 && sizeFits && !reader.NeedsSwapBytes() && reader.PlaceArrayElement(first, size - 1) &&
            reader.PlaceArrayElement(first, 0))
        {
            // Elements of the stored width back to back, all inside the object: one read.
            reader.ReadStoredBytes(GetScriptingArrayElementAddress(slot.array, 0, width), size_t(size) * size_t(width));
        }
        else
        {
            // Cleared beforehand because elements that cannot be placed are skipped below, and
            // with a wrong stored size the loop does not run at all.
            ClearPlainElements(operand, slot);
            for (int32_t i = 0; i < size && sizeFits; ++i)
            {
                // The probe's result stands for every element, as they share one stored type, and
                // its node stays open through the loop.
                if (reader.PlaceArrayElement(first, i))
                    ReadOpenElement(reader, operand, slot, i, probe, nullptr);
            }
        }
        reader.EndTransfer();
    }
    else
    {
        // A probe that found something has left element 0 open. It is closed and the array
        // restarted, otherwise the loop would begin after the element the probe took.
        if (probe != SafeReadTransfer::kFieldAbsent)
            reader.EndTransfer();
        ClearPlainElements(operand, slot);
        reader.RestartArrayElements();
        for (int32_t i = 0; i < size; ++i)
        {
            const int found = reader.BeginTransfer(names.data, type, &conversion, !primitive);
            if (found == SafeReadTransfer::kFieldAbsent)
            {
                // A missing string becomes an empty one instead of null. Plain elements keep the
                // zero set above, and references keep what the array held.
                if (kind == FieldKindString)
                    *ScriptReferenceElement(slot, i) = CreateScriptingString("", 0);
                continue;
            }
            ReadOpenElement(reader, operand, slot, i, found, conversion);
            reader.EndTransfer();
        }
    }
    if (kind == FieldKindRectOffset)
    {
        // Elements absent from the data still hold an object.
        for (int32_t i = 0; i < size; ++i)
            ScriptElementObject(operand, slot, i);
    }
}

// ---- Nested classes ----

void SafeReading::NestedClass(const TransferOperand& operand, TransferExecutionContext& context)
{
    SafeReadTransfer& reader = SafeReader(context);
    TransferTarget nested;
    nested.klass = operand.field.fieldClass;
    if (operand.field.elementType == kElementClass)
    {
        nested.hasHeader = 1;
        // The object is created before the field is looked up, so a class field absent from the
        // data still ends up non-null.
        nested.data = GetScriptFieldObject(context.target, operand.field, true);
    }
    else
    {
        nested.hasHeader = 0;
        // An embedded struct has no object of its own: its data is the owner's memory at the field
        // offset.
        nested.data = context.target.FieldAddress(operand.field.offset);
    }
    // Done ahead of both early returns, so the sub-commands are skipped whether or not the field
    // can be read.
    const TransferCommand* sub = SkipSubCommands(context, operand.subCommandCount);
    if (nested.data == nullptr)
        return;
    if (reader.BeginTransfer(operand.field.name, operand.field.typeName, nullptr, true) == SafeReadTransfer::kFieldAbsent)
        return;
    // Runs with the field's node open, so the sub-commands look up their names among its members.
    RunTransferCommands(sub, operand.subCommandCount, reader, context.key, nested);
    reader.EndTransfer();
}

void SafeReading::NestedArrayElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    SafeReadTransfer& reader = SafeReader(context);
    const TransferCommand* sub = SkipSubCommands(context, operand.subCommandCount);
    ScriptArraySlot& slot = *context.arraySlot;
    // This is only the name asked for; the calls using it accept any stored type name.
    const char* elementName = operand.elementClassName != nullptr ? operand.elementClassName : "Generic Mono";
    if (reader.BeginTransfer(operand.field.name, elementName, nullptr, true) == SafeReadTransfer::kFieldAbsent)
        return;
    int32_t size = slot.count;
    // The limit passed here bounds counts of elements that store no bytes, which the bytes left
    // cannot bound. If no array is found, the script array keeps its contents, whereas
    // BeginElements empties it.
    if (reader.BeginArrayTransfer("Array", "Array", size, MostScriptArrayElements(operand)))
    {
        // A negative size skips both the resize and the reading, leaving the array as it was.
        if (size >= 0)
            ResizeScriptArraySlot(operand, slot, size);
        if (size > 0 && slot.array != nullptr)
        {
            const int probe = reader.BeginTransfer("data", elementName, nullptr, true);
            TransferTarget element;
            // Elements of fixed size are reached by position while the probe's node stays open,
            // and that node is closed once after the loop.
            if (probe == SafeReadTransfer::kFieldMatchesFixedSize)
            {
                const int64_t first = reader.GetCurrentEntry()->position;
                for (int32_t i = 0; i < size; ++i)
                {
                    // The reader is placed first; if the element lies outside the object, no
                    // target is requested and the element is passed over.
                    if (reader.PlaceArrayElement(first, i) && GetNestedArrayElementTarget(operand, slot, i, element))
                        RunTransferCommands(sub, operand.subCommandCount, reader, context.key, element);
                }
                reader.EndTransfer();
            }
            else
            {
                // As in ReadElementsByName, the probe is undone so that the loop starts again from
                // element 0.
                if (probe != SafeReadTransfer::kFieldAbsent)
                    reader.EndTransfer();
                reader.RestartArrayElements();
                for (int32_t i = 0; i < size; ++i)
                {
                    // Comes before BeginTransfer, so skipping the element here leaves no node
                    // open.
                    if (!GetNestedArrayElementTarget(operand, slot, i, element))
                        continue;
                    if (reader.BeginTransfer("data", elementName, nullptr, true) == SafeReadTransfer::kFieldAbsent)
                        continue;
                    RunTransferCommands(sub, operand.subCommandCount, reader, context.key, element);
                    reader.EndTransfer();
                }
            }
        }
        // Closed only if the array was opened, while the field's own node below is closed in both
        // cases.
        reader.EndArrayTransfer();
    }
    reader.EndTransfer();
}
} // namespace

// Instantiated here because SafeReading lies in the unnamed namespace and cannot be named from
// another source file.
template struct ScriptFieldReadOperations<SafeReading>;

void RegisterSafeReadScriptFieldOperations()
{
    // Has to come before the table is registered: a read that started earlier would request null
    // type names.
    ResolveSafeReadNames();
    ScriptFieldOperationTable table;
    ScriptFieldReadOperations<SafeReading>::Fill(table);
    RegisterScriptFieldOperations(kTransferKindSafeBinaryRead, table);
}
