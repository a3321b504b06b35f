/*
 * Registers the built-in classes of "mscorlib.dll" and cuts native type names out of compiler
 * signatures. RegisterCoreLibrary creates the image, then registers the root classes, Void and the
 * primitives, the remaining basic classes and the exceptions, with each base ahead of the classes
 * derived from it. Special kinds and the pointer-free mark are set through ClassAccess, since the
 * general registration templates are not given them. The ValueType and Enum classes are also kept
 * in the shared CoreClasses object, filled before the first primitive is registered.
 */
#include "platform/runtime/internal/CoreLibrary.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/ArithmeticException.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/Attribute.h"
#include "platform/runtime/System/Collections/Generic/KeyNotFoundException.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/DivideByZeroException.h"
#include "platform/runtime/System/Enum.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/FormatException.h"
#include "platform/runtime/System/TimeoutException.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/InvalidCastException.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/MemberAccessException.h"
#include "platform/runtime/System/MissingMemberException.h"
#include "platform/runtime/System/MissingMethodException.h"
#include "platform/runtime/System/NotImplementedException.h"
#include "platform/runtime/System/NotSupportedException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/ObjectDisposedException.h"
#include "platform/runtime/System/OutOfMemoryException.h"
#include "platform/runtime/System/OverflowException.h"
#include "platform/runtime/System/Security/SecurityException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/SystemException.h"
#include "platform/runtime/System/Type.h"
#include "platform/runtime/System/ValueType.h"
#include "platform/runtime/internal/ClassAccess.h"
#include "platform/runtime/internal/RegistryState.h"

#include <cstring>
#include <string>

namespace Runtime
{
namespace internal
{
// Called as the last step of RegisterCoreLibrary, when OutOfMemoryException and its bases have
// been through registration.
void PrepareOutOfMemoryException();

CoreClasses& GetCoreClasses()
{
    // Built on the first call and shared by all later ones; both pointers stay null until
    // RegisterCoreLibrary has filled them.
    static CoreClasses s_Classes;
    return s_Classes;
}

// Expects the GCC form of a signature. For example "... [with T = Foo<int>; U = bool]" gives
// "Foo<int>". A signature without that part is interned whole, so the caller still gets a usable,
// distinct name, and a null signature gives an empty one.
const char* ExtractNativeTypeName(const char* signature)
{
    if (signature == nullptr)
        return "";
    const char* with = std::strstr(signature, "[with ");
    if (with == nullptr)
        return InternName(signature);
    // Searching from the "[with " part on keeps an "= " earlier in the signature from being taken
    // for the binding. Only the first binding is read.
    const char* start = std::strstr(with, "= ");
    if (start == nullptr)
        return InternName(signature);
    start += 2;
    const char* end = start;
    int depth = 0;
    // A ';' or ']' ends the name only outside all brackets. In "Map<int [4]>]" the '<' and '['
    // raise the depth to 2, the inner ']' lowers it to 1 and the '>' to 0, so the last ']' ends
    // the scan and the name is "Map<int [4]>". The end of the text also stops it.
    while (*end != '\0' && !(depth == 0 && (*end == ';' || *end == ']')))
    {
        if (*end == '<' || *end == '(' || *end == '[')
            ++depth;
        else if (*end == '>' || *end == ')' || *end == ']')
            --depth;
        ++end;
    }
    // The temporary string only supplies the terminating zero; it dies with this statement, and
    // the interned copy is what the caller receives.
    return InternName(std::string(start, static_cast<size_t>(end - start)).c_str());
}

namespace
{
// Registration of core classes whose C++ type is not a managed class (Void) or whose type kind
// is special.
class CoreBuilder : public ClassBuilderBase
{
public:
    explicit CoreBuilder(Class* klass) : ClassBuilderBase(klass) {}

    // Void goes through the builder steps by hand: Begin, native data, kind, Commit. When Begin
    // refuses, nothing more is set and the result is null.
    Class* RegisterVoid(Image* image)
    {
        if (!Begin(image, "System", "Void", kClassPublic | kClassSealed, nullptr, ClassCategory::ValueType))
            return nullptr;
        // The size is that of the bare object header, as void has no value to store behind it.
        SetNative("Void", kObjectHeaderSize, nullptr, nullptr, false, true);
        // The kind is set before Commit here, whereas RegisterPrimitive can set it only after its
        // template has returned the class.
        ClassAccess::SetKind(m_Class, TypeKind::Void);
        return Commit();
    }
};

// Registers T as a sealed value type in "System", then adds what the general template is not told:
// the kind and the pointer-free mark. A null class means that registration failed, and it is left
// alone.
template <class T>
void RegisterPrimitive(Image* image, const char* name, TypeKind kind)
{
    Class* klass = RegisterValueType<T>(image, "System", name, kClassPublic | kClassSealed | kClassSerializable);
    if (klass == nullptr)
        return;
    ClassAccess::SetKind(klass, kind);
    // The mark is given to every type registered this way, IntPtr included, although its C++ type
    // is a pointer.
    ClassAccess::SetPointerFree(klass, true);
}

// Gives all exception classes the same flags. Base has to be the direct parent and should already
// be registered, which the order of the calls in RegisterCoreLibrary takes care of.
template <class T, class Base>
void RegisterException(Image* image, const char* nameSpace, const char* name)
{
    RegisterClass<T, Base>(image, nameSpace, name, kClassPublic | kClassSerializable);
}
} // namespace

// The order of the calls matters: a class added here belongs after its base.
void RegisterCoreLibrary()
{
    Image* core = MetadataRegistry::CreateImage("mscorlib.dll");
    CoreClasses& classes = GetCoreClasses();

    // Object is the root of the hierarchy, so it is the one class registered without a base
    // argument.
    Class* object = RegisterClass<System::Object>(core, "System", "Object", kClassPublic | kClassSerializable);
    if (object != nullptr)
        ClassAccess::SetKind(object, TypeKind::Object);
    // Stored at once, so that GetCoreClasses already delivers it while Enum and the primitives are
    // being registered.
    classes.valueType = RegisterClass<System::ValueType, System::Object>(
        core, "System", "ValueType", kClassPublic | kClassAbstract | kClassSerializable);
    classes.enumBase =
        RegisterClass<System::Enum, System::ValueType>(core, "System", "Enum", kClassPublic | kClassAbstract | kClassSerializable);

    // void has no size and no values, so it cannot pass through the value type template; the
    // builder fills the class object that ClassOf<void>() names.
    CoreBuilder(ClassOf<void>()).RegisterVoid(core);
    RegisterPrimitive<bool>(core, "Boolean", TypeKind::Boolean);
    // char16_t and uint16_t are distinct C++ types of equal width, so Char and UInt16 are separate
    // template instances and do not collide. The same goes for bool and uint8_t.
    RegisterPrimitive<char16_t>(core, "Char", TypeKind::Char);
    RegisterPrimitive<int8_t>(core, "SByte", TypeKind::Int8);
    RegisterPrimitive<uint8_t>(core, "Byte", TypeKind::UInt8);
    RegisterPrimitive<int16_t>(core, "Int16", TypeKind::Int16);
    RegisterPrimitive<uint16_t>(core, "UInt16", TypeKind::UInt16);
    RegisterPrimitive<int32_t>(core, "Int32", TypeKind::Int32);
    RegisterPrimitive<uint32_t>(core, "UInt32", TypeKind::UInt32);
    RegisterPrimitive<int64_t>(core, "Int64", TypeKind::Int64);
    RegisterPrimitive<uint64_t>(core, "UInt64", TypeKind::UInt64);
    RegisterPrimitive<float>(core, "Single", TypeKind::Single);
    RegisterPrimitive<double>(core, "Double", TypeKind::Double);
    // void* makes IntPtr as wide as a pointer of the platform, unlike the fixed-width integers
    // above.
    RegisterPrimitive<void*>(core, "IntPtr", TypeKind::IntPtr);

    Class* string = RegisterClass<System::String, System::Object>(core, "System", "String",
                                                                   kClassPublic | kClassSealed | kClassSerializable);
    if (string != nullptr)
    {
        ClassAccess::SetKind(string, TypeKind::String);
        // String is the only class besides the primitives that is marked pointer-free here.
        ClassAccess::SetPointerFree(string, true);
    }
    RegisterClass<System::Array, System::Object>(core, "System", "Array", kClassPublic | kClassAbstract | kClassSerializable);
    RegisterClass<System::Type, System::Object>(core, "System", "Type", kClassPublic | kClassSerializable);
    RegisterClass<System::Attribute, System::Object>(core, "System", "Attribute",
                                                     kClassPublic | kClassAbstract | kClassSerializable);
    RegisterClass<System::Delegate, System::Object>(core, "System", "Delegate", kClassPublic | kClassSerializable);

    // From here on the order follows the inheritance tree. MissingMethodException, for instance,
    // needs MissingMemberException, MemberAccessException, SystemException and Exception before
    // it.
    RegisterException<System::Exception, System::Object>(core, "System", "Exception");
    RegisterException<System::SystemException, System::Exception>(core, "System", "SystemException");
    RegisterException<System::ArgumentException, System::SystemException>(core, "System", "ArgumentException");
    RegisterException<System::ArgumentNullException, System::ArgumentException>(core, "System", "ArgumentNullException");
    RegisterException<System::ArgumentOutOfRangeException, System::ArgumentException>(core, "System",
                                                                                      "ArgumentOutOfRangeException");
    RegisterException<System::ArithmeticException, System::SystemException>(core, "System", "ArithmeticException");
    RegisterException<System::OverflowException, System::ArithmeticException>(core, "System", "OverflowException");
    RegisterException<System::DivideByZeroException, System::ArithmeticException>(core, "System",
                                                                                  "DivideByZeroException");
    RegisterException<System::FormatException, System::SystemException>(core, "System", "FormatException");
    RegisterException<System::TimeoutException, System::SystemException>(core, "System", "TimeoutException");
    RegisterException<System::IndexOutOfRangeException, System::SystemException>(core, "System",
                                                                                 "IndexOutOfRangeException");
    RegisterException<System::InvalidCastException, System::SystemException>(core, "System", "InvalidCastException");
    RegisterException<System::InvalidOperationException, System::SystemException>(core, "System",
                                                                                  "InvalidOperationException");
    RegisterException<System::ObjectDisposedException, System::InvalidOperationException>(core, "System",
                                                                                          "ObjectDisposedException");
    RegisterException<System::NotImplementedException, System::SystemException>(core, "System",
                                                                                "NotImplementedException");
    RegisterException<System::NotSupportedException, System::SystemException>(core, "System", "NotSupportedException");
    RegisterException<System::NullReferenceException, System::SystemException>(core, "System",
                                                                               "NullReferenceException");
    RegisterException<System::OutOfMemoryException, System::SystemException>(core, "System", "OutOfMemoryException");
    RegisterException<System::MemberAccessException, System::SystemException>(core, "System", "MemberAccessException");
    RegisterException<System::MissingMemberException, System::MemberAccessException>(core, "System",
                                                                                     "MissingMemberException");
    RegisterException<System::MissingMethodException, System::MissingMemberException>(core, "System",
                                                                                      "MissingMethodException");
    // The managed namespace is passed as dotted text and has to be kept in step with the C++
    // namespace by hand; the image stays the same.
    RegisterException<System::Collections::Generic::KeyNotFoundException, System::SystemException>(
        core, "System.Collections.Generic", "KeyNotFoundException");
    RegisterException<System::Security::SecurityException, System::SystemException>(core, "System.Security",
                                                                                   "SecurityException");
    PrepareOutOfMemoryException();
}
} // namespace internal
} // namespace Runtime
