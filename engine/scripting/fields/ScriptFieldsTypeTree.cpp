/*
 * Describes script fields as a tree of named and typed nodes by running a class's commands against
 * a TypeTreeBuildTransfer. Single fields and array elements both go through AddValueNode, which
 * picks the node's shape by kind, while nested classes run their sub-commands between a BeginField
 * and its EndField, so the children land inside the parent. Field values do not matter: memory is
 * passed only because the transfer calls take references. Names, type names, versions, flags and
 * alignment make up the result, so their order and nesting must match what the streamed operations
 * store.
 */
#include "engine/scripting/fields/ScriptFieldsTypeTree.h"

#include "engine/core/Math/AnimationCurve.h"
#include "engine/core/Math/AnimationCurveTransfer.h"
#include "engine/core/Math/Gradient.h"
#include "engine/core/Math/GradientTransfer.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/scripting/fields/ScriptFieldCommandBuilder.h"
#include "engine/scripting/fields/ScriptFieldOperationTable.h"
#include "engine/scripting/fields/ScriptFieldTransfer.h"
#include "engine/scripting/fields/internal/ElementTypes.h"
#include "engine/scripting/fields/internal/StreamedFieldAccess.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"

#include <cstring>

namespace
{
// The cast relies on the table being registered for kTransferKindTypeTree only.
TypeTreeBuildTransfer& TreeBuilder(TransferExecutionContext& context)
{
    return *static_cast<TypeTreeBuildTransfer*>(context.transfer);
}

// Scratch values for fields of an absent instance (the tree never reads them).
union TreeScratch
{
    // 64 bytes hold the largest value passed by memory here, a 4x4 matrix of 16 floats.
    uint8_t bytes[64];
    float floats[16];
};

// The field's memory, or the scratch when the target has no data.
void* TreeFieldAddress(const TransferOperand& operand, TransferExecutionContext& context, TreeScratch& scratch)
{
    // Without an instance there is no base to which a field offset could be added. The scratch
    // belongs to the caller and must outlive the use of the returned pointer.
    if (context.target.data == nullptr)
        return scratch.bytes;
    return FieldAddress(operand, context);
}

void AddScalarValue(Transfer& transfer, int32_t width, void* memory)
{
    // Only the size selects the call: a Single goes through ValueUInt32, and its real type is
    // known from the name given to BeginField. Width 8 falls to the default branch.
    switch (width)
    {
    case 1: transfer.ValueUInt8(*static_cast<uint8_t*>(memory)); break;
    case 2: transfer.ValueUInt16(*static_cast<uint16_t*>(memory)); break;
    case 4: transfer.ValueUInt32(*static_cast<uint32_t*>(memory)); break;
    default: transfer.ValueUInt64(*static_cast<uint64_t*>(memory)); break;
    }
}

void AddFloatLeaves(Transfer& transfer, float* values, const char* const* names, int count, uint32_t flags)
{
    for (int i = 0; i < count; ++i)
        TransferField(transfer, names[i], values[i], flags);
}

// The node of one value of a kind named `name` (the field, or "data" for an element), with the
// given flags; memory is the value (never read), klass the class of a referenced object.
void AddValueNode(Transfer& transfer, ScriptingClassPtr klass, ScriptFieldKind kind, const char* name,
                  uint32_t flags, void* memory)
{
    static const char* const kRectNames[4] = {"x", "y", "width", "height"};
    static const char* const kColorNames[4] = {"r", "g", "b", "a"};
    const int32_t width = GetScriptFieldKindPrimitiveWidth(kind);
    // Kinds with a primitive width are finished here, so the switch below deals only with strings,
    // composite values and object-backed kinds.
    if (width > 0)
    {
        transfer.BeginField(name, GetScriptFieldKindTypeName(kind), flags);
        AddScalarValue(transfer, width, memory);
        transfer.EndField();
        return;
    }
    switch (kind)
    {
    case FieldKindString:
    {
        // Uses an empty local instead of memory, which for this kind holds a managed reference and
        // not an EngineString. The curve, gradient, rect offset and style cases do the same with
        // default values.
        EngineString text;
        TransferField(transfer, name, text, flags);
        break;
    }
    case FieldKindVector2: TransferVector2f(transfer, name, *static_cast<Vector2f*>(memory), flags); break;
    case FieldKindVector3: TransferVector3f(transfer, name, *static_cast<Vector3f*>(memory), flags); break;
    case FieldKindVector4: TransferVector4f(transfer, name, *static_cast<Vector4f*>(memory), flags); break;
    case FieldKindQuaternion: TransferQuaternionf(transfer, name, *static_cast<Quaternionf*>(memory), flags); break;
    case FieldKindMatrix4x4: TransferMatrix4x4f(transfer, name, *static_cast<Matrix4x4f*>(memory), flags); break;
    case FieldKindRect:
        transfer.BeginField(name, "Rectf", flags);
        // The version belongs to the Rectf node, so it is set while that node is open and before
        // its children are added.
        transfer.SetVersion(2);
        AddFloatLeaves(transfer, static_cast<float*>(memory), kRectNames, 4, 0);
        transfer.EndField();
        break;
    case FieldKindBounds:
        transfer.BeginField(name, "AABB", flags);
        // The memory is seen as two vectors: the centre at byte 0 and the extent at byte 12.
        // Together they are the six words the streamed write stores for Bounds.
        TransferVector3f(transfer, "m_Center", static_cast<Vector3f*>(memory)[0]);
        TransferVector3f(transfer, "m_Extent", static_cast<Vector3f*>(memory)[1]);
        transfer.EndField();
        break;
    case FieldKindColor:
        transfer.BeginField(name, "ColorRGBA", flags | kTransferMetaCompactValue);
        AddFloatLeaves(transfer, static_cast<float*>(memory), kColorNames, 4, 1);
        transfer.EndField();
        break;
    case FieldKindColor32:
        // Shares its type name with the float colour above. Version 2 and the single "rgba" child
        // tell the two apart: one 4-byte word here, four floats there.
        transfer.BeginField(name, "ColorRGBA", flags);
        transfer.SetVersion(2);
        TransferFieldAs(transfer, "rgba", "unsigned int", *static_cast<uint32_t*>(memory), 1);
        transfer.EndField();
        break;
    case FieldKindLayerMask:
        transfer.BeginField(name, "BitField", flags);
        transfer.SetVersion(2);
        TransferFieldAs(transfer, "m_Bits", "unsigned int", *static_cast<uint32_t*>(memory), 0x400001);
        transfer.EndField();
        break;
    case FieldKindObjectReference:
    {
        char typeName[256];
        // The referenced class becomes part of the node's type name, which is why callers pass the
        // field's class for a single field and the element class for an array.
        MakePPtrTypeName(typeName, klass);
        int32_t instanceID = 0;
        TransferPPtr(transfer, name, typeName, instanceID, flags);
        break;
    }
    case FieldKindAnimationCurve:
    {
        AnimationCurve curve;
        TransferAnimationCurve(transfer, name, curve, flags);
        break;
    }
    case FieldKindGradient:
    {
        GradientNEW gradient;
        TransferGradient(transfer, name, gradient, flags);
        break;
    }
    case FieldKindRectOffset:
    {
        RectOffsetRecord offset;
        TransferRectOffsetRecord(transfer, name, offset, flags);
        break;
    }
    case FieldKindGUIStyle:
    {
        GUIStyleRecord style;
        TransferGUIStyleRecord(transfer, name, style, flags);
        break;
    }
    default: break;
    }
}

void AddSingleField(const TransferOperand& operand, TransferExecutionContext& context)
{
    TypeTreeBuildTransfer& builder = TreeBuilder(context);
    TreeScratch scratch{};
    AddValueNode(builder, operand.field.fieldClass, operand.kind, operand.field.name, operand.field.metaFlags,
                 TreeFieldAddress(operand, context, scratch));
    // Follows the streamed write, which pads after 1- and 2-byte values. A tree without this mark
    // would place the next field too early.
    const int32_t width = GetScriptFieldKindPrimitiveWidth(operand.kind);
    if (width == 1 || width == 2)
        builder.Align();
}

void AddArrayField(const TransferOperand& operand, TransferExecutionContext& context)
{
    TypeTreeBuildTransfer& builder = TreeBuilder(context);
    builder.BeginField(operand.field.name, "vector", operand.field.metaFlags);
    // The real length plays no part: the element is described once as "data", whether the array is
    // null, empty or long. That is also why the scratch is used even when an instance exists.
    int32_t size = 0;
    builder.BeginArray(size, 0);
    TreeScratch scratch{};
    AddValueNode(builder, operand.elementClass, operand.kind, "data", 0, scratch.bytes);
    builder.EndArray();
    const int32_t width = GetScriptFieldKindPrimitiveWidth(operand.kind);
    // Alignment is marked in two places, inside the field's node here and after it below. A Byte
    // or Boolean array gets both marks, an SByte array only the outer one, as do Char, Int16 and
    // UInt16 arrays. Wider elements get neither.
    if (width == 1 && operand.kind != FieldKindSByte)
        builder.Align();
    builder.EndField();
    if (width == 1 || width == 2)
        builder.Align();
}

void AddNestedClass(const TransferOperand& operand, TransferExecutionContext& context)
{
    TypeTreeBuildTransfer& builder = TreeBuilder(context);
    // Takes the start of the nested class's commands and moves the outer run past them; otherwise
    // they would run again against the containing class.
    const TransferCommand* sub = SkipSubCommands(context, operand.subCommandCount);
    TransferTarget nested;
    nested.klass = operand.field.fieldClass;
    if (operand.field.elementType == kElementClass)
    {
        nested.hasHeader = 1;
        // The field holds a reference, so the nested data is an object of its own, with a header.
        // The last argument asks for an object to be created when the field is null, so building a
        // tree can change the instance.
        nested.data = GetScriptFieldObject(context.target, operand.field, true);
    }
    else if (context.target.data != nullptr)
    {
        // A nested value is embedded in its parent: its data starts at the field's offset and has
        // no object header.
        nested.hasHeader = 0;
        nested.data = context.target.FieldAddress(operand.field.offset);
    }
    builder.BeginField(operand.field.name, operand.field.typeName, operand.field.metaFlags);
    // Nested classes inside this one come back to the same operations through this call, so the
    // depth of the tree follows the depth of the command list.
    RunTransferCommands(sub, operand.subCommandCount, builder, context.key, nested);
    builder.EndField();
}

// Arrays of nested classes: the element class described once, against no instance.
void AddNestedArray(const TransferOperand& operand, TransferExecutionContext& context)
{
    TypeTreeBuildTransfer& builder = TreeBuilder(context);
    const TransferCommand* sub = SkipSubCommands(context, operand.subCommandCount);
    // The element class's name goes on the outer node, with an empty text when it is null, while
    // the element node below has a fixed type name.
    builder.BeginField(operand.field.name, operand.elementClassName != nullptr ? operand.elementClassName : "",
                       operand.field.metaFlags);
    int32_t size = 0;
    builder.BeginArray(size, 0);
    builder.BeginField("data", "Generic Mono", 0);
    // The target has no data, so TreeFieldAddress hands out scratch memory for the fields below.
    RunTransferCommands(sub, operand.subCommandCount, builder, context.key, TransferTarget{0, nullptr, nullptr});
    builder.EndField();
    builder.EndArray();
    builder.EndField();
}
} // namespace

void RegisterTypeTreeScriptFieldOperations()
{
    ScriptFieldOperationTable table;
    // One pair of functions serves all these kinds, because AddValueNode branches on the kind
    // itself. A new kind is registered here by itself, but without a primitive width or a case in
    // that switch it adds no node of its own.
    for (int kind = FieldKindBoolean; kind < kScriptFieldKindCount; ++kind)
    {
        if (kind == FieldKindEnum || kind == FieldKindNestedClass)
            continue;
        table.single[kind] = &AddSingleField;
        table.array[kind] = &AddArrayField;
    }
    // Nested classes have their own entries because they carry sub-commands, which is also why
    // FieldKindNestedClass is passed over in the loop.
    table.nested = &AddNestedClass;
    table.nestedArray = &AddNestedArray;
    RegisterScriptFieldOperations(kTransferKindTypeTree, table);
}
