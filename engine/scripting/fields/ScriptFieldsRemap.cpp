/*
 * Presents the object references held by script fields to a ReferenceRemapTransfer, one instance
 * ID at a time, and stores the managed object of the resulting ID back. Single-field operations
 * find their field through the operand's address, array operations loop over `context.arraySlot`,
 * and nested operations run the class's sub-commands against a new target. Styles are remapped on
 * a copied record that is then assigned back. All operations share the remapper's stack of meta
 * flags, so every push is matched by a pop before the operation returns.
 */
#include "engine/scripting/fields/ScriptFieldsRemap.h"

#include "engine/scripting/fields/ScriptFieldOperationTable.h"
#include "engine/scripting/fields/ScriptFieldTransfer.h"
#include "engine/scripting/fields/internal/ElementTypes.h"
#include "engine/scripting/fields/internal/StreamedFieldAccess.h"
#include "engine/serialize/ReferenceRemapTransfer.h"

namespace
{
ReferenceRemapTransfer& Remapper(TransferExecutionContext& context)
{
    // Unchecked cast: it holds because these operations are registered for kTransferKindRemapPPtr
    // only, so the context must carry a ReferenceRemapTransfer.
    return *static_cast<ReferenceRemapTransfer*>(context.transfer);
}

// The remapped ID (the same ID without write-back).
int32_t RemapReferenceID(ReferenceRemapTransfer& remap, int32_t instanceID)
{
    // The remapper sees the ID even without write-back; only its answer is dropped. If it answers
    // 40 for 12, the result is 40 with write-back and 12 without.
    const int32_t remapped = remap.RemapInstanceID(instanceID, 0);
    return remap.WritesRemapResults() ? remapped : instanceID;
}

// A null array field becomes an empty array (stored back only with write-back).
void EnsureRemapSlotArray(const TransferOperand& operand, ScriptArraySlot& slot)
{
    // A negative count is treated like a missing array. Callers still test `slot.array`
    // afterwards, because it may remain null.
    if (slot.array == nullptr || slot.count < 0)
        ResizeScriptArraySlot(operand, slot, 0);
}

void RemapReferenceField(const TransferOperand& operand, TransferExecutionContext& context)
{
    ReferenceRemapTransfer& remap = Remapper(context);
    auto* field = static_cast<ScriptingObjectPtr*>(FieldAddress(operand, context));
    remap.PushMetaFlags(operand.field.metaFlags);
    // The flags must be on the stack during this call only, so they are popped before the managed
    // object is looked up.
    const int32_t instanceID = RemapReferenceID(remap, GetInstanceIDFromScriptingWrapper(*field));
    remap.PopMetaFlags();
    *field = ScriptingObjectFromInstanceID(instanceID, remap, operand.field.fieldClass);
}

void RemapReferenceElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    ReferenceRemapTransfer& remap = Remapper(context);
    ScriptArraySlot& slot = *context.arraySlot;
    EnsureRemapSlotArray(operand, slot);
    // An array that is still null counts as empty, so the loop never touches it.
    const int32_t count = slot.array != nullptr ? slot.count : 0;
    remap.PushMetaFlags(operand.field.metaFlags);
    for (int32_t i = 0; i < count; ++i)
    {
        ScriptingObjectPtr* element = ScriptReferenceElement(slot, i);
        const int32_t instanceID = RemapReferenceID(remap, GetInstanceIDFromScriptingWrapper(*element));
        *element = ScriptingObjectFromInstanceID(instanceID, remap, operand.elementClass);
    }
    remap.PopMetaFlags();
}

// The style's references presented in state order, then the font.
void RemapStyleRecord(ReferenceRemapTransfer& remap, GUIStyleRecord& style)
{
    // Changes the record only; the caller has to assign it back to the managed style.
    for (GUIStyleStateRecord& state : style.states)
        state.background = RemapReferenceID(remap, state.background);
    style.font = RemapReferenceID(remap, style.font);
}

void RemapStyleField(const TransferOperand& operand, TransferExecutionContext& context)
{
    ReferenceRemapTransfer& remap = Remapper(context);
    auto* field = static_cast<ScriptingObjectPtr*>(FieldAddress(operand, context));
    // The style is created first because the copy below reads through the object.
    if (*field == nullptr)
        *field = NewDefaultScriptObject(operand.field.fieldClass);
    GUIStyleRecord style = EngineValueCopy<GUIStyleRecord>(*field);
    remap.PushMetaFlags(operand.field.metaFlags);
    RemapStyleRecord(remap, style);
    remap.PopMetaFlags();
    AssignEngineValue(*field, style);
    // Runs after the assignment so that the style's own follow-up work sees the remapped
    // references.
    InvokeGUIStyleAfterDeserialize(*field);
}

void RemapStyleElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    ReferenceRemapTransfer& remap = Remapper(context);
    ScriptArraySlot& slot = *context.arraySlot;
    EnsureRemapSlotArray(operand, slot);
    const int32_t count = slot.array != nullptr ? slot.count : 0;
    remap.PushMetaFlags(operand.field.metaFlags);
    for (int32_t i = 0; i < count; ++i)
    {
        ScriptingObjectPtr element = *ScriptReferenceElement(slot, i);
        GUIStyleRecord style = EngineValueCopy<GUIStyleRecord>(element);
        RemapStyleRecord(remap, style);
        // The destination is fetched through ScriptElementObject rather than taken from `element`,
        // so the slot decides which object receives the record.
        AssignEngineValue(ScriptElementObject(operand, slot, i), style);
    }
    remap.PopMetaFlags();
    // A separate pass, made once every element is assigned and the flags are popped. It reads the
    // elements from the slot again instead of reusing pointers from the first loop.
    for (int32_t i = 0; i < count; ++i)
        InvokeGUIStyleAfterDeserialize(*ScriptReferenceElement(slot, i));
}

void RemapNestedClass(const TransferOperand& operand, TransferExecutionContext& context)
{
    ReferenceRemapTransfer& remap = Remapper(context);
    // Taken before the null check below, so the sub-commands are skipped even when there is no
    // object to run them on.
    const TransferCommand* sub = SkipSubCommands(context, operand.subCommandCount);
    TransferTarget nested;
    nested.klass = operand.field.fieldClass;
    // A class field refers to a separate object with a header, which is created when missing. Any
    // other nested type lies inside its owner's memory at the field offset and has no header.
    if (operand.field.elementType == kElementClass)
    {
        nested.hasHeader = 1;
        nested.data = GetScriptFieldObject(context.target, operand.field, true);
    }
    else
    {
        nested.hasHeader = 0;
        nested.data = context.target.data != nullptr ? context.target.FieldAddress(operand.field.offset) : nullptr;
    }
    if (nested.data == nullptr)
        return;
    // Kept pushed while the sub-commands run, so the flags of nested fields combine with those of
    // this field.
    remap.PushMetaFlags(operand.field.metaFlags);
    RunTransferCommands(sub, operand.subCommandCount, remap, context.key, nested);
    remap.PopMetaFlags();
}

void RemapNestedArrayElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    ReferenceRemapTransfer& remap = Remapper(context);
    const TransferCommand* sub = SkipSubCommands(context, operand.subCommandCount);
    ScriptArraySlot& slot = *context.arraySlot;
    EnsureRemapSlotArray(operand, slot);
    const int32_t count = slot.array != nullptr ? slot.count : 0;
    remap.PushMetaFlags(operand.field.metaFlags);
    for (int32_t i = 0; i < count; ++i)
    {
        TransferTarget element;
        // An element without a target is skipped and the remaining elements are still visited.
        if (GetNestedArrayElementTarget(operand, slot, i, element))
            RunTransferCommands(sub, operand.subCommandCount, remap, context.key, element);
    }
    remap.PopMetaFlags();
}
} // namespace

void RegisterRemapScriptFieldOperations()
{
    // Only object references, GUI styles and the nested classes that may contain them get an
    // operation; other entries keep the table's defaults.
    ScriptFieldOperationTable table;
    table.single[FieldKindObjectReference] = &RemapReferenceField;
    table.single[FieldKindGUIStyle] = &RemapStyleField;
    table.array[FieldKindObjectReference] = &RemapReferenceElements;
    table.array[FieldKindGUIStyle] = &RemapStyleElements;
    table.nested = &RemapNestedClass;
    table.nestedArray = &RemapNestedArrayElements;
    RegisterScriptFieldOperations(kTransferKindRemapPPtr, table);
}
