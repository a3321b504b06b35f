// The command model of script-field serialization. A script class is compiled, once per
// transfer kind, into a flat list of TransferCommand: one per serialized field, each holding the
// operation chosen for the field's kind and the field's description. A nested-class command
// (or an array of nested classes) is followed directly by the commands of its sub-list, which it
// consumes from the shared cursor. Commands hold only runtime handles (fields, classes,
// methods, names owned by the registry): they stay valid for the life of the managed runtime
// and may be read by any thread once published.
#pragma once

#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/fields/ScriptFieldKind.h"
#include "engine/scripting/fields/TransferKindKey.h"

#include <cstdint>

class Transfer;
struct TransferCommand;
struct TransferExecutionContext;

// Meta flags of every serialized field, and what Boolean and Char fields (arrays too) add.
enum : uint32_t
{
    kScriptFieldMetaSerialized = 0x800,
    kScriptFieldMetaBoolean = 0x100,
    kScriptFieldMetaChar = 0x2000000,
};

// One field as the operations see it.
struct ScriptFieldDescriptor
{
    ScriptingFieldPtr field = nullptr;
    // The runtime's text, not copied.
    const char* name = nullptr;
    // The class name of the field's type.
    const char* typeName = nullptr;
    // The class of the field's type (for arrays and Lists: the array / List class).
    ScriptingClassPtr fieldClass = nullptr;
    // The element-type code of the field's type (2 Boolean ... 14 String, 17 value type,
    // 18 class, 21 generic instance, 29 single-dimension array).
    int32_t elementType = 0;
    // Offset inside a boxed instance (counts the 16-byte object header).
    int32_t offset = 0;
    uint32_t metaFlags = kScriptFieldMetaSerialized;
};

// The object a command list works on. hasHeader 1: data is a managed object and field offsets
// apply unchanged; 0: data is the raw storage of a value type held inline and offsets apply
// less 16.
struct TransferTarget
{
    int32_t hasHeader = 1;
    void* data = nullptr;
    ScriptingClassPtr klass = nullptr;

    // The address of a field of this target.
    void* FieldAddress(int32_t offset) const
    {
        return static_cast<char*>(data) + (hasHeader ? offset : offset - 16);
    }
};

// The array an element operation works on: the managed array (null: none) and its element
// count (-1 when there is no array; for a List, the List's count, not the array length).
// Read operations replace array and count with what they read.
struct ScriptArraySlot
{
    ScriptingArrayPtr array = nullptr;
    int32_t count = -1;
};

// One operation of a kind: called with its command's operand and the execution context.
using TransferOperation = void (*)(const struct TransferOperand& operand, TransferExecutionContext& context);

// The operand area of a command: the descriptor, then what the operation needs.
struct TransferOperand
{
    ScriptFieldDescriptor field;
    // The kind whose table entry was chosen for the field (for arrays: for the element):
    // enums give FieldKindInt32 or FieldKindByte; Boolean and Char give FieldKindByte and
    // FieldKindUInt16 unless the table has entries of their own; FieldKindNestedClass for
    // nested classes and arrays of them.
    ScriptFieldKind kind = kFieldKindNone;
    // Arrays: the element operation (for arrays of nested classes the kind's nested-array
    // operation) and the element class.
    TransferOperation elementOperation = nullptr;
    ScriptingClassPtr elementClass = nullptr;
    // Arrays of nested classes: the element class name.
    const char* elementClassName = nullptr;
    // Nested classes and arrays of nested classes: the number of commands of the sub-list that
    // follows this command.
    int32_t subCommandCount = 0;
    // Callback commands: the resolved implementation and the two marks.
    ScriptingMethodPtr method = nullptr;
    bool isBefore = false;
    bool isAfter = false;
};

struct TransferCommand
{
    TransferOperation operation = nullptr;
    TransferOperand operand;
};

// What every operation receives. The cursor points past the running command; nested
// operations advance it past their sub-list (SkipSubCommands) and run the sub-list with a
// cursor of their own.
struct TransferExecutionContext
{
    TransferTarget target;
    const TransferCommand* current = nullptr;
    const TransferCommand* end = nullptr;
    int32_t remaining = 0;
    Transfer* transfer = nullptr;
    TransferKindKey key;
    // Element operations of arrays: the array being transferred.
    ScriptArraySlot* arraySlot = nullptr;
};
