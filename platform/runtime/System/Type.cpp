/*
 * Answers reflection queries on runtime classes: finding types by name, choosing methods and
 * constructors, invoking them, and making generic instances and delegates. A Type wraps a class
 * pointer, and most queries treat a null one as no result or empty text. Method searches share
 * small predicates for binding flags and parameter fit, and walk from the class up through its
 * parents. Generic instances over reference types are built on demand by copying the registration
 * made for Object arguments, under the registry lock so that each is built once.
 */
#include "platform/runtime/System/Type.h"

#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Image.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/internal/ClassAccess.h"
#include "platform/runtime/internal/RegistryState.h"

#include <cstring>
#include <string>
#include <vector>

namespace Runtime
{
// Builds a generic instance over the body registered for System.Object arguments: the same
// native storage, hooks, fields and invokers; for one type argument, parameters typed as the
// argument take the new argument's type.
class SharedGenericInstanceBuilder : public ClassBuilderBase
{
public:
    explicit SharedGenericInstanceBuilder(Class* klass) : ClassBuilderBase(klass) {}

    // Copies the registration in sequence: category and native data, parent, type arguments,
    // interfaces, attributes, fields and methods, with Commit at the end. Reusing the native body
    // works only when the arguments are reference types, since references have the same size and
    // layout whatever class they point to. MakeGenericType checks this and holds the registry lock
    // during the call.
    Class* Build(const Class* shared, Class* definition, Class* const* arguments, int32_t count)
    {
        BeginGenericInstance(shared->IsValueType() ? ClassCategory::ValueType : ClassCategory::Reference);
        SetNative(shared->GetNativeTypeName(), shared->GetInstanceSize(), ClassAccess::Construct(shared),
                  ClassAccess::Thrower(shared), shared->HasFinalizer(), shared->IsPointerFree());
        ClassAccess::SetConstructArray(m_Class, ClassAccess::ConstructArray(shared));
        SetParent(shared->GetParent());
        // The default case reads four arguments, so count must be between 1 and 4, as
        // MakeGenericType ensures.
        switch (count)
        {
        case 1: InstanceOf(definition, {arguments[0]}); break;
        case 2: InstanceOf(definition, {arguments[0], arguments[1]}); break;
        case 3: InstanceOf(definition, {arguments[0], arguments[1], arguments[2]}); break;
        default: InstanceOf(definition, {arguments[0], arguments[1], arguments[2], arguments[3]}); break;
        }
        m_SharedArgument = shared->GetGenericArgument(0);
        // With several arguments, a member typed as the shared argument does not tell which of
        // them it stands for. The null left here switches substitution off, and such members keep
        // their type.
        m_NewArgument = count == 1 ? arguments[0] : nullptr;
        for (int32_t i = 0; i < shared->GetInterfaceCount(); ++i)
            Implements(shared->GetInterface(i));
        for (int32_t i = 0; i < shared->GetAttributeCount(); ++i)
            Attribute(shared->GetAttributeAt(i));
        for (int32_t i = 0; i < shared->GetFieldCount(); ++i)
        {
            const Field* field = shared->GetField(i);
            // The static address is passed on unchanged, so a static field of the new instance
            // refers to the same storage as that of the shared one. Instance fields keep their
            // offsets because the layout is the same.
            AddField(field->GetName(), Substitute(field->GetType()), field->IsStatic() ? 0 : field->GetOffset(),
                     field->GetSize(), field->GetFlags(), field->GetStaticAddress());
        }
        for (int32_t i = 0; i < shared->GetMethodCount(); ++i)
        {
            const Method* method = shared->GetMethod(i);
            std::vector<const Type*> parameters;
            for (int32_t p = 0; p < method->GetParameterCount(); ++p)
                parameters.push_back(Substitute(method->GetParameterType(p)));
            // Only the types in the signature change; the invoker and the no-argument entry are
            // those of the shared body.
            AddMethod(method->GetName(), method->GetInvoker(), Substitute(method->GetReturnType()), parameters.data(),
                      method->GetParameterCount(), method->GetFlags(), method->GetNoArgumentEntry());
        }
        return Commit();
    }

private:
    const Type* Substitute(const Type* type) const
    {
        // For an instance over String made from one over Object, a parameter of type Object
        // becomes String and a by-reference Object becomes a by-reference String. Types of other
        // classes pass through, as does null.
        if (type == nullptr || m_NewArgument == nullptr || type->GetClass() != m_SharedArgument)
            return type;
        return type->IsByRef() ? m_NewArgument->GetByRefType() : m_NewArgument->GetType();
    }

    Class* m_SharedArgument = nullptr;
    Class* m_NewArgument = nullptr;
};
} // namespace Runtime

namespace System
{
namespace
{
// Cuts out the range from begin up to but not including end, without spaces and tabs at either
// side. A blank range gives an empty string, which GetType rejects.
std::string TrimmedTypeNamePart(const std::string& text, size_t begin, size_t end)
{
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.substr(begin, end - begin);
}

Runtime::Class* FindClassInImage(const Runtime::Image* image, const std::string& fullName)
{
    // The last dot separates namespace and name: "System.IO.TextReader" splits into "System.IO"
    // and "TextReader". A name without a dot is looked up in the empty namespace.
    const size_t dot = fullName.rfind('.');
    if (dot == std::string::npos)
        return Runtime::MetadataRegistry::FindClass(image, "", fullName.c_str());
    return Runtime::MetadataRegistry::FindClass(image, fullName.substr(0, dot).c_str(),
                                                fullName.substr(dot + 1).c_str());
}

bool IsPublicMethod(const Runtime::Method* method)
{
    // Access is one value within the masked bits, so it is compared whole and not tested as a
    // single flag.
    return (method->GetFlags() & Runtime::kMethodAccessMask) == Runtime::kMethodPublic;
}

// Whether the binding flags select the method (constructors are never selected here).
bool FlagsSelect(const Runtime::Method* method, int32_t flags)
{
    if (method->IsConstructor())
        return false;
    // A method needs a flag from each pair, static or instance and public or non-public. Passing
    // only kBindingPublic therefore selects nothing.
    if (method->IsStatic() ? (flags & kBindingStatic) == 0 : (flags & kBindingInstance) == 0)
        return false;
    return IsPublicMethod(method) ? (flags & kBindingPublic) != 0 : (flags & kBindingNonPublic) != 0;
}

bool ClassAccepts(const Runtime::Class* parameter, const Runtime::Class* argument)
{
    if (parameter == nullptr || argument == nullptr)
        return false;
    if (parameter == argument)
        return true;
    // Must come before the value type test on the parameter below, though it concerns the argument
    // as well: an Object parameter takes an argument of any class, value types included. A value
    // type parameter takes only its own class.
    if (parameter == Runtime::ClassOf<Object>())
        return true;
    if (parameter->IsValueType())
        return false;
    return argument->IsSubclassOf(parameter);
}

// 2 exact, 1 by assignability, 0 no match.
int ParametersMatch(const Runtime::Method* method, Type* const* types, int32_t count)
{
    if (method->GetParameterCount() != count)
        return 0;
    // Starts as exact and drops to 1 at the first parameter that fits only by assignability. With
    // no parameters the loop does not run, so the match is exact and types may be null.
    int result = 2;
    for (int32_t i = 0; i < count; ++i)
    {
        const Runtime::Class* parameter = method->GetParameterType(i)->GetClass();
        const Runtime::Class* wanted = Type::GetClassFromTypeObject(types[i]);
        if (parameter == wanted)
            continue;
        if (!ClassAccepts(parameter, wanted))
            return 0;
        result = 1;
    }
    return result;
}

bool ArgumentsMatch(const Runtime::Method* method, Object* const* args, int32_t count)
{
    if (method->GetParameterCount() != count)
        return false;
    for (int32_t i = 0; i < count; ++i)
    {
        const Runtime::Type* parameter = method->GetParameterType(i);
        // A null argument has no class to compare, so it fits any parameter and is passed over
        // before its class would be read.
        if (args[i] == nullptr)
            continue;
        if (!ClassAccepts(parameter->GetClass(), Runtime::GetObjectClass(args[i])))
            return false;
    }
    return true;
}
} // namespace

// Null passes through, which lets callers wrap a failed lookup or a missing parent directly.
Type* Type::Of(Runtime::Class* klass)
{
    return klass != nullptr ? klass->GetTypeObject() : nullptr;
}

Type* Type::GetType(String* name)
{
    if (name == nullptr)
        return nullptr;
    return GetType(name->ToUtf8().c_str());
}

// Splits "Name, Assembly, ..." at the commas and ignores everything after the second one. For
// "System.Uri, Core, Culture=neutral" it looks for System.Uri in Core. A name that is malformed or
// not found gives null and no exception from this code.
Type* Type::GetType(const char* utf8Name)
{
    if (utf8Name == nullptr)
        return nullptr;
    const std::string text = utf8Name;
    const size_t comma = text.find(',');
    const std::string fullName = TrimmedTypeNamePart(text, 0, comma == std::string::npos ? text.size() : comma);
    // Arrays, pointers, by-reference types and constructed generics are written with these
    // characters, and this lookup does not resolve them.
    if (fullName.empty() || fullName.find_first_of("[]*&") != std::string::npos)
        return nullptr;
    if (comma != std::string::npos)
    {
        const size_t next = text.find(',', comma + 1);
        const std::string assembly =
            TrimmedTypeNamePart(text, comma + 1, next == std::string::npos ? text.size() : next);
        if (assembly.empty())
            return nullptr;
        // A named assembly limits the search to that image; the other images are not tried.
        return Of(FindClassInImage(Runtime::MetadataRegistry::OpenImage(assembly.c_str()), fullName));
    }
    // The core library is searched first, so its class wins when another image has one of the same
    // full name. The rest follow in index order.
    Runtime::Image* core = Runtime::MetadataRegistry::GetCoreLibrary();
    if (Runtime::Class* klass = FindClassInImage(core, fullName))
        return Of(klass);
    const int32_t images = Runtime::MetadataRegistry::GetImageCount();
    for (int32_t i = 0; i < images; ++i)
    {
        Runtime::Image* image = Runtime::MetadataRegistry::GetImageAt(i);
        if (image == core)
            continue;
        if (Runtime::Class* klass = FindClassInImage(image, fullName))
            return Of(klass);
    }
    return nullptr;
}

String* Type::GetFullName()
{
    return String::NewUtf8(m_Class != nullptr ? m_Class->GetFullName().c_str() : "");
}

String* Type::GetAssemblyQualifiedName()
{
    if (m_Class == nullptr)
        return String::GetEmpty();
    std::string name = m_Class->GetFullName();
    // A class without an image gets its bare full name. The version, culture and token are
    // constant text, and GetType skips them when it reads such a name back.
    if (m_Class->GetImage() != nullptr)
    {
        name += ", ";
        name += m_Class->GetImage()->GetAssemblyName();
        name += ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    }
    return String::NewUtf8(name.c_str());
}

Type* Type::GetBaseType()
{
    // A class without a parent gives null.
    return m_Class != nullptr ? Of(m_Class->GetParent()) : nullptr;
}

bool Type::IsPrimitive()
{
    return m_Class != nullptr && m_Class->IsPrimitive();
}

bool Type::IsValueType()
{
    return m_Class != nullptr && m_Class->IsValueType();
}

bool Type::IsAssignableFrom(Type* c)
{
    return c != nullptr && ClassAccepts(m_Class, c->m_Class);
}

// Returns the first exact match on the way up the parents, or else the first assignable one. An
// exact match in a base class beats an assignable one nearer by: asked for String, a base
// M(String) is chosen over a derived M(Object).
const Runtime::Method* Type::GetMethod(const char* name, int32_t bindingFlags, Type* const* types, int32_t count)
{
    if (name == nullptr)
        Runtime::ThrowArgumentNull("name");
    const Runtime::Method* assignable = nullptr;
    for (const Runtime::Class* klass = m_Class; klass != nullptr; klass = klass->GetParent())
    {
        for (int32_t i = 0; i < klass->GetMethodCount(); ++i)
        {
            const Runtime::Method* method = klass->GetMethod(i);
            if (std::strcmp(method->GetName(), name) != 0 || !FlagsSelect(method, bindingFlags))
                continue;
            // Private methods of a base class are not inherited.
            if (klass != m_Class && (method->GetFlags() & Runtime::kMethodAccessMask) == Runtime::kMethodPrivate)
                continue;
            const int match = ParametersMatch(method, types, count);
            if (match == 2)
                return method;
            // Only the first is kept, so the candidate closest to the starting class wins; the
            // search goes on in case an exact match follows.
            if (match == 1 && assignable == nullptr)
                assignable = method;
        }
        // Tested after the first class has been searched, so the loop ends before any parent is
        // visited.
        if ((bindingFlags & kBindingDeclaredOnly) != 0)
            break;
    }
    return assignable;
}

// Considers only public instance constructors of this very class, and each parameter class must be
// identical. Unlike GetMethod it accepts no assignable types, so asking with String does not find
// a constructor that takes Object.
const Runtime::Method* Type::GetConstructor(Type* const* types, int32_t count)
{
    if (m_Class == nullptr)
        return nullptr;
    for (int32_t i = 0; i < m_Class->GetMethodCount(); ++i)
    {
        const Runtime::Method* method = m_Class->GetMethod(i);
        if (method->IsConstructor() && !method->IsStatic() && IsPublicMethod(method) &&
            method->GetParameterCount() == count)
        {
            bool exact = true;
            for (int32_t p = 0; p < count && exact; ++p)
                exact = method->GetParameterType(p)->GetClass() == GetClassFromTypeObject(types[p]);
            if (exact)
                return method;
        }
    }
    return nullptr;
}

Object* Type::InvokeMember(String* name, int32_t bindingFlags, Object* target, ArrayOf<Object*>* args)
{
    if (name == nullptr)
        Runtime::ThrowArgumentNull("name");
    const std::string methodName = name->ToUtf8();
    const int32_t count = args != nullptr ? args->GetLength() : 0;
    Object* const* values = args != nullptr ? args->Data() : nullptr;
    // Calls the first method that accepts the arguments, with no ranking. If M(Object) is
    // registered before M(String), a String argument reaches M(Object). A null args array counts
    // as no arguments.
    for (const Runtime::Class* klass = m_Class; klass != nullptr; klass = klass->GetParent())
    {
        for (int32_t i = 0; i < klass->GetMethodCount(); ++i)
        {
            const Runtime::Method* method = klass->GetMethod(i);
            if (methodName != method->GetName() || !FlagsSelect(method, bindingFlags) ||
                !ArgumentsMatch(method, values, count))
                continue;
            // Checked only once a method has matched, so an unknown name with a null target ends
            // in the missing method error instead.
            if (method->IsInstance() && target == nullptr)
                Runtime::ThrowNullReference();
            // A static method gets null here, so a target passed along with it is ignored.
            return method->InvokeBoxed(method->IsStatic() ? nullptr : target, const_cast<Object**>(values), count,
                                       nullptr);
        }
    }
    Runtime::ThrowMissingMethod(m_Class != nullptr ? m_Class->GetFullName().c_str() : "", methodName.c_str());
}

// Returns a registered instance if there is one and otherwise builds one from the instance over
// Object. Value type arguments work only when that exact instance is already registered, because
// the shared body handles references.
Type* Type::MakeGenericType(Type* const* arguments, int32_t count)
{
    if (m_Class == nullptr || !m_Class->IsGenericDefinition() || count != m_Class->GetGenericParameterCount() ||
        count < 1 || count > 4)
        Runtime::ThrowArgument("The type is not a generic definition of that many parameters.");
    std::vector<Runtime::Class*> classes;
    bool allReferences = true;
    for (int32_t i = 0; i < count; ++i)
    {
        Runtime::Class* klass = GetClassFromTypeObject(arguments[i]);
        if (klass == nullptr)
            Runtime::ThrowArgumentNull("typeArguments");
        allReferences = allReferences && !klass->IsValueType();
        classes.push_back(klass);
    }
    if (Runtime::Class* found = Runtime::MetadataRegistry::FindGenericInstance(m_Class, classes.data(), count))
        return Of(found);
    // Looks up the definition with Object in every argument position, which is the registration to
    // copy from.
    std::vector<Runtime::Class*> objects(static_cast<size_t>(count), Runtime::ClassOf<Object>());
    Runtime::Class* shared =
        allReferences ? Runtime::MetadataRegistry::FindGenericInstance(m_Class, objects.data(), count) : nullptr;
    if (shared == nullptr)
        Runtime::ThrowArgument("No instance of the generic type exists for these type arguments.");
    Runtime::internal::RegistryState& registry = Runtime::internal::GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.lock);
    // The lookup is repeated under the lock, since another thread may have built the instance
    // after the first one missed. Without it two classes could exist for the same arguments. The
    // lock is held until the build is done.
    if (Runtime::Class* found = Runtime::MetadataRegistry::FindGenericInstance(m_Class, classes.data(), count))
        return Of(found);
    Runtime::Class* klass = Runtime::ClassAccess::NewClass(shared->GetNativeTypeName());
    Runtime::SharedGenericInstanceBuilder builder(klass);
    return Of(builder.Build(shared, m_Class, classes.data(), count));
}

Array* Type::GetCustomAttributes(Type* attributeType, bool)
{
    Runtime::Class* attributeClass = GetClassFromTypeObject(attributeType);
    if (attributeClass == nullptr)
        Runtime::ThrowArgumentNull("attributeType");
    // Matches are gathered first because the array needs its length when it is created. With no
    // match, or no class, the result is an array of length zero and not null.
    std::vector<Object*> found;
    for (int32_t i = 0; m_Class != nullptr && i < m_Class->GetAttributeCount(); ++i)
    {
        Object* attribute = m_Class->GetAttributeAt(i);
        if (Runtime::IsInstanceOf(attribute, attributeClass))
            found.push_back(attribute);
    }
    Array* result = Array::New(attributeClass, static_cast<int32_t>(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        static_cast<Object**>(result->GetData())[i] = found[i];
    return result;
}

String* Type::ToString()
{
    return String::NewUtf8(m_Class != nullptr ? m_Class->GetFullName().c_str() : "");
}

void Type::RegisterClass(Runtime::ClassBuilder<Type>& builder)
{
    builder.Method<&Type::ToString>("ToString", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

// Checks the delegate type, the method and the target before anything is created. Only a target
// given for a static method is refused here; an instance method with a null target goes on to
// Delegate::Create.
Delegate* CreateDelegate(Type* delegateType, Object* target, const Runtime::Method* method)
{
    Runtime::Class* klass = Type::GetClassFromTypeObject(delegateType);
    if (klass == nullptr)
        Runtime::ThrowArgumentNull("type");
    if (method == nullptr)
        Runtime::ThrowArgumentNull("method");
    if (!klass->IsSubclassOf(Runtime::ClassOf<Delegate>(), false))
        Runtime::ThrowArgument("Type must derive from Delegate.", "type");
    if (method->IsStatic() && target != nullptr)
        Runtime::ThrowArgument("A static method cannot be bound to a target.", "target");
    return Delegate::Create(klass, target, method);
}

Object* InvokeConstructor(const Runtime::Method* constructor, ArrayOf<Object*>* args)
{
    if (constructor == nullptr)
        Runtime::ThrowArgumentNull("constructor");
    // The object is created from the constructor's own declaring class, so the two always belong
    // together. The constructor then runs on it, and the object is returned in place of the call's
    // result.
    Object* object = Runtime::CreateObject(constructor->GetDeclaringClass());
    if (object == nullptr)
        Runtime::ThrowInvalidOperation("The class cannot be instantiated.");
    constructor->InvokeBoxed(object, args != nullptr ? args->Data() : nullptr, args != nullptr ? args->GetLength() : 0,
                             nullptr);
    return object;
}
} // namespace System
