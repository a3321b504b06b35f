/*
 * Reads, creates and calls managed objects for engine code, using raw byte offsets for wrapper
 * fields and array elements and the runtime's own classes for the rest. A typical call goes from
 * an image through GetScriptingClass and FindScriptingMethod to InvokeScriptingMethod, with
 * ResolveScriptingVirtualMethod in between when an override must be honoured. No state is kept
 * here, but creating an object by class ID reads the installed ScriptingManager, whose class
 * tables must have been rebuilt by then. Objects are created unconstructed, so a caller that needs
 * the constructor runs CallDefaultConstructor next. A reachability walk has a fixed order: begin,
 * walk from objects or statics, end.
 */
#include "engine/scripting/ScriptingObjectAccess.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/Object.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/Image.h"
#include "platform/runtime/LivenessWalk.h"
#include "platform/runtime/ManagedThread.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Domain.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"
#include "platform/runtime/Type.h"

#include <cstring>

namespace
{
// The offset counts bytes from the start of the object, header included. Nothing is checked: the
// object must not be null and T must have the width of the managed field, or neighbouring fields
// are read or overwritten.
template <class T>
T& FieldAt(ScriptingObjectPtr object, int32_t offset)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(object) + offset);
}

// Writes one code point as 1 to 4 bytes; answers the bytes written.
int EncodeUtf8(uint32_t codePoint, char* out)
{
    // The ranges are tested in ascending order, so a code point gets its shortest encoding. The
    // caller provides room for up to four bytes, and no terminating zero is written.
    if (codePoint < 0x80)
    {
        out[0] = static_cast<char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800)
    {
        // The lead byte takes the bits above the low six. U+00E9 gives 0xC0 | 3 = C3, then 0x80 |
        // 0x29 = A9.
        out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000)
    {
        // U+20AC becomes E2 82 AC. Unpaired surrogates also land here, as they lie below 0x10000:
        // 0xD800 becomes ED A0 80.
        out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    // There is no upper range check. The largest value a surrogate pair can produce is 0x10FFFF,
    // which becomes F4 8F BF BF.
    out[0] = static_cast<char>(0xF0 | (codePoint >> 18));
    out[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 4;
}
} // namespace

// ---- Strings ----

EngineString ScriptingStringToCpp(ScriptingStringPtr string)
{
    if (string == nullptr)
        return EngineString();
    const int32_t length = string->GetLength();
    if (length <= 0)
        return EngineString();
    const char16_t* units = string->GetChars();
    // Four bytes per UTF-16 unit is always enough: a single unit needs at most three bytes, and a
    // pair needs four for its two units. The size is widened to size_t before the multiplication
    // so a long string does not overflow int32_t.
    char* buffer = static_cast<char*>(AllocateMemory(static_cast<size_t>(length) * 4, 16, kMemTempAlloc));
    size_t produced = 0;
    for (int32_t i = 0; i < length; ++i)
    {
        // Held in 32 bits because the shift by 10 below needs more than the 16 bits of a unit.
        uint32_t codePoint = units[i];
        // A pair is only formed from a high half followed directly by a low half. The test of i +
        // 1 against the length must come before units[i + 1] is read, since a high half can be the
        // last unit.
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
        {
            // The constant removes both surrogate bases and adds 0x10000 in one step: (0xD800 <<
            // 10) + 0xDC00 - 0x10000 = 0x35FDC00. For D83D DE00 this is 0x360F400 + 0xDE00 -
            // 0x35FDC00 = 0x1F600.
            codePoint = (codePoint << 10) + units[i + 1] - 0x35FDC00;
            // Skips the low half just used; otherwise the next round would encode it again as a
            // three-byte sequence.
            ++i;
        }
        produced += EncodeUtf8(codePoint, buffer + produced);
    }
    // The byte count is passed along because the buffer has no terminator, and zero characters
    // inside the managed string are part of the content.
    EngineString result(buffer, produced);
    FreeMemory(buffer, kMemTempAlloc);
    return result;
}

// Accepts a null slot as well as a null reference in the slot; both give the empty string.
EngineString ScriptingStringToCppForField(ScriptingStringPtr const* slot)
{
    return ScriptingStringToCpp(slot == nullptr ? nullptr : *slot);
}

ScriptingStringPtr CreateScriptingString(const char* text)
{
    return System::String::NewUtf8(text);
}

ScriptingStringPtr CreateScriptingString(const char* bytes, int32_t length)
{
    return System::String::NewUtf8(bytes, length);
}

// Passes the size instead of relying on a terminator, so zero bytes inside the text do not end it.
// The size has to fit in int32_t.
ScriptingStringPtr CreateScriptingString(const EngineString& text)
{
    return System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size()));
}

// The slot pointer itself must be valid, unlike in ScriptingStringToCppForField; only the
// reference it holds may be null.
bool IsScriptingNull(ScriptingObjectPtr const* slot)
{
    return *slot == nullptr;
}

// ---- Arrays ----

int32_t GetScriptingArrayLength(ScriptingArrayPtr array)
{
    return array == nullptr ? 0 : array->GetLength();
}

// For arrays of references only, because the element is read as one pointer. With 8-byte pointers,
// index 3 is read at byte 32 + 3 * 8 = 56. Neither a null array nor the index is checked.
ScriptingObjectPtr GetScriptingArrayElement(ScriptingArrayPtr array, int32_t index)
{
    return *static_cast<ScriptingObjectPtr*>(GetScriptingArrayElementAddress(array, index, sizeof(void*)));
}

// Raw store into the slot, without the element type and bounds checks of
// SetScriptingArrayReference. The caller must already know that the index is in range and that the
// value suits the element class.
void SetScriptingArrayElement(ScriptingArrayPtr array, int32_t index, ScriptingObjectPtr value)
{
    *static_cast<ScriptingObjectPtr*>(GetScriptingArrayElementAddress(array, index, sizeof(void*))) = value;
}

void SetScriptingArrayReference(ScriptingArrayPtr array, int32_t index, ScriptingObjectPtr value)
{
    array->SetReference(index, value);
}

ScriptingArrayPtr CreateScriptingArray(ScriptingClassPtr elementClass, int32_t, int32_t length)
{
    return System::Array::New(elementClass, length);
}

ScriptingArrayPtr CreateScriptingArray2D(ScriptingClassPtr elementClass, int32_t, int32_t length0, int32_t length1)
{
    return System::Array::New2D(elementClass, length0, length1);
}

ScriptingClassPtr GetScriptingArrayClass(ScriptingClassPtr elementClass, int32_t dimensions)
{
    return elementClass->GetArrayClass(dimensions);
}

// Gives the number of bytes one element occupies inline in an array. The class is consulted only
// for value types and generic instances, so it may be null for other kinds.
uint32_t GetScriptingElementSizeForKind(int kind, ScriptingClassPtr klass)
{
    using Runtime::TypeKind;
    switch (static_cast<TypeKind>(kind))
    {
    case TypeKind::Void:
        return 0;
    case TypeKind::Boolean:
    case TypeKind::Int8:
    case TypeKind::UInt8:
        return 1;
    case TypeKind::Char:
    case TypeKind::Int16:
    case TypeKind::UInt16:
        return 2;
    case TypeKind::Int32:
    case TypeKind::UInt32:
    case TypeKind::Single:
        return 4;
    case TypeKind::ValueType:
        // An enum is stored as its underlying integer, so the question is asked again for that
        // type: an enum over Int16 answers 2. The recursion ends there, since an enum's underlying
        // type is a primitive.
        if (klass != nullptr && klass->IsEnum())
            return GetScriptingElementSizeForKind(static_cast<int>(klass->GetEnumUnderlyingType()->GetKind()),
                                                  klass->GetEnumUnderlyingType()->GetClass());
        // The instance size describes the boxed object, while array elements carry no header. A
        // struct whose instance size is 12 above the header therefore takes 12 bytes.
        return klass == nullptr ? 0u : static_cast<uint32_t>(klass->GetInstanceSize() - Runtime::kObjectHeaderSize);
    case TypeKind::GenericInstance:
        // A generic instance class carries the kind of what it instantiates.
        if (klass != nullptr && klass->IsValueType())
            return static_cast<uint32_t>(klass->GetInstanceSize() - Runtime::kObjectHeaderSize);
        // A generic instance that is a reference type, or whose class is not given, is stored as
        // one 8-byte reference.
        return 8;
    default:
        break;
    }
    // Reached by kinds the switch does not handle. Callers need to test for 0xFFFFFFFF before
    // using the result as a stride: as the int32_t elementSize of GetScriptingArrayElementAddress
    // it would turn into -1 and step backwards.
    if (kind == 0x00 || kind == 0x10 || kind == 0x16 || kind == 0x17 || kind == 0x1A || kind == 0x1B || kind > 0x1E)
        return 0xFFFFFFFFu;
    return 8;
}

// The class must not be null here, although the function it calls tolerates that for some kinds.
uint32_t GetScriptingElementSize(ScriptingClassPtr klass)
{
    return GetScriptingElementSizeForKind(static_cast<int>(klass->GetTypeKind()), klass);
}

// ---- Wrappers ----

void* GetCachedPtrFromScriptingWrapper(ScriptingObjectPtr wrapper)
{
    // The field holds the engine object's native pointer. The result is null both for a null
    // wrapper and for a wrapper whose pointer is null, so callers cannot tell the two apart.
    return wrapper == nullptr ? nullptr : FieldAt<void*>(wrapper, NuvraEngine::Object::kCachedPtrOffset);
}

// Unlike the getter, this needs a non-null wrapper. The same holds for
// SetInstanceIDOnScriptingWrapper.
void SetCachedPtrOnScriptingWrapper(ScriptingObjectPtr wrapper, void* pointer)
{
    FieldAt<void*>(wrapper, NuvraEngine::Object::kCachedPtrOffset) = pointer;
}

int32_t GetInstanceIDFromScriptingWrapper(ScriptingObjectPtr wrapper)
{
    // A null wrapper reads as 0, the same value as a wrapper whose ID field is still zero.
    return wrapper == nullptr ? 0 : FieldAt<int32_t>(wrapper, NuvraEngine::Object::kInstanceIDOffset);
}

void SetInstanceIDOnScriptingWrapper(ScriptingObjectPtr wrapper, int32_t instanceID)
{
    FieldAt<int32_t>(wrapper, NuvraEngine::Object::kInstanceIDOffset) = instanceID;
}

ScriptingObjectPtr CreateScriptingObjectForClassID(int32_t classID)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    // Without an installed manager there is no class map, so the answer is null, just as for an ID
    // with no bound class.
    if (manager == nullptr)
        return nullptr;
    ScriptingClassPtr klass = manager->FindBoundClassForClassID(classID);
    return klass == nullptr ? nullptr : CreateScriptingObject(klass);
}

// ---- Objects ----

ScriptingObjectPtr CreateScriptingObject(ScriptingClassPtr klass)
{
    return klass == nullptr ? nullptr : Runtime::CreateObject(klass);
}

// Drops the success result and uses instance ID 0. Callers that must know whether construction
// succeeded use the other overload.
void CallDefaultConstructor(ScriptingObjectPtr object)
{
    CallDefaultConstructor(object, 0);
}

// False stands for two cases: a null object, where nothing runs and nothing is logged, and a
// constructor that threw, where the exception is logged against the given instance ID and not
// passed on.
bool CallDefaultConstructor(ScriptingObjectPtr object, int32_t exceptionInstanceID)
{
    if (object == nullptr)
        return false;
    ScriptingExceptionPtr exception = nullptr;
    Runtime::RunDefaultConstructor(object, &exception);
    if (exception == nullptr)
        return true;
    LogScriptingException(exception, exceptionInstanceID, "");
    return false;
}

ScriptingClassPtr GetScriptingObjectClass(ScriptingObjectPtr object)
{
    return Runtime::GetObjectClass(object);
}

void CollectScriptingGarbage()
{
    Runtime::GarbageCollector::Collect();
}

// ---- Classes ----

ScriptingClassPtr GetScriptingClass(ScriptingImagePtr image, const char* nameSpace, const char* name)
{
    // A null image gives null, so the result of an image lookup can be passed in without a test of
    // its own.
    return image == nullptr ? nullptr : Runtime::MetadataRegistry::FindClass(image, nameSpace, name);
}

ScriptingImagePtr OpenScriptingImage(const char* assemblyName)
{
    return Runtime::MetadataRegistry::OpenImage(assemblyName);
}

const char* GetScriptingClassName(ScriptingClassPtr klass) { return klass->GetName(); }
const char* GetScriptingClassNamespace(ScriptingClassPtr klass) { return klass->GetNamespace(); }
ScriptingClassPtr GetScriptingClassParent(ScriptingClassPtr klass) { return klass->GetParent(); }
ScriptingClassPtr GetScriptingClassElementClass(ScriptingClassPtr klass) { return klass->GetElementClass(); }
ScriptingImagePtr GetScriptingClassImage(ScriptingClassPtr klass) { return klass->GetImage(); }
ScriptingImagePtr GetCoreLibraryImage() { return Runtime::MetadataRegistry::GetCoreLibrary(); }
ScriptingTypePtr GetScriptingClassType(ScriptingClassPtr klass) { return klass->GetType(); }
ScriptingClassPtr GetScriptingTypeClass(ScriptingTypePtr type) { return type->GetClass(); }

// Maps a generic instance such as List<int> to its definition, so the type arguments cannot be
// read from the result. Code that needs them, such as GetScriptingListElementClass, should start
// from GetScriptingTypeClass instead. A type without a class gives null.
ScriptingClassPtr GetScriptingFieldTypeClass(ScriptingTypePtr type)
{
    ScriptingClassPtr klass = type->GetClass();
    if (klass != nullptr && klass->IsGenericInstance())
        return klass->GetGenericDefinition();
    return klass;
}

int GetScriptingTypeKind(ScriptingTypePtr type) { return static_cast<int>(type->GetKind()); }
ScriptingSystemTypeObjectPtr GetScriptingTypeObject(ScriptingClassPtr klass) { return klass->GetTypeObject(); }

ScriptingClassPtr GetScriptingClassFromType(ScriptingSystemTypeObjectPtr type)
{
    return System::Type::GetClassFromTypeObject(type);
}

bool IsScriptingSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base) { return klass->IsSubclassOf(base, true); }

bool ScriptingClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass)
{
    return klass->HasAttribute(attributeClass);
}

bool IsScriptingOpenGeneric(ScriptingClassPtr klass) { return klass->IsOpenGeneric(); }
bool IsScriptingEnum(ScriptingClassPtr klass) { return klass->IsEnum(); }
ScriptingTypePtr GetScriptingEnumUnderlyingType(ScriptingClassPtr klass) { return klass->GetEnumUnderlyingType(); }
// Tests the abstract bit of the metadata flags. Interfaces and C# static classes carry that bit
// too, so true does not by itself mean an abstract base class.
bool IsScriptingAbstract(ScriptingClassPtr klass) { return (klass->GetFlags() & 0x80) != 0; }
bool IsScriptingGenericClass(ScriptingClassPtr klass) { return klass->IsGenericDefinition(); }
bool IsScriptingValueType(ScriptingClassPtr klass) { return klass->IsValueType(); }
bool IsScriptingInterface(ScriptingClassPtr klass) { return klass->IsInterface(); }
uint32_t GetScriptingClassFlags(ScriptingClassPtr klass) { return klass->GetFlags(); }
int32_t GetScriptingClassInstanceSize(ScriptingClassPtr klass) { return klass->GetInstanceSize(); }

// The vector is not cleared, so a caller can gather a whole hierarchy by repeating the call along
// GetScriptingClassParent. GetScriptingClassFields behaves the same way.
void GetScriptingClassMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodPtr>& out)
{
    for (int32_t i = 0; i < klass->GetMethodCount(); ++i)
        out.push_back(klass->GetMethod(i));
}

void GetScriptingClassFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& out)
{
    for (int32_t i = 0; i < klass->GetFieldCount(); ++i)
        out.push_back(klass->GetField(i));
}

namespace
{
// Filters one candidate for FindScriptingMethod; set bits are combined, so a method must satisfy
// them all. Asking for instance only and static only together (flags 3) rejects both sorts of
// method.
bool PassesLookupFlags(ScriptingMethodPtr method, int flags)
{
    // kScriptingMethodOwnClassOnly is left out of this mask because it limits the walk up the
    // bases, not the candidate, and the caller handles it.
    if ((flags & (kScriptingMethodInstanceOnly | kScriptingMethodStaticOnly | kScriptingMethodNoParameters)) == 0)
        return true;
    if ((flags & kScriptingMethodStaticOnly) && method->IsInstance())
        return false;
    if ((flags & kScriptingMethodInstanceOnly) && method->IsStatic())
        return false;
    if ((flags & kScriptingMethodNoParameters) && method->GetParameterCount() != 0)
        return false;
    return true;
}
} // namespace

// The search is class by class, so a match in a derived class hides those in its bases. A method
// that fails the count or the flags hides nothing: if the class has only Foo(int) and count 0 is
// asked, the walk goes on and can return Foo() from a base. A null class gives null; the name must
// not be null.
ScriptingMethodPtr FindScriptingMethod(ScriptingClassPtr klass, const char* name, int32_t parameterCount, int flags)
{
    for (ScriptingClassPtr current = klass; current != nullptr; current = current->GetParent())
    {
        for (int32_t i = 0; i < current->GetMethodCount(); ++i)
        {
            ScriptingMethodPtr method = current->GetMethod(i);
            if (std::strcmp(method->GetName(), name) != 0)
                continue;
            // With -1, overloads are not told apart and the first one in the class's method order
            // wins.
            if (parameterCount != -1 && method->GetParameterCount() != parameterCount)
                continue;
            // Generic method definitions are passed over, as they cannot be invoked without type
            // arguments; a later overload of the same name can still match.
            if (method->IsGenericDefinition() || !PassesLookupFlags(method, flags))
                continue;
            return method;
        }
        // Checked after the first class has been searched completely, so with this flag the loop
        // never reaches a base.
        if (flags & kScriptingMethodOwnClassOnly)
            return nullptr;
    }
    return nullptr;
}

// No flags are set, so static and instance methods both match and the bases are searched too.
ScriptingMethodPtr GetScriptingMethodByName(ScriptingClassPtr klass, const char* name, int32_t parameterCount)
{
    return FindScriptingMethod(klass, name, parameterCount, 0);
}

ScriptingFieldPtr GetScriptingFieldByName(ScriptingClassPtr klass, const char* name)
{
    return klass->FindField(name);
}

// ---- Methods and fields ----

const char* GetScriptingMethodName(ScriptingMethodPtr method) { return method->GetName(); }
int32_t GetScriptingMethodParameterCount(ScriptingMethodPtr method) { return method->GetParameterCount(); }

ScriptingTypePtr GetScriptingMethodParameterType(ScriptingMethodPtr method, int32_t index)
{
    return method->GetParameterType(index);
}

ScriptingClassPtr GetScriptingMethodClass(ScriptingMethodPtr method) { return method->GetDeclaringClass(); }
bool IsScriptingMethodInstance(ScriptingMethodPtr method) { return method->IsInstance(); }
ScriptingTypePtr GetScriptingMethodReturnType(ScriptingMethodPtr method) { return method->GetReturnType(); }

bool ScriptingMethodHasAttribute(ScriptingMethodPtr method, ScriptingClassPtr attributeClass)
{
    return method->HasAttribute(attributeClass);
}

// Starts from the object's actual class, not the method's declaring class, which is how an
// override in a derived class is found. The object must not be null.
ScriptingMethodPtr ResolveScriptingVirtualMethod(ScriptingObjectPtr object, ScriptingMethodPtr method)
{
    return Runtime::GetObjectClass(object)->ResolveVirtualMethod(method);
}

const char* GetScriptingFieldName(ScriptingFieldPtr field) { return field->GetName(); }
ScriptingTypePtr GetScriptingFieldType(ScriptingFieldPtr field) { return field->GetType(); }
ScriptingClassPtr GetScriptingFieldClass(ScriptingFieldPtr field) { return field->GetDeclaringClass(); }
int32_t GetScriptingFieldOffset(ScriptingFieldPtr field) { return field->GetOffset(); }
uint32_t GetScriptingFieldFlags(ScriptingFieldPtr field) { return field->GetFlags(); }

bool ScriptingFieldHasAttribute(ScriptingFieldPtr field, ScriptingClassPtr attributeClass)
{
    return field->HasAttribute(attributeClass);
}

// ---- Generic lists and enum fields ----

bool IsScriptingGenericList(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return false;
    // The "`1" is the metadata suffix for one type parameter. The image comparison keeps out a
    // class of the same name from another assembly; the namespace is not compared.
    return std::strcmp(klass->GetName(), "List`1") == 0 && klass->GetImage() == GetCoreLibraryImage();
}

ScriptingFieldPtr GetScriptingListItemsField(ScriptingClassPtr klass)
{
    // The field count test keeps index 1 valid below. The item array is found by position, not by
    // name, so this depends on the field order of the core library's list class.
    if (!IsScriptingGenericList(klass) || klass->GetFieldCount() < 2)
        return nullptr;
    return klass->GetField(1);
}

ScriptingClassPtr GetScriptingListElementClass(ScriptingClassPtr klass)
{
    // Requires exactly one type argument, which is then the element class: for List<int> the class
    // of int.
    if (!IsScriptingGenericList(klass) || klass->GetGenericArgumentCount() != 1)
        return nullptr;
    return klass->GetGenericArgument(0);
}

std::string FormatUnsupportedEnumFieldError(ScriptingFieldPtr field)
{
    ScriptingClassPtr enumClass = field->GetType()->GetClass();
    // A type without a class leaves the enum name empty, so the message shows '' instead of
    // failing. The enum is given by its full name, the declaring class by its short name.
    const std::string enumName = enumClass == nullptr ? std::string() : enumClass->GetFullName();
    return Format("Unsupported enum type '%s' used for field '%s' in class '%s'", enumName.c_str(), field->GetName(),
                  field->GetDeclaringClass()->GetName());
}

// ---- Invocation ----

ScriptingObjectPtr InvokeScriptingMethod(ScriptingMethodPtr method, ScriptingObjectPtr receiver, void** args,
                                         ScriptingExceptionPtr* exception, bool counted, int32_t argumentCount)
{
    // The two forms read args differently: the counted one treats the array as boxed object
    // references and needs the right argumentCount, the other passes it on untouched and ignores
    // the count. Choosing the wrong form makes the runtime misread the arguments.
    if (counted)
        return method->InvokeBoxed(receiver, reinterpret_cast<System::Object**>(args), argumentCount, exception);
    return method->Invoke(receiver, args, exception);
}

// ---- Threads ----

ScriptingThreadPtr GetScriptingCurrentThread() { return Runtime::ManagedThread::GetCurrent(); }
// Goes straight to the runtime and does not touch the slots in which ScriptingManager counts
// nested attachments. Code that may nest uses AttachThreadToScripting and
// DetachThreadFromScripting.
ScriptingThreadPtr AttachScriptingThread(ScriptingDomainPtr domain) { return Runtime::ManagedThread::Attach(domain); }
void DetachScriptingThread(ScriptingThreadPtr thread) { Runtime::ManagedThread::Detach(thread); }
ScriptingDomainPtr GetScriptingDomain() { return Runtime::Domain::GetRoot(); }

// ---- Reachability walk ----

void* BeginScriptingLivenessWalk(ScriptingClassPtr filter, int32_t capacity, ScriptingLivenessFoundCallback found,
                                 ScriptingLivenessGrownCallback grown, void* userData)
{
    // The walk is handed out as an untyped pointer so that the header need not know the runtime's
    // class. The functions below cast it back unchecked, so they accept only a pointer obtained
    // here.
    return Runtime::LivenessWalk::Begin(filter, capacity, found, grown, userData);
}

void WalkScriptingLivenessFromObject(ScriptingObjectPtr root, void* state)
{
    static_cast<Runtime::LivenessWalk*>(state)->FromObject(root);
}

void WalkScriptingLivenessFromStatics(void* state)
{
    static_cast<Runtime::LivenessWalk*>(state)->FromStatics();
}

// Last call of a walk; the state must not be used afterwards.
void EndScriptingLivenessWalk(void* state)
{
    Runtime::LivenessWalk::End(static_cast<Runtime::LivenessWalk*>(state));
}

namespace Scripting
{
// The parameter count is left open, so only kScriptingMethodNoParameters can restrict the
// signature; otherwise the first overload wins.
ScriptingMethodPtr FindMethodInHierarchy(ScriptingClassPtr klass, const char* name, int flags)
{
    if (klass == nullptr)
        return nullptr;
    ScriptingMethodPtr method = FindScriptingMethod(klass, name, -1, flags);
    if (method == nullptr && (flags & kScriptingMethodOwnClassOnly) == 0 && klass->GetParent() != nullptr)
        method = FindScriptingMethod(klass->GetParent(), name, -1, flags);
    return method;
}

ScriptingMethodPtr FindMethodUpTo(const char* name, ScriptingClassPtr klass, ScriptingClassPtr stop)
{
    // The own-class flag is what makes `stop` effective: without it FindScriptingMethod would
    // climb past that class by itself. For a chain A, B, stop, only A and B are searched. A null
    // `stop`, or one outside the chain, lets the walk run to the root, and starting at `stop`
    // finds nothing.
    for (ScriptingClassPtr current = klass; current != nullptr && current != stop; current = current->GetParent())
        if (ScriptingMethodPtr method = FindScriptingMethod(current, name, -1, kScriptingMethodOwnClassOnly))
            return method;
    return nullptr;
}

// Answers `stop` also when the walk reaches the root without a match or starts from a null class,
// so the result is null only if `stop` is.
ScriptingClassPtr FirstNonGenericBase(ScriptingClassPtr klass, ScriptingClassPtr stop)
{
    for (ScriptingClassPtr current = klass; current != nullptr && current != stop; current = current->GetParent())
        if (!current->IsGenericDefinition())
            return current;
    return stop;
}

ScriptingMethodPtr FindMethodByNames(const char* assembly, const char* nameSpace, const char* className,
                                     const char* methodName)
{
    ScriptingClassPtr klass = FindScriptingClassGlobal(assembly, nameSpace, className);
    // Bases are searched as well, so the method found may be declared by a base of the named
    // class.
    return klass != nullptr ? FindScriptingMethod(klass, methodName, -1, 0) : nullptr;
}
} // namespace Scripting
