// The entries of script-field serialization and the execution of command lists. The transfer
// operations of MonoBehaviour (and of other script-backed objects) call TransferScriptFields
// after their own fields, only when there is a managed instance: the list of the transfer's
// kind is taken from the script's cache (built and published on first use) or, for the
// byte-swapped read and scripts without a cache, built, run and freed at each call.
//
// Kinds by transfer object: StreamWriteTransfer streamed write (3), SwappedStreamReadTransfer
// byte-swapped read (2), StreamReadTransfer streamed read (1), SafeReadTransfer safe read (5),
// TypeTreeBuildTransfer type tree (6), ReferenceRemapTransfer remap (0x0107).
//
// Threads: whichever thread runs the transfer (the loading thread included); the caller
// guarantees exclusive access to the objects transferred. Managed exceptions of callbacks and
// constructors are logged and swallowed; the transfer goes on.
#pragma once

#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/fields/ScriptTransferCache.h"
#include "engine/scripting/fields/TransferCommand.h"
#include "engine/scripting/fields/TransferKindKey.h"

#include <cstdint>

class MonoScriptCache;
class Transfer;
class TransferCommandList;

// The kind of a transfer object; false for transfers that are none of the six.
bool GetTransferKindKey(const Transfer& transfer, TransferKindKey& key);

// Transfers the serialized fields of instance (of class klass) through transfer, with the
// command cache of the script (null: built and freed at each call).
void TransferScriptFields(Transfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          MonoScriptCache* scriptCache);
// The same over an explicit cache slot (null: no cache).
void TransferScriptFields(Transfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                          ScriptTransferCacheSlot* cacheSlot);

// Runs list over target: each command's operation in order, with a shared cursor.
void RunTransferCommands(const TransferCommandList& list, Transfer& transfer, TransferKindKey key,
                         const TransferTarget& target);
// Runs count commands starting at commands over target (the sub-list of a nested command).
void RunTransferCommands(const TransferCommand* commands, int32_t count, Transfer& transfer, TransferKindKey key,
                         const TransferTarget& target);

// For nested operations: the sub-list following the running command, and advancing the
// context's cursor past it.
const TransferCommand* SkipSubCommands(TransferExecutionContext& context, int32_t count);

// The framework's shared operations (see ScriptFieldOperationTable.h).
void RunArrayFieldOperation(const TransferOperand& operand, TransferExecutionContext& context);
void RunNestedClassOperation(const TransferOperand& operand, TransferExecutionContext& context);
void RunSerializationCallbackOperation(const TransferOperand& operand, TransferExecutionContext& context);

// For nested-array operations: after the kind has sized context.arraySlot (its array holding
// at least count elements), runs the sub-list once per element, against the element's inline
// data (value types) or the element object (created and stored when null). Advances the
// context's cursor past the sub-list. The type-tree kind calls SkipSubCommands and describes
// the element class once instead.
void RunNestedArrayElements(const TransferOperand& operand, TransferExecutionContext& context);
// The target of element index of an array of nested classes: a value-type element in place, a
// class element itself (created with its default constructor and stored when null). False when
// there is no such element.
bool GetNestedArrayElementTarget(const TransferOperand& operand, const ScriptArraySlot& slot, int32_t index,
                                 TransferTarget& element);

// The object in a class-typed field of target; when null (and store is set) a new
// default-constructed instance of the field's class, stored into the field.
ScriptingObjectPtr GetScriptFieldObject(const TransferTarget& target, const ScriptFieldDescriptor& field, bool store);

// Calls "InternalOnAfterDeserialize" (bases searched) on a GUIStyle object when the class has it.
void InvokeGUIStyleAfterDeserialize(ScriptingObjectPtr style);
