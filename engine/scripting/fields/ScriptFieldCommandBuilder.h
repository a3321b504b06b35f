// Compiles a script class into the command list of one transfer kind: the filter of serialized
// fields, the classification into field kinds, the choice of operations from the kind's
// ScriptFieldOperationTable, nested classes inlined as sub-lists, base classes first and the
// serialization callbacks once for the most derived class. One algorithm for all six kinds.
// Builds run on whichever thread transfers a script first; they read only the runtime's
// metadata and the installed tables and report through the engine log.
#pragma once

#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/fields/ScriptFieldKind.h"
#include "engine/scripting/fields/TransferCommand.h"
#include "engine/scripting/fields/TransferKindKey.h"

#include <cstdint>

class TransferCommandList;
struct ScriptFieldClassTable;
struct ScriptFieldOperationTable;

// Nesting depth at which class-typed, array and List fields are refused.
constexpr int32_t kScriptFieldMaxDepth = 8;

struct ScriptFieldBuilderContext
{
    ScriptingClassPtr klass = nullptr;
    const ScriptFieldClassTable* classes = nullptr;
    const ScriptFieldOperationTable* operations = nullptr;
    int32_t depth = 0;
    TransferKindKey key;
};

// One field while its class is enumerated.
struct ScriptFieldRecord
{
    ScriptFieldDescriptor descriptor;
    uint32_t flags = 0;
    int32_t depth = 0;
    TransferKindKey key;
    const ScriptFieldClassTable* classes = nullptr;
};

// Appends the commands of klass's serialized fields (context.klass) to list.
void BuildScriptTransferCommands(const ScriptFieldBuilderContext& context, TransferCommandList& list,
                                 bool isBaseClass);

// Fills a field record for field at depth.
ScriptFieldRecord MakeScriptFieldRecord(ScriptingFieldPtr field, int32_t depth, TransferKindKey key,
                                        const ScriptFieldClassTable& classes);

// The filter: static, readonly, not-serialized, delegates, a class field of the declaring class
// (unless an engine object), the depth limit (reported once per list through list's flag),
// names containing ".", then public / SerializePrivateVariables / SerializeField. Sets the meta
// flags to 0x800.
bool IsSerializableScriptField(TransferCommandList& list, ScriptingClassPtr enumeratedClass, int32_t depth,
                               ScriptFieldRecord& record, const ScriptFieldClassTable& classes);

// The field kind of a field's class and element-type code, first matching row wins; for enums
// underlyingKind answers the operation kind (FieldKindInt32 or FieldKindByte, kFieldKindNone
// for other underlying types). kFieldKindNone for classes of no kind (nested classes are
// decided by the caller with IsSerializableNestedClass).
ScriptFieldKind ClassifyScriptFieldClass(ScriptingClassPtr klass, int32_t elementType, const ScriptFieldClassTable& classes,
                                         ScriptFieldKind* underlyingKind = nullptr);

// Single-value and element operations of a kind's table; raise the operand's meta flags for
// Boolean and Char and set holdsReferences. Null when the field gets no single operation
// (unsupported enums are reported here).
TransferOperation SelectSingleFieldTransfer(const ScriptFieldRecord& record, const ScriptFieldOperationTable& operations,
                                            TransferOperand& operand, bool& holdsReferences);
TransferOperation SelectArrayFieldTransfer(const ScriptFieldRecord& record, ScriptingClassPtr elementClass,
                                           int32_t elementType, const ScriptFieldOperationTable& operations,
                                           TransferOperand& operand, bool& holdsReferences);

// The field's command(s): single, nested with its sub-list, or array.
void AddFieldTransferCommands(const ScriptFieldBuilderContext& context, const ScriptFieldRecord& record,
                              TransferCommandList& list);

// A callback command for the implementation of interfaceMethod by enumeratedClass, when the
// class implements the interface and the implementation resolves.
void AddSerializationCallbackCommand(const ScriptFieldBuilderContext& context, ScriptingMethodPtr interfaceMethod,
                                     ScriptingClassPtr interfaceClass, ScriptingClassPtr enumeratedClass,
                                     TransferCommandList& list, bool isAfter, bool isBefore);

// A single-dimension array class, or the class library's "List`1".
bool IsArrayOrList(ScriptingClassPtr klass);
// Serializable (0x2000), not abstract, not an interface, not from the class library, and from
// one of the script assembly images.
bool IsSerializableNestedClass(ScriptingClassPtr klass, const ScriptFieldClassTable& classes);

// "PPtr<$" + class name + ">" into buffer (128 bytes); longer class names are cut to fit.
const char* MakePPtrTypeName(char* buffer, ScriptingClassPtr klass);
