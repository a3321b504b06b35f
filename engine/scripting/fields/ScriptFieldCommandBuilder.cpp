/*
 * Turns the fields of a managed class into a flat list of transfer commands.
 * BuildScriptTransferCommands walks the class from its topmost script base down,
 * IsSerializableScriptField filters each field, and AddFieldTransferCommands classifies the
 * survivors and picks an operation from the context's table. Nested classes, alone or as array
 * elements, are built by recursion into a sub-list that is appended right behind their own
 * command. The depth-error flag travels into each sub-list and back, so a class cycle is logged
 * once for the whole build.
 */
#include "engine/scripting/fields/ScriptFieldCommandBuilder.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/scripting/fields/ScriptFieldOperationTable.h"
#include "engine/scripting/fields/ScriptFieldTransfer.h"
#include "engine/scripting/fields/TransferCommandList.h"
#include "engine/scripting/fields/internal/ElementTypes.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Type.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <tuple>

namespace
{
bool IsClassOrValueType(int32_t elementType)
{
    return elementType == kElementValueType || elementType == kElementClass;
}

// False when either class is null, so a base class missing from the table matches nothing.
bool DerivesFrom(ScriptingClassPtr klass, ScriptingClassPtr base)
{
    return klass != nullptr && base != nullptr && IsScriptingSubclassOf(klass, base);
}

// In this mode the list keeps only commands that can reach object references, plus the callback
// commands; plain data fields are left out.
bool IsReferencesOnly(const ScriptFieldBuilderContext& context)
{
    return context.key.referencesOnly != 0;
}

// Class Enemy in namespace Game gives "Game::Enemy"; without a namespace it is just "Enemy".
std::string QualifiedClassName(ScriptingClassPtr klass)
{
    const char* nameSpace = GetScriptingClassNamespace(klass);
    if (nameSpace == nullptr || nameSpace[0] == '\0')
        return GetScriptingClassName(klass);
    return std::string(nameSpace) + "::" + GetScriptingClassName(klass);
}

void ReportDepthError(ScriptingClassPtr klass, const ScriptFieldClassTable& classes)
{
    const std::string message = Format("Serialization depth limit exceeded at '%s'. There may be an object composition "
                                       "cycle in one or more of your serialized classes.",
                                       QualifiedClassName(klass).c_str());
    int32_t instanceID = 0;
    // The class-to-script lookup may run only on the main thread. Elsewhere the message goes out
    // with instance ID 0.
    if (classes.scriptInstanceIDForClass != nullptr && Thread::CurrentThreadIsMainThread())
        instanceID = classes.scriptInstanceIDForClass(klass);
    ReportEngineMessage(message.c_str(), 0, "", 0, kLogError, instanceID);
}

void ReportUnsupportedEnum(ScriptingClassPtr enumClass, const ScriptFieldRecord& record)
{
    const ScriptingClassPtr declaring = GetScriptingFieldClass(record.descriptor.field);
    const std::string message = Format("Unsupported enum type '%s' used for field '%s' in class '%s'",
                                       GetScriptingClassName(enumClass), record.descriptor.name,
                                       declaring == nullptr ? "" : GetScriptingClassName(declaring));
    ReportEngineMessage(message.c_str(), 0, "", 0, kLogError);
}

// Strings count as primitives here, so they never reach the class comparisons. Any element type
// outside 2 to 14 gives none and is decided by its class.
ScriptFieldKind PrimitiveKind(int32_t elementType)
{
    switch (elementType)
    {
    case 2: return FieldKindBoolean;
    case 3: return FieldKindChar;
    case 4: return FieldKindSByte;
    case 5: return FieldKindByte;
    case 6: return FieldKindInt16;
    case 7: return FieldKindUInt16;
    case 8: return FieldKindInt32;
    case 9: return FieldKindUInt32;
    case 10: return FieldKindInt64;
    case 11: return FieldKindUInt64;
    case 12: return FieldKindSingle;
    case 13: return FieldKindDouble;
    case 14: return FieldKindString;
    default: return kFieldKindNone;
    }
}

// The kind whose table entry serves a classified kind: Boolean as Byte, Char as UInt16, enums
// as their underlying kind.
ScriptFieldKind OperationKind(ScriptFieldKind kind, ScriptFieldKind underlying)
{
    switch (kind)
    {
    case FieldKindBoolean: return FieldKindByte;
    case FieldKindChar: return FieldKindUInt16;
    case FieldKindEnum: return underlying;
    default: return kind;
    }
}

// The shared part of the single and element selection.
TransferOperation SelectFrom(const TransferOperation* table, ScriptingClassPtr klass, int32_t elementType,
                             const ScriptFieldRecord& record, TransferOperand& operand, bool& holdsReferences)
{
    holdsReferences = false;
    ScriptFieldKind underlying = kFieldKindNone;
    const ScriptFieldKind kind = ClassifyScriptFieldClass(klass, elementType, *record.classes, &underlying);
    // A nested class has no table entry of its own. Callers get null for it as for an unsupported
    // type, and classify once more to tell the two apart.
    if (kind == kFieldKindNone || kind == FieldKindNestedClass)
        return nullptr;
    // An enum whose underlying type is not supported is logged and dropped, because there is no
    // stored width to pick an operation by.
    if (kind == FieldKindEnum && underlying == kFieldKindNone)
    {
        ReportUnsupportedEnum(klass, record);
        return nullptr;
    }
    // The Byte and UInt16 operations may serve these two kinds, so the flags keep the real type
    // known. They are added to operand.field, which the caller must have filled from the record
    // beforehand or the copy would wipe them.
    if (kind == FieldKindBoolean)
        operand.field.metaFlags |= kScriptFieldMetaBoolean;
    if (kind == FieldKindChar)
        operand.field.metaFlags |= kScriptFieldMetaChar;
    const ScriptFieldKind operationKind = OperationKind(kind, underlying);
    operand.kind = operationKind;
    holdsReferences = ScriptFieldKindHoldsReferences(kind);
    // A table may give Boolean and Char their own entries; otherwise they share the Byte and
    // UInt16 ones.
    if (kind != FieldKindEnum && table[kind] != nullptr)
        return table[kind];
    // A byte-backed enum ends here with the Byte entry. The entry may be null when the table does
    // not support the kind, and the field then gets no command.
    return table[operationKind];
}

// For int[] and List<int> alike this yields int. A class without exactly one generic argument
// yields null, and the array builder skips the field.
ScriptingClassPtr ArrayElementClass(ScriptingClassPtr klass)
{
    if (klass->IsArray())
        return klass->GetElementClass();
    return klass->GetGenericArgumentCount() == 1 ? klass->GetGenericArgument(0) : nullptr;
}

// Builds the commands of a nested class one level deeper. The sub-list starts with the parent's
// error flag so that a reported cycle is not logged again; the caller must copy the flag back
// afterwards. The class is passed as not being a base class, which gives it its own callback
// commands.
void BuildSubList(const ScriptFieldBuilderContext& context, ScriptingClassPtr klass, const TransferCommandList& parent,
                  TransferCommandList& sub)
{
    ScriptFieldBuilderContext subContext = context;
    subContext.klass = klass;
    subContext.depth = context.depth + 1;
    sub.SetReportedDepthError(parent.HasReportedDepthError());
    BuildScriptTransferCommands(subContext, sub, false);
}

void AddArrayFieldTransferCommands(const ScriptFieldBuilderContext& context, const ScriptFieldRecord& record,
                                   TransferCommandList& list)
{
    const ScriptingClassPtr elementClass = ArrayElementClass(record.descriptor.fieldClass);
    if (elementClass == nullptr)
        return;
    // The element's type kind is needed here, as the field's own kind only says that it is an
    // array or a List.
    const int32_t elementType = GetScriptingTypeKind(GetScriptingClassType(elementClass));
    const ScriptFieldOperationTable& operations = *context.operations;
    TransferCommand command;
    command.operation = operations.arrayOperation != nullptr ? operations.arrayOperation : &RunArrayFieldOperation;
    // Must precede the selection below, which adds flags to this copy of the descriptor.
    command.operand.field = record.descriptor;
    command.operand.elementClass = elementClass;

    bool holdsReferences = false;
    const TransferOperation element = SelectArrayFieldTransfer(record, elementClass, elementType, operations,
                                                               command.operand, holdsReferences);
    if (element != nullptr)
    {
        if (IsReferencesOnly(context) && !holdsReferences)
            return;
        command.operand.elementOperation = element;
        list.Add(command);
        return;
    }
    // Only classes that classify as nested (not enums or engine value classes without an
    // operation in this kind) get an array of nested classes.
    if (ClassifyScriptFieldClass(elementClass, elementType, *context.classes) != FieldKindNestedClass)
        return;
    // The element class's fields are enumerated one level deeper than the array field.
    TransferCommandList sub(list.GetLabel());
    BuildSubList(context, elementClass, list, sub);
    // Hands the flag back so that the fields still to come do not log the same cycle again.
    if (sub.HasReportedDepthError())
        list.SetReportedDepthError(true);
    // Arrays of nested classes have no default operation, unlike single nested fields: a table
    // without this entry drops the field. In references-only mode an empty sub-list means that the
    // elements hold nothing to visit.
    if (operations.nestedArray == nullptr || (IsReferencesOnly(context) && sub.GetCount() == 0))
        return;
    command.operand.kind = FieldKindNestedClass;
    command.operand.elementClassName = GetScriptingClassName(elementClass);
    command.operand.elementOperation = operations.nestedArray;
    // The sub-commands describe one element and are stored once, whatever the array's length.
    command.operand.subCommandCount = sub.GetCount();
    list.Add(command);
    list.Append(sub.begin(), sub.GetCount());
}
} // namespace

bool IsArrayOrList(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return false;
    if (GetScriptingTypeKind(GetScriptingClassType(klass)) == kElementSZArray)
        return true;
    // The name alone is not enough: a script may declare its own generic List, so the class must
    // also come from the core library.
    return std::strcmp(GetScriptingClassName(klass), "List`1") == 0 && GetScriptingClassImage(klass) == GetCoreLibraryImage();
}

// A class qualifies only if it carries the 0x2000 flag, is concrete and belongs to a script
// assembly. Abstract classes and interfaces are out because a field of such a type does not tell
// which class to create.
bool IsSerializableNestedClass(ScriptingClassPtr klass, const ScriptFieldClassTable& classes)
{
    if (klass == nullptr)
        return false;
    if ((GetScriptingClassFlags(klass) & 0x2000) == 0 || klass->IsAbstract() || klass->IsInterface())
        return false;
    const ScriptingImagePtr image = GetScriptingClassImage(klass);
    // The core library is refused even if its image is among the script assemblies.
    return image != GetCoreLibraryImage() && classes.IsAssemblyImage(image);
}

// The order of the tests is the rule: primitives by element type, engine value classes, enums,
// engine classes, object references and only then nested classes. A class that fits several tests
// takes the first, so moving the nested test up would inline data that has a dedicated operation.
// underlyingKind may be null and is set only for enums, otherwise to none.
ScriptFieldKind ClassifyScriptFieldClass(ScriptingClassPtr klass, int32_t elementType, const ScriptFieldClassTable& classes,
                                         ScriptFieldKind* underlyingKind)
{
    if (underlyingKind != nullptr)
        *underlyingKind = kFieldKindNone;
    const ScriptFieldKind primitive = PrimitiveKind(elementType);
    if (primitive != kFieldKindNone)
        return primitive;
    if (klass == nullptr)
        return kFieldKindNone;
    const struct
    {
        ScriptingClassPtr klass;
        ScriptFieldKind kind;
    } kValueClasses[] = {
        {classes.vector3, FieldKindVector3},       {classes.vector2, FieldKindVector2},
        {classes.vector4, FieldKindVector4},       {classes.rect, FieldKindRect},
        {classes.quaternion, FieldKindQuaternion}, {classes.matrix4x4, FieldKindMatrix4x4},
        {classes.bounds, FieldKindBounds},         {classes.color, FieldKindColor},
        {classes.color32, FieldKindColor32},       {classes.layerMask, FieldKindLayerMask},
    };
    // klass is not null at this point, so null entries for missing classes cannot match.
    for (const auto& entry : kValueClasses)
    {
        if (entry.klass == klass)
            return entry.kind;
    }
    if (IsScriptingEnum(klass))
    {
        if (underlyingKind != nullptr)
        {
            // Only enums stored as Int32 or Byte are supported. One backed by a 16-bit integer (6)
            // is still classified as an enum but with no underlying kind, which SelectFrom turns
            // into the error message.
            const int underlying = GetScriptingTypeKind(GetScriptingEnumUnderlyingType(klass));
            *underlyingKind = underlying == 8 ? FieldKindInt32 : underlying == 5 ? FieldKindByte : kFieldKindNone;
        }
        return FieldKindEnum;
    }
    const struct
    {
        ScriptingClassPtr klass;
        ScriptFieldKind kind;
    } kEngineClasses[] = {
        {classes.animationCurve, FieldKindAnimationCurve},
        {classes.gradient, FieldKindGradient},
        {classes.rectOffset, FieldKindRectOffset},
        {classes.guiStyle, FieldKindGUIStyle},
    };
    for (const auto& entry : kEngineClasses)
    {
        if (entry.klass == klass)
            return entry.kind;
    }
    // Tested before nested classes because script classes deriving from the engine object also
    // live in script assemblies. Such a field stores a reference and not the object's contents.
    if (elementType == kElementClass && DerivesFrom(klass, classes.engineObject))
        return FieldKindObjectReference;
    if (IsClassOrValueType(elementType) && IsSerializableNestedClass(klass, classes))
        return FieldKindNestedClass;
    return kFieldKindNone;
}

ScriptFieldRecord MakeScriptFieldRecord(ScriptingFieldPtr field, int32_t depth, TransferKindKey key,
                                        const ScriptFieldClassTable& classes)
{
    ScriptFieldRecord record;
    const ScriptingTypePtr type = GetScriptingFieldType(field);
    ScriptFieldDescriptor& descriptor = record.descriptor;
    descriptor.field = field;
    descriptor.name = GetScriptingFieldName(field);
    descriptor.fieldClass = type->GetClass();
    descriptor.typeName = descriptor.fieldClass == nullptr ? "" : GetScriptingClassName(descriptor.fieldClass);
    descriptor.elementType = GetScriptingTypeKind(type);
    descriptor.offset = GetScriptingFieldOffset(field);
    descriptor.metaFlags = kScriptFieldMetaSerialized;
    record.flags = GetScriptingFieldFlags(field);
    record.depth = depth;
    record.key = key;
    // The record keeps the address only, so the table must outlive it.
    record.classes = &classes;
    return record;
}

// Decides whether a field takes part in serialization at all; whether its type has an operation is
// settled later. The list is used only for its depth-error flag. The exclusions come first, so
// neither public access nor an attribute can bring back a field they reject.
bool IsSerializableScriptField(TransferCommandList& list, ScriptingClassPtr enumeratedClass, int32_t depth,
                               ScriptFieldRecord& record, const ScriptFieldClassTable& classes)
{
    ScriptFieldDescriptor& descriptor = record.descriptor;
    descriptor.metaFlags = kScriptFieldMetaSerialized;
    // Any one of these three flag bits excludes the field.
    if ((record.flags & (0x10 | 0x20 | 0x80)) != 0)
        return false;
    if (descriptor.elementType == kElementClass)
    {
        // Delegates are excluded before the depth test, so they never cause a depth error.
        if (DerivesFrom(descriptor.fieldClass, classes.multicastDelegate))
            return false;
        // A class holding a field of its own type is not serialized through it, unless the field
        // is an engine-object reference.
        if (descriptor.fieldClass == GetScriptingFieldClass(descriptor.field) &&
            !DerivesFrom(descriptor.fieldClass, classes.engineObject))
            return false;
    }
    // Only class fields, arrays and Lists can close a cycle, since a value type cannot contain
    // itself directly. At the limit these are dropped, whatever their class, while numbers,
    // strings and structs are still accepted.
    if (depth >= kScriptFieldMaxDepth &&
        (descriptor.elementType == kElementClass || IsArrayOrList(descriptor.fieldClass)))
    {
        if (!list.HasReportedDepthError())
        {
            // The message names the class being enumerated, not the type of the field that was cut
            // off.
            ReportDepthError(enumeratedClass, classes);
            list.SetReportedDepthError(true);
        }
        return false;
    }
    if (std::strchr(descriptor.name, '.') != nullptr)
        return false;
    if (IsPublicField(record.flags))
        return true;
    // The attribute is looked up on the class whose fields are being walked, so for inherited
    // fields it is the base class that is asked.
    if (classes.serializePrivateVariables != nullptr &&
        ScriptingClassHasAttribute(enumeratedClass, classes.serializePrivateVariables))
        return true;
    return classes.serializeField != nullptr && ScriptingFieldHasAttribute(descriptor.field, classes.serializeField);
}

TransferOperation SelectSingleFieldTransfer(const ScriptFieldRecord& record, const ScriptFieldOperationTable& operations,
                                            TransferOperand& operand, bool& holdsReferences)
{
    return SelectFrom(operations.single, record.descriptor.fieldClass, record.descriptor.elementType, record, operand,
                      holdsReferences);
}

TransferOperation SelectArrayFieldTransfer(const ScriptFieldRecord& record, ScriptingClassPtr elementClass,
                                           int32_t elementType, const ScriptFieldOperationTable& operations,
                                           TransferOperand& operand, bool& holdsReferences)
{
    return SelectFrom(operations.array, elementClass, elementType, record, operand, holdsReferences);
}

// Adds the commands for one accepted field: one for a simple type, one followed by its
// sub-commands for a nested class, or none if the type has no operation. Arrays and Lists must be
// split off first, as the single-field table would otherwise be asked for the container's own
// class.
void AddFieldTransferCommands(const ScriptFieldBuilderContext& context, const ScriptFieldRecord& record,
                              TransferCommandList& list)
{
    if (IsArrayOrList(record.descriptor.fieldClass))
    {
        AddArrayFieldTransferCommands(context, record, list);
        return;
    }
    const ScriptFieldOperationTable& operations = *context.operations;
    TransferCommand command;
    command.operand.field = record.descriptor;
    bool holdsReferences = false;
    command.operation = SelectSingleFieldTransfer(record, operations, command.operand, holdsReferences);
    if (command.operation != nullptr)
    {
        if (!IsReferencesOnly(context) || holdsReferences)
            list.Add(command);
        // A field with an operation is finished here even if references-only mode left it out; it
        // must not fall through to the nested-class path.
        return;
    }
    // Filters out unsupported types, for which the selection returned null as well.
    if (ClassifyScriptFieldClass(record.descriptor.fieldClass, record.descriptor.elementType, *context.classes) !=
        FieldKindNestedClass)
        return;
    TransferCommandList sub(list.GetLabel());
    BuildSubList(context, record.descriptor.fieldClass, list, sub);
    if (sub.HasReportedDepthError())
        list.SetReportedDepthError(true);
    // A nested class without references is dropped whole. If it has serialization callbacks, its
    // sub-list is not empty and it stays.
    if (IsReferencesOnly(context) && sub.GetCount() == 0)
        return;
    command.operation = operations.nested != nullptr ? operations.nested : &RunNestedClassOperation;
    command.operand.kind = FieldKindNestedClass;
    // The count covers the whole subtree, so a reader can step over it. Take a class without
    // callbacks that holds an int and a nested class of two ints: its sub-list has the int, the
    // inner command (count 2) and the two inner ints, so the outer count is 4.
    command.operand.subCommandCount = sub.GetCount();
    list.Add(command);
    list.Append(sub.begin(), sub.GetCount());
}

// Adds a command that calls the class's own implementation of a callback method. The method is
// resolved now, against the enumerated class, so the command stores the override to run and no
// lookup is left for the transfer.
void AddSerializationCallbackCommand(const ScriptFieldBuilderContext& context, ScriptingMethodPtr interfaceMethod,
                                     ScriptingClassPtr interfaceClass, ScriptingClassPtr enumeratedClass,
                                     TransferCommandList& list, bool isAfter, bool isBefore)
{
    if (interfaceMethod == nullptr || interfaceClass == nullptr || !DerivesFrom(enumeratedClass, interfaceClass))
        return;
    // The class's implementation of the interface slot; the interface method itself when the
    // class does not implement it.
    const ScriptingMethodPtr implementation = enumeratedClass->ResolveVirtualMethod(interfaceMethod);
    // Resolving to nothing or to the interface's own method means there is no body to call, so no
    // command is added.
    if (implementation == nullptr || implementation == interfaceMethod ||
        GetScriptingMethodClass(implementation) == interfaceClass)
        return;
    TransferCommand command;
    command.operation = context.operations->callback != nullptr ? context.operations->callback
                                                                : &RunSerializationCallbackOperation;
    command.operand.method = implementation;
    command.operand.isAfter = isAfter;
    command.operand.isBefore = isBefore;
    list.Add(command);
}

// Data stored under a field's former names (its FormerlySerializedAs attributes) is read into the
// field: each (stored type, former name, field name) goes once into the old-name registry that the
// safe read consults. The stored type is "MonoBehaviour" for a script's own fields and the nested
// class's name for the fields of a nested class.
void RegisterFormerFieldNames(ScriptingFieldPtr field, const char* storedType)
{
    // The statics are shared by all builds in the process, and the lock guards both sets because
    // builds may run on several threads.
    static std::mutex lock;
    static std::set<std::tuple<std::string, std::string, std::string>> registered;
    static std::set<std::string> texts;
    for (int32_t i = 0; i < field->GetAttributeCount(); ++i)
    {
        auto* former = dynamic_cast<NuvraEngine::FormerlySerializedAsAttribute*>(field->GetAttributeAt(i));
        if (former == nullptr || former->get_oldName() == nullptr)
            continue;
        const std::string oldName = System::String::ToUtf8(former->get_oldName());
        std::lock_guard<std::mutex> guard(lock);
        // A class is built again for other transfer kinds and wherever it is nested, so a triple
        // seen before is skipped.
        if (!registered.emplace(storedType, oldName, field->GetName()).second)
            continue;
        // The registry keeps the texts it is given.
        const char* type = texts.insert(storedType).first->c_str();
        // Set nodes do not move when more texts are inserted, so the pointers given to the
        // registry stay valid.
        const char* old = texts.insert(oldName).first->c_str();
        RegisterOldFieldName(type, old, field->GetName());
    }
}

// Appends the commands of a class in stored order: the before-callback, inherited fields from the
// topmost base down, the class's own fields, then the after-callback. isBaseClass is true only for
// the recursion into parents. It suppresses the callbacks there, so they run once around the whole
// hierarchy and use the most derived implementation.
void BuildScriptTransferCommands(const ScriptFieldBuilderContext& context, TransferCommandList& list, bool isBaseClass)
{
    const ScriptFieldClassTable& classes = *context.classes;
    const ScriptingClassPtr klass = context.klass;
    if (klass == nullptr)
        return;
    if (!isBaseClass)
        AddSerializationCallbackCommand(context, classes.onBeforeSerialize, classes.serializationCallbackReceiver, klass,
                                        list, false, true);
    // The walk up ends at the engine base classes or the system object, whose fields are not
    // script data.
    const ScriptingClassPtr parent = GetScriptingClassParent(klass);
    if (parent != nullptr && parent != classes.monoBehaviour && parent != classes.scriptableObject &&
        parent != classes.systemObject)
    {
        // Only the class changes: a base class shares its derived class's depth, so long
        // inheritance does not use up the nesting limit.
        ScriptFieldBuilderContext parentContext = context;
        parentContext.klass = parent;
        BuildScriptTransferCommands(parentContext, list, true);
    }
    std::vector<ScriptingFieldPtr> fields;
    GetScriptingClassFields(klass, fields);
    for (ScriptingFieldPtr field : fields)
    {
        ScriptFieldRecord record = MakeScriptFieldRecord(field, context.depth, context.key, classes);
        if (IsSerializableScriptField(list, klass, context.depth, record, classes))
        {
            // Former names are registered only for accepted fields, and before the field's
            // operation is chosen.
            RegisterFormerFieldNames(field, context.depth == 0 ? "MonoBehaviour" : GetScriptingClassName(klass));
            AddFieldTransferCommands(context, record, list);
        }
    }
    if (!isBaseClass)
        AddSerializationCallbackCommand(context, classes.onAfterDeserialize, classes.serializationCallbackReceiver, klass,
                                        list, true, false);
}

// The buffer must hold at least 128 characters and is also the return value. Class Texture gives
// "PPtr<$Texture>" and a null class "PPtr<$>". Up to 120 bytes of class name fit whole; a longer
// result is cut but still terminated.
const char* MakePPtrTypeName(char* buffer, ScriptingClassPtr klass)
{
    std::snprintf(buffer, 128, "PPtr<$%s>", klass == nullptr ? "" : GetScriptingClassName(klass));
    return buffer;
}
