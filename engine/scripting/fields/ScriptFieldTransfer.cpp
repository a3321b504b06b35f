/*
 * Runs the serialized fields of a managed object through a transfer. TransferScriptFields derives
 * the kind key from the transfer's dynamic type, takes a cached command list or has a temporary
 * one built, and hands it to RunTransferCommands, which calls the operations in order. Lists are
 * flat: a nested command is followed directly by its sub-list, so the operation that owns a
 * sub-list must move the shared cursor in TransferExecutionContext past it. Nested objects and
 * array elements run that same sub-list in a fresh context with their own target.
 */
#include "engine/scripting/fields/ScriptFieldTransfer.h"

#include "engine/core/Objects/Transfer.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/ScriptingInvocationNoArgs.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/fields/ScriptArrayAccessor.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/scripting/fields/ScriptFieldCommandBuilder.h"
#include "engine/scripting/fields/ScriptFieldOperationTable.h"
#include "engine/scripting/fields/TransferCommandList.h"
#include "engine/scripting/fields/internal/ElementTypes.h"
#include "engine/serialize/ReferenceRemapTransfer.h"
#include "engine/serialize/SafeReadTransfer.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/SwappedStreamReadTransfer.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "platform/runtime/Class.h"

#include <algorithm>
#include <cstring>

namespace
{
// Offset from the start of a boxed object to its value data, used when a struct is copied into a
// box and back out for a callback.
constexpr int32_t kObjectHeaderSize = 16;

bool IsReadingKind(TransferKindKey key)
{
    return key.kindCode == kTransferKindStreamedBinaryRead || key.kindCode == kTransferKindStreamedBinaryReadSwapped ||
           key.kindCode == kTransferKindSafeBinaryRead;
}

// Whether the kind stores what it transferred back into the objects.
bool StoresBack(const TransferExecutionContext& context)
{
    if (IsReadingKind(context.key))
        return true;
    // Streamed write and type tree end up false here; for remap the answer depends on the transfer
    // itself.
    return context.key.kindCode == kTransferKindRemapPPtr && context.transfer->WritesRemapResults();
}

// The constructor runs before any stored data is laid over the object, so fields that the data
// does not cover keep their constructor values.
ScriptingObjectPtr NewDefaultInstance(ScriptingClassPtr klass)
{
    ScriptingObjectPtr object = CreateScriptingObject(klass);
    CallDefaultConstructor(object);
    return object;
}

void InvokeWithoutArguments(ScriptingMethodPtr method, ScriptingObjectPtr object)
{
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = object;
    invocation.logException = 1;
    // The exception is received in a local and not looked at further, so a throwing method does
    // not stop the transfer that called it.
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}

void TransferWithList(const TransferCommandList* cached, Transfer& transfer, TransferKindKey key,
                      ScriptingObjectPtr instance, ScriptingClassPtr klass, const ScriptFieldClassTable& classes)
{
    TransferTarget target;
    // The instance is a whole managed object, so its data pointer starts at the object header,
    // unlike a struct held inline in another object.
    target.hasHeader = 1;
    target.data = instance;
    target.klass = klass;
    if (cached != nullptr)
    {
        RunTransferCommands(*cached, transfer, key, target);
        return;
    }
    // This list lives only until the function returns, so nothing may keep a pointer to its
    // commands after the run.
    TransferCommandList list;
    ScriptFieldBuilderContext context;
    context.klass = klass;
    context.classes = &classes;
    context.operations = &GetScriptFieldOperations(static_cast<TransferKindCode>(key.kindCode));
    context.depth = 0;
    context.key = key;
    BuildScriptTransferCommands(context, list, false);
    RunTransferCommands(list, transfer, key, target);
}
} // namespace

// The first matching type wins. The swapped reader is tested before the plain one, so an object
// matching both gets the swapped key. When nothing matches, key is left untouched.
bool GetTransferKindKey(const Transfer& transfer, TransferKindKey& key)
{
    if (dynamic_cast<const StreamWriteTransfer*>(&transfer) != nullptr)
        key = kStreamedBinaryWriteKey;
    else if (dynamic_cast<const SwappedStreamReadTransfer*>(&transfer) != nullptr)
        key = kStreamedBinaryReadSwappedKey;
    else if (dynamic_cast<const StreamReadTransfer*>(&transfer) != nullptr)
        key = kStreamedBinaryReadKey;
    else if (dynamic_cast<const SafeReadTransfer*>(&transfer) != nullptr)
        key = kSafeBinaryReadKey;
    else if (dynamic_cast<const TypeTreeBuildTransfer*>(&transfer) != nullptr)
        key = kTypeTreeTransferKey;
    else if (dynamic_cast<const ReferenceRemapTransfer*>(&transfer) != nullptr)
        key = kRemapPPtrTransferKey;
    else
        return false;
    return true;
}

void TransferScriptFields(Transfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          MonoScriptCache* scriptCache)
{
    const ScriptFieldClassTable* classes = GetScriptFieldClassTable();
    TransferKindKey key;
    // A missing class table, a null argument or a transfer of another type ends the call quietly,
    // before anything is written to or read from the transfer.
    if (classes == nullptr || instance == nullptr || klass == nullptr || !GetTransferKindKey(transfer, key))
        return;
    bool depthErrorReported = false;
    // The swapped read never asks the cache. Its null, like a null from the lookup, sends
    // TransferWithList down the path that builds a list for this one call.
    const TransferCommandList* cached =
        key == kStreamedBinaryReadSwappedKey ? nullptr : GetScriptTransferCommands(scriptCache, key, depthErrorReported);
    TransferWithList(cached, transfer, key, instance, klass, *classes);
}

void TransferScriptFields(Transfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          ScriptTransferCacheSlot* cacheSlot)
{
    const ScriptFieldClassTable* classes = GetScriptFieldClassTable();
    TransferKindKey key;
    if (classes == nullptr || instance == nullptr || klass == nullptr || !GetTransferKindKey(transfer, key))
        return;
    bool depthErrorReported = false;
    const TransferCommandList* cached = key == kStreamedBinaryReadSwappedKey
                                            ? nullptr
                                            : GetScriptTransferCommands(cacheSlot, klass, key, depthErrorReported);
    TransferWithList(cached, transfer, key, instance, klass, *classes);
}

void RunTransferCommands(const TransferCommand* commands, int32_t count, Transfer& transfer, TransferKindKey key,
                         const TransferTarget& target)
{
    TransferExecutionContext context;
    context.target = target;
    context.current = commands;
    context.end = commands + count;
    context.remaining = count;
    context.transfer = &transfer;
    context.key = key;
    while (context.current < context.end)
    {
        const TransferCommand* command = context.current;
        // The cursor moves on before the operation runs, so inside an operation context.current is
        // already the command after it. Take the commands A, N, s1, s2, B, where N owns two
        // sub-commands: N is called with the cursor at s1, skips two, and the loop goes on with B.
        // Without that skip, s1 and s2 would run against the outer target.
        ++context.current;
        --context.remaining;
        command->operation(command->operand, context);
    }
}

void RunTransferCommands(const TransferCommandList& list, Transfer& transfer, TransferKindKey key,
                         const TransferTarget& target)
{
    RunTransferCommands(list.begin(), list.GetCount(), transfer, key, target);
}

const TransferCommand* SkipSubCommands(TransferExecutionContext& context, int32_t count)
{
    const TransferCommand* start = context.current;
    const int32_t available = static_cast<int32_t>(context.end - context.current);
    // Clamping keeps the cursor inside the list: with 3 commands left, a count of 5 skips 3 and a
    // count of -1 skips none.
    const int32_t skipped = std::clamp(count, 0, available);
    context.current += skipped;
    context.remaining -= skipped;
    return start;
}

ScriptingObjectPtr GetScriptFieldObject(const TransferTarget& target, const ScriptFieldDescriptor& field, bool store)
{
    if (target.data == nullptr)
        return nullptr;
    auto* slot = static_cast<ScriptingObjectPtr*>(target.FieldAddress(field.offset));
    if (*slot != nullptr)
        return *slot;
    ScriptingObjectPtr object = NewDefaultInstance(field.fieldClass);
    // Without store the caller gets a usable instance while the field itself stays null.
    if (store)
        *slot = object;
    return object;
}

void RunNestedClassOperation(const TransferOperand& operand, TransferExecutionContext& context)
{
    // The sub-list is taken off the outer cursor before any return below; otherwise the outer loop
    // would run the nested commands against the outer target.
    const TransferCommand* sub = SkipSubCommands(context, operand.subCommandCount);
    TransferTarget nested;
    nested.klass = operand.field.fieldClass;
    if (operand.field.elementType == kElementClass)
    {
        nested.hasHeader = 1;
        nested.data = GetScriptFieldObject(context.target, operand.field, true);
        if (nested.data == nullptr)
            return;
    }
    else
    {
        // A field of any other element type lies inline in the outer data, so the target is the
        // field's own address and there is no object header to account for.
        nested.hasHeader = 0;
        nested.data = context.target.FieldAddress(operand.field.offset);
    }
    RunTransferCommands(sub, operand.subCommandCount, *context.transfer, context.key, nested);
}

void RunArrayFieldOperation(const TransferOperand& operand, TransferExecutionContext& context)
{
    ScriptArrayAccessor accessor;
    accessor.Initialize(context, operand);
    ScriptArraySlot slot = accessor.GetArray();
    // The slot lives in this stack frame, so context.arraySlot must not point to it after the
    // element operation returns. Putting the outer pointer back also keeps an enclosing array's
    // slot intact.
    ScriptArraySlot* const outer = context.arraySlot;
    // An element operation that goes through RunNestedArrayElements has already moved the cursor.
    // Comparing with this position afterwards prevents a second skip, which would swallow commands
    // of the following fields.
    const TransferCommand* const before = context.current;
    context.arraySlot = &slot;
    operand.elementOperation(operand, context);
    context.arraySlot = outer;
    // The sub-list of an array of nested classes belongs to this command whether or not the
    // element operation ran it.
    if (context.current == before && operand.subCommandCount > 0)
        SkipSubCommands(context, operand.subCommandCount);
    // The element operation can change the slot's array and count while sizing it, so the field is
    // updated only after it has finished. A negative count or a null array leaves the field as it
    // was.
    if (StoresBack(context) && slot.count >= 0 && slot.array != nullptr)
        accessor.SetArray(slot.array, slot.count);
}

bool GetNestedArrayElementTarget(const TransferOperand& operand, const ScriptArraySlot& slot, int32_t index,
                                 TransferTarget& element)
{
    const ScriptingClassPtr elementClass = operand.elementClass;
    // The bound here is the real length of the array; slot.count is applied by
    // RunNestedArrayElements.
    if (slot.array == nullptr || elementClass == nullptr || index < 0 || index >= GetScriptingArrayLength(slot.array))
        return false;
    element.klass = elementClass;
    if (IsScriptingValueType(elementClass))
    {
        // Value-type elements are addressed inside the array itself, so the commands work on them
        // directly and nothing has to be stored back per element. With an element size of 12,
        // index 2 lies 24 bytes after the first element.
        element.hasHeader = 0;
        element.data = GetScriptingArrayElementAddress(slot.array, index,
                                                       static_cast<int32_t>(GetScriptingElementSize(elementClass)));
        return true;
    }
    ScriptingObjectPtr object = GetScriptingArrayElement(slot.array, index);
    if (object == nullptr)
    {
        object = NewDefaultInstance(elementClass);
        if (object == nullptr)
            return false;
        // There is no check of the transfer kind here, so a null class element is replaced by a
        // default instance in writing kinds as well as in reading ones.
        SetScriptingArrayElement(slot.array, index, object);
    }
    element.hasHeader = 1;
    element.data = object;
    return true;
}

void RunNestedArrayElements(const TransferOperand& operand, TransferExecutionContext& context)
{
    const TransferCommand* sub = SkipSubCommands(context, operand.subCommandCount);
    const ScriptArraySlot* slot = context.arraySlot;
    if (slot == nullptr || slot->array == nullptr || operand.elementClass == nullptr)
        return;
    // The smaller value wins: a count of 3 over an array of length 4 runs three elements, and a
    // count of 5 over the same array runs four. A negative count runs none.
    const int32_t count = std::min(slot->count, GetScriptingArrayLength(slot->array));
    for (int32_t i = 0; i < count; ++i)
    {
        TransferTarget element;
        if (GetNestedArrayElementTarget(operand, *slot, i, element))
            RunTransferCommands(sub, operand.subCommandCount, *context.transfer, context.key, element);
    }
}

void RunSerializationCallbackOperation(const TransferOperand& operand, TransferExecutionContext& context)
{
    bool run = false;
    // Writing skips commands marked isAfter and reading skips those marked isBefore, so a command
    // with neither mark runs in both. Remapping runs isBefore commands every time, but the others
    // only when the transfer writes its results back. The type tree falls to the default and runs
    // no callback.
    switch (context.key.kindCode)
    {
    case kTransferKindStreamedBinaryWrite: run = !operand.isAfter; break;
    case kTransferKindStreamedBinaryRead:
    case kTransferKindStreamedBinaryReadSwapped:
    case kTransferKindSafeBinaryRead: run = !operand.isBefore; break;
    case kTransferKindRemapPPtr: run = operand.isBefore || context.transfer->WritesRemapResults(); break;
    default: break;
    }
    if (!run || operand.method == nullptr || context.target.data == nullptr)
        return;
    if (context.target.hasHeader)
    {
        InvokeWithoutArguments(operand.method, static_cast<ScriptingObjectPtr>(context.target.data));
        return;
    }
    // A struct held inline: the method runs on a boxed copy that is copied back.
    ScriptingObjectPtr boxed = CreateScriptingObject(context.target.klass);
    if (boxed == nullptr)
        return;
    const size_t size = static_cast<size_t>(context.target.klass->GetValueSize());
    std::memcpy(reinterpret_cast<char*>(boxed) + kObjectHeaderSize, context.target.data, size);
    InvokeWithoutArguments(operand.method, boxed);
    // The method may have changed fields of the boxed copy; without this second copy those changes
    // would be lost with the box.
    std::memcpy(context.target.data, reinterpret_cast<char*>(boxed) + kObjectHeaderSize, size);
}

void InvokeGUIStyleAfterDeserialize(ScriptingObjectPtr style)
{
    if (style == nullptr)
        return;
    const ScriptFieldClassTable* classes = GetScriptFieldClassTable();
    // The class table's entry is preferred; the object's own class is used when the table or the
    // entry is missing. If the search finds no such method, the style is left as it is.
    ScriptingClassPtr klass = classes != nullptr && classes->guiStyle != nullptr ? classes->guiStyle
                                                                                  : GetScriptingObjectClass(style);
    ScriptingMethodPtr method = FindScriptingMethod(klass, "InternalOnAfterDeserialize", 0, kScriptingMethodInstanceOnly);
    if (method != nullptr)
        InvokeWithoutArguments(method, style);
}
