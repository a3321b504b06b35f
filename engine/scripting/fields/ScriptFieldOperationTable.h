// ScriptFieldOperationTable: the operations of one transfer kind, one per field kind for single
// fields and one per element field kind for arrays and Lists, plus the kind's array, nested,
// nested-array and callback operations. The command builder is one algorithm over these
// tables: a field whose kind has no operation in the table gets no command.
//
// Each transfer kind's source registers its table once at start-up, on the main thread, before
// any script object is transferred (RegisterScriptFieldOperations); tables are read-only
// afterwards and read from any thread. Null array / nested / nested-array / callback
// operations fall back to the framework's shared ones (ScriptFieldTransfer.h), which every kind
// may use: the array operation gets the array through ScriptArrayAccessor, calls the element
// operation with the slot and stores the slot back in the reading kinds (and in remapping that
// writes back); the nested operation runs the sub-list on the field's object (created when
// null); the callback operation runs OnBeforeSerialize / OnAfterDeserialize by the kind.
// There is no shared nested-array operation: each kind sizes the array its own way and then
// calls RunNestedArrayElements.
#pragma once

#include "engine/scripting/fields/ScriptFieldKind.h"
#include "engine/scripting/fields/TransferCommand.h"
#include "engine/scripting/fields/TransferKindKey.h"

struct ScriptFieldOperationTable
{
    // Single fields, by field kind (enums use the FieldKindInt32 / FieldKindByte entries;
    // FieldKindEnum and FieldKindNestedClass entries are not used).
    TransferOperation single[kScriptFieldKindCount] = {};
    // Element operations of arrays and Lists, by element field kind; called with
    // context.arraySlot set.
    TransferOperation array[kScriptFieldKindCount] = {};
    // The array command's operation (null: the framework's RunArrayFieldOperation).
    TransferOperation arrayOperation = nullptr;
    // Nested class fields (null: the framework's RunNestedClassOperation).
    TransferOperation nested = nullptr;
    // Element operation of arrays of nested classes (null: such arrays get no command).
    TransferOperation nestedArray = nullptr;
    // Serialization callback commands (null: the framework's RunSerializationCallbackOperation).
    TransferOperation callback = nullptr;
};

// Installs the table of a kind (copied). Main thread, at start-up.
void RegisterScriptFieldOperations(TransferKindCode kind, const ScriptFieldOperationTable& table);
// The table of a kind; an empty table when none was registered.
const ScriptFieldOperationTable& GetScriptFieldOperations(TransferKindCode kind);
