// Managed-object access for engine code: strings in both directions, arrays and element
// addressing, engine-object wrappers, object creation, classes, methods, fields, types, threads
// and the reachability walk. Most functions forward one to one to the managed runtime; string
// conversion, wrapper fields, element addressing, element sizes, method search and the
// generic-list helpers are implemented here.
//
// Null handling: the string, array-length, wrapper and handle operations accept null and answer
// the neutral value (empty string, 0, null); the pure forwarders pass null on and callers avoid
// it. Managed references returned here are only safe on the stack of an attached thread or in
// managed memory; engine memory keeps them through ManagedHandle. Any attached thread.
#pragma once

#include "engine/core/Strings/EngineString.h"
#include "engine/scripting/ScriptingTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---- Strings ----
// Empty for null; otherwise the UTF-16 content as UTF-8 (an unpaired surrogate becomes its
// three-byte sequence). Uses one temporary buffer sized from the length.
EngineString ScriptingStringToCpp(ScriptingStringPtr string);
// The same for a string read from a field slot (a pointer to the reference).
EngineString ScriptingStringToCppForField(ScriptingStringPtr const* slot);
// Managed string of the UTF-8 text up to its terminating zero (null text is the caller's to
// avoid); the second form converts exactly length bytes.
ScriptingStringPtr CreateScriptingString(const char* text);
ScriptingStringPtr CreateScriptingString(const char* bytes, int32_t length);
ScriptingStringPtr CreateScriptingString(const EngineString& text);
// Whether the reference held in a slot is null.
bool IsScriptingNull(ScriptingObjectPtr const* slot);
inline ScriptingObjectPtr ScriptingNull()
{
    return nullptr;
}

// ---- Arrays ----
int32_t GetScriptingArrayLength(ScriptingArrayPtr array);
// No bounds check: the caller keeps index below the length. Pure arithmetic.
inline void* GetScriptingArrayElementAddress(ScriptingArrayPtr array, int32_t index, int32_t elementSize)
{
    return reinterpret_cast<char*>(array) + 32 + static_cast<ptrdiff_t>(index) * elementSize;
}
ScriptingObjectPtr GetScriptingArrayElement(ScriptingArrayPtr array, int32_t index);
void SetScriptingArrayElement(ScriptingArrayPtr array, int32_t index, ScriptingObjectPtr value);
// Checked store of a reference element: index inside the array, the value an instance of the
// element class (InvalidCastException otherwise); an interface element keeps the interface's own
// pointer of the value.
void SetScriptingArrayReference(ScriptingArrayPtr array, int32_t index, ScriptingObjectPtr value);
// The element size argument is not used: the class determines it.
ScriptingArrayPtr CreateScriptingArray(ScriptingClassPtr elementClass, int32_t elementSize, int32_t length);
ScriptingArrayPtr CreateScriptingArray2D(ScriptingClassPtr elementClass, int32_t elementSize, int32_t length0,
                                         int32_t length1);
ScriptingClassPtr GetScriptingArrayClass(ScriptingClassPtr elementClass, int32_t dimensions);
// Element size of an array of the class, by the kind of its type (0xFFFFFFFF for kinds that
// cannot be array elements).
uint32_t GetScriptingElementSize(ScriptingClassPtr klass);
// The same rule for an explicit element-type code; the class answers the value-type cases.
uint32_t GetScriptingElementSizeForKind(int kind, ScriptingClassPtr klass);

// ---- Engine-object wrappers ----
void* GetCachedPtrFromScriptingWrapper(ScriptingObjectPtr wrapper);
void SetCachedPtrOnScriptingWrapper(ScriptingObjectPtr wrapper, void* pointer);
int32_t GetInstanceIDFromScriptingWrapper(ScriptingObjectPtr wrapper);
void SetInstanceIDOnScriptingWrapper(ScriptingObjectPtr wrapper, int32_t instanceID);
// A new, unconstructed object of the managed class bound to the class ID in the script
// manager's class map, else of the nearest bound base; null when none in the chain is bound.
ScriptingObjectPtr CreateScriptingObjectForClassID(int32_t classID);

// ---- Objects ----
// Fields zeroed, no constructor; null when the runtime cannot create it.
ScriptingObjectPtr CreateScriptingObject(ScriptingClassPtr klass);
// Runs the parameterless constructor; an exception is logged without an object and swallowed.
void CallDefaultConstructor(ScriptingObjectPtr object);
// The same, logging an exception against the engine object of that instance ID. False when the
// constructor threw: the object's native part was then torn down and must not be used.
bool CallDefaultConstructor(ScriptingObjectPtr object, int32_t exceptionInstanceID);
ScriptingClassPtr GetScriptingObjectClass(ScriptingObjectPtr object);
// Full collection.
void CollectScriptingGarbage();

// ---- Classes ----
ScriptingClassPtr GetScriptingClass(ScriptingImagePtr image, const char* nameSpace, const char* name);
ScriptingImagePtr OpenScriptingImage(const char* assemblyName);
const char* GetScriptingClassName(ScriptingClassPtr klass);
const char* GetScriptingClassNamespace(ScriptingClassPtr klass);
ScriptingClassPtr GetScriptingClassParent(ScriptingClassPtr klass);
ScriptingClassPtr GetScriptingClassElementClass(ScriptingClassPtr klass);
ScriptingImagePtr GetScriptingClassImage(ScriptingClassPtr klass);
ScriptingImagePtr GetCoreLibraryImage();
ScriptingTypePtr GetScriptingClassType(ScriptingClassPtr klass);
ScriptingClassPtr GetScriptingTypeClass(ScriptingTypePtr type);
// The class of a field's type, generic instances followed to their generic class.
ScriptingClassPtr GetScriptingFieldTypeClass(ScriptingTypePtr type);
int GetScriptingTypeKind(ScriptingTypePtr type);
ScriptingSystemTypeObjectPtr GetScriptingTypeObject(ScriptingClassPtr klass);
ScriptingClassPtr GetScriptingClassFromType(ScriptingSystemTypeObjectPtr type);
bool IsScriptingSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base);
bool ScriptingClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass);
bool IsScriptingOpenGeneric(ScriptingClassPtr klass);
bool IsScriptingEnum(ScriptingClassPtr klass);
ScriptingTypePtr GetScriptingEnumUnderlyingType(ScriptingClassPtr klass);
bool IsScriptingAbstract(ScriptingClassPtr klass);
bool IsScriptingGenericClass(ScriptingClassPtr klass);
bool IsScriptingValueType(ScriptingClassPtr klass);
bool IsScriptingInterface(ScriptingClassPtr klass);
uint32_t GetScriptingClassFlags(ScriptingClassPtr klass);
int32_t GetScriptingClassInstanceSize(ScriptingClassPtr klass);
// Own members only, in registration order, appended.
void GetScriptingClassMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodPtr>& out);
void GetScriptingClassFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& out);

// FindScriptingMethod lookup flags.
enum ScriptingMethodLookupFlags : int
{
    kScriptingMethodInstanceOnly = 1,
    kScriptingMethodStaticOnly = 2,
    kScriptingMethodNoParameters = 4,
    kScriptingMethodOwnClassOnly = 8,
};
// The first own method of that name whose parameter count matches (-1: any) and that passes
// the flags, then the same on the bases unless flag 8 is set; null when none.
ScriptingMethodPtr FindScriptingMethod(ScriptingClassPtr klass, const char* name, int32_t parameterCount, int flags);
ScriptingMethodPtr GetScriptingMethodByName(ScriptingClassPtr klass, const char* name, int32_t parameterCount);
// The first field of that name in the class, then its bases.
ScriptingFieldPtr GetScriptingFieldByName(ScriptingClassPtr klass, const char* name);

// ---- Methods and fields ----
const char* GetScriptingMethodName(ScriptingMethodPtr method);
int32_t GetScriptingMethodParameterCount(ScriptingMethodPtr method);
ScriptingTypePtr GetScriptingMethodParameterType(ScriptingMethodPtr method, int32_t index);
ScriptingClassPtr GetScriptingMethodClass(ScriptingMethodPtr method);
bool IsScriptingMethodInstance(ScriptingMethodPtr method);
ScriptingTypePtr GetScriptingMethodReturnType(ScriptingMethodPtr method);
bool ScriptingMethodHasAttribute(ScriptingMethodPtr method, ScriptingClassPtr attributeClass);
ScriptingMethodPtr ResolveScriptingVirtualMethod(ScriptingObjectPtr object, ScriptingMethodPtr method);
inline ScriptingMethodPtr GetScriptingMethodPointer(ScriptingMethodPtr method)
{
    return method;
}
const char* GetScriptingFieldName(ScriptingFieldPtr field);
ScriptingTypePtr GetScriptingFieldType(ScriptingFieldPtr field);
ScriptingClassPtr GetScriptingFieldClass(ScriptingFieldPtr field);
int32_t GetScriptingFieldOffset(ScriptingFieldPtr field);
uint32_t GetScriptingFieldFlags(ScriptingFieldPtr field);
inline bool IsPublicField(uint32_t fieldFlags)
{
    return (fieldFlags & 0xF) == 6;
}
bool ScriptingFieldHasAttribute(ScriptingFieldPtr field, ScriptingClassPtr attributeClass);

// ---- Generic lists and enum fields ----
// "List`1" defined in the core library.
bool IsScriptingGenericList(ScriptingClassPtr klass);
// The second field of a generic list class (its item array); null for other classes.
ScriptingFieldPtr GetScriptingListItemsField(ScriptingClassPtr klass);
// The element class of a generic list class (its type argument); null for other classes.
ScriptingClassPtr GetScriptingListElementClass(ScriptingClassPtr klass);
std::string FormatUnsupportedEnumFieldError(ScriptingFieldPtr field);

// ---- Invocation ----
// counted: the form given the argument count, with boxed arguments (args are objects).
ScriptingObjectPtr InvokeScriptingMethod(ScriptingMethodPtr method, ScriptingObjectPtr receiver, void** args,
                                         ScriptingExceptionPtr* exception, bool counted = false,
                                         int32_t argumentCount = 0);

// ---- Threads ----
ScriptingThreadPtr GetScriptingCurrentThread();
ScriptingThreadPtr AttachScriptingThread(ScriptingDomainPtr domain);
void DetachScriptingThread(ScriptingThreadPtr thread);
ScriptingDomainPtr GetScriptingDomain();

// ---- Reachability walk ----
using ScriptingLivenessFoundCallback = void (*)(ScriptingObjectPtr const* objects, int32_t count, void* userData);
using ScriptingLivenessGrownCallback = void (*)(int32_t capacity, void* userData);
void* BeginScriptingLivenessWalk(ScriptingClassPtr filter, int32_t capacity, ScriptingLivenessFoundCallback found,
                                 ScriptingLivenessGrownCallback grown, void* userData);
void WalkScriptingLivenessFromObject(ScriptingObjectPtr root, void* state);
void WalkScriptingLivenessFromStatics(void* state);
void EndScriptingLivenessWalk(void* state);

namespace Scripting
{
// ---- Method lookups of the common table and the behaviours ----
// FindScriptingMethod with any parameter count; when nothing is found and the flags lack 8, once
// more from the base class. Null for a null class.
ScriptingMethodPtr FindMethodInHierarchy(ScriptingClassPtr klass, const char* name, int flags);
// One class at a time (own methods only) up the bases, stopping before `stop` or at the root.
ScriptingMethodPtr FindMethodUpTo(const char* name, ScriptingClassPtr klass, ScriptingClassPtr stop);
// From the class upwards, the first class that is no generic class definition, else `stop`.
ScriptingClassPtr FirstNonGenericBase(ScriptingClassPtr klass, ScriptingClassPtr stop);
// The class by assembly, namespace and name, then its method of that name; null when either is
// missing.
ScriptingMethodPtr FindMethodByNames(const char* assembly, const char* nameSpace, const char* className,
                                     const char* methodName);
} // namespace Scripting
