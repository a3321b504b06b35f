// Reflection over the registry: lookup by name, assignability, methods under binding flags,
// invocation by name, generic instances made at run time and delegate creation.
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/MissingMethodException.h"
#include "platform/runtime/System/Type.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>

using System::Type;

namespace
{
Type* TypeOfClass(Runtime::Class* klass)
{
    return Type::Of(klass);
}
} // namespace

TEST(TypeReflectionTest, GetTypeByFullOrQualifiedNameNeverThrows)
{
    Runtime::Class* animal = Runtime::ClassOf<Tests::Animal>();
    struct Case
    {
        const char* name;
        Runtime::Class* expected;
    };
    // The part after the first comma names the assembly. Spaces around either part, a .dll ending
    // and the version details do not hinder a match. A type that exists but is asked for in
    // another assembly is not found, and neither is one with an empty assembly part or an array
    // suffix.
    const Case cases[] = {
        {"Tests.Animal", animal},
        {"Tests.Animal, RuntimeTests", animal},
        {"Tests.Animal, RuntimeTests.dll, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", animal},
        {"  Tests.Animal ,RuntimeTests", animal},
        {"System.Object", Runtime::ClassOf<System::Object>()},
        {"Tests.Animal, mscorlib", nullptr},
        {"Tests.Nothing", nullptr},
        {"Tests.Animal, ", nullptr},
        {"", nullptr},
        {"Tests.Animal[]", nullptr},
        {",,,", nullptr},
    };
    // A failed lookup passes null on to GetClassFromTypeObject, which has to answer null in turn
    // for the failing rows to match.
    for (const Case& c : cases)
        EXPECT_EQ(Type::GetClassFromTypeObject(Type::GetType(c.name)), c.expected) << c.name;
    // The cast selects the overload for managed strings; the table above goes through the one for
    // C strings.
    EXPECT_EQ(Type::GetType(static_cast<System::String*>(nullptr)), nullptr);
    EXPECT_EQ(Runtime::ClassOf<Tests::Animal>()->GetTypeObject()->GetAssemblyQualifiedName()->ToUtf8(),
              "Tests.Animal, RuntimeTests, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
}

TEST(TypeReflectionTest, PrimitiveAssignableAndBaseTypes)
{
    Type* animal = TypeOfClass(Runtime::ClassOf<Tests::Animal>());
    Type* bird = TypeOfClass(Runtime::ClassOf<Tests::Bird>());
    Type* object = TypeOfClass(Runtime::ClassOf<System::Object>());
    Type* integer = TypeOfClass(Runtime::ClassOf<int32_t>());
    Type* greeter = TypeOfClass(Runtime::ClassOf<Tests::IGreeter>());
    EXPECT_TRUE(integer->IsPrimitive());
    EXPECT_FALSE(animal->IsPrimitive());
    EXPECT_FALSE(TypeOfClass(Runtime::ClassOf<Tests::Point>())->IsPrimitive());
    EXPECT_TRUE(animal->IsAssignableFrom(bird));
    EXPECT_FALSE(bird->IsAssignableFrom(animal));
    // An int32 fits an object variable because it can be boxed; the reverse does not hold two
    // lines below.
    EXPECT_TRUE(object->IsAssignableFrom(integer));
    EXPECT_TRUE(greeter->IsAssignableFrom(bird));
    EXPECT_FALSE(integer->IsAssignableFrom(object));
    // A null type is answered with false and raises nothing.
    EXPECT_FALSE(animal->IsAssignableFrom(nullptr));
    // Type objects are compared by address, so a class must hand out the same Type object each
    // time it is asked.
    EXPECT_EQ(bird->GetBaseType(), animal);
    EXPECT_EQ(animal->GetBaseType(), object);
    EXPECT_EQ(object->GetBaseType(), nullptr);
}

TEST(TypeReflectionTest, GetMethodFollowsFlagsAndParameterTypes)
{
    Type* bird = TypeOfClass(Runtime::ClassOf<Tests::Bird>());
    Type* integer = TypeOfClass(Runtime::ClassOf<int32_t>());
    Type* one[] = {integer};
    Type* two[] = {integer, integer};
    // A lookup needs both a kind (instance or static) and a visibility. Each missing flag narrows
    // the search, which the null results below rely on.
    const int32_t instance = System::kBindingInstance | System::kBindingPublic | System::kBindingNonPublic;
    const Runtime::Method* feed = bird->GetMethod("Feed", instance, one, 1);
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->GetParameterCount(), 1);
    // The parameter types choose between the overloads of Feed: one integer or two.
    EXPECT_EQ(bird->GetMethod("Feed", instance, two, 2)->GetParameterCount(), 2);
    // Bird only inherits the one-integer Feed, so limiting the search to its own declarations
    // finds nothing.
    EXPECT_EQ(bird->GetMethod("Feed", instance | System::kBindingDeclaredOnly, one, 1), nullptr);
    // Count is static and stays hidden from an instance search; the next line finds it with the
    // static flag.
    EXPECT_EQ(bird->GetMethod("Count", instance, nullptr, 0), nullptr);
    EXPECT_NE(bird->GetMethod("Count", System::kBindingStatic | System::kBindingPublic, nullptr, 0), nullptr);
    // Feed is public, so a search for non-public methods alone misses it.
    EXPECT_EQ(bird->GetMethod("Feed", System::kBindingInstance | System::kBindingNonPublic, one, 1), nullptr);
}

TEST(TypeReflectionTest, InvokeMemberPicksByArguments)
{
    Type* calculator = TypeOfClass(Runtime::ClassOf<Tests::Calculator>());
    // The target starts at 10, so adding 5 through reflection gives 15, which also shows that the
    // call reached this object.
    auto* target = Runtime::New<Tests::Calculator>(10);
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = Runtime::Box<int32_t>(5);
    const int32_t instance = System::kBindingInvokeMethod | System::kBindingInstance | System::kBindingPublic |
                             System::kBindingNonPublic;
    EXPECT_EQ(Runtime::Unbox<int32_t>(calculator->InvokeMember(System::String::NewUtf8("Add"), instance, target, args)),
              15);
    // Twice takes an int64, and the box must hold that very type: the boxed argument is what the
    // overload is picked by. The result is unboxed as int64 for the same reason.
    args->At(0) = Runtime::Box<int64_t>(21);
    const int32_t statics = System::kBindingInvokeMethod | System::kBindingStatic | System::kBindingPublic |
                            System::kBindingNonPublic;
    EXPECT_EQ(Runtime::Unbox<int64_t>(calculator->InvokeMember(System::String::NewUtf8("Twice"), statics, nullptr, args)),
              42);
    // Same name and argument as the successful call; only the instance flag replaces the static
    // one, so no method qualifies.
    EXPECT_THROW(calculator->InvokeMember(System::String::NewUtf8("Twice"), instance, target, args),
                 System::MissingMethodException*);
    // Null arguments count as an empty list, and there is no Add without parameters. The failed
    // lookup is what gets reported, even though the target is null as well.
    EXPECT_THROW(calculator->InvokeMember(System::String::NewUtf8("Add"), instance, nullptr, nullptr),
                 System::MissingMethodException*);
}

TEST(TypeReflectionTest, MakeGenericTypeSharesTheObjectBodyForReferences)
{
    // The collection definitions are the class library's (this executable registers it on demand).
    System::RegisterClassLibrary();
    // The suffix `1 is part of the name of a generic definition and gives its number of type
    // parameters.
    Type* list = Type::GetType("System.Collections.Generic.List`1");
    ASSERT_NE(list, nullptr);
    // The result is not used. The line asks for the list of objects, whose method bodies lists of
    // references share, before a list of Animal is made at run time.
    Runtime::ClassOf<System::Collections::Generic::List<System::Object*>>();
    Type* animal = TypeOfClass(Runtime::ClassOf<Tests::Animal>());
    Type* made = list->MakeGenericType(&animal, 1);
    ASSERT_NE(made, nullptr);
    // Making the same instance twice must return the same Type object; otherwise one type would
    // have two identities and comparisons by address would fail.
    EXPECT_EQ(list->MakeGenericType(&animal, 1), made);
    EXPECT_EQ(made->GetRuntimeClass()->GetGenericArgument(0), animal->GetRuntimeClass());

    const Runtime::Method* constructor = made->GetConstructor(nullptr, 0);
    ASSERT_NE(constructor, nullptr);
    System::Object* instance = System::InvokeConstructor(constructor, nullptr);
    // Although the code is shared, the new object carries the class of the made list and not that
    // of the list of objects.
    EXPECT_EQ(instance->GetClass(), made->GetRuntimeClass());
    auto* args = System::ArrayOf<System::Object*>::New(1);
    // A Bird is accepted where the element type is Animal, as arguments need only be assignable to
    // the parameter.
    args->At(0) = Runtime::New<Tests::Bird>();
    const int32_t flags = System::kBindingInvokeMethod | System::kBindingInstance | System::kBindingPublic;
    made->InvokeMember(System::String::NewUtf8("Add"), flags, instance, args);
    EXPECT_EQ(Runtime::Unbox<int32_t>(made->InvokeMember(System::String::NewUtf8("get_Count"), flags, instance, nullptr)), 1);
    // The element parameter takes the argument's type.
    args->At(0) = System::String::NewUtf8("not an animal");
    // A string is not assignable to Animal, so the lookup finds no fitting Add and reports a
    // missing method. The shared body, which works on plain object references, is not entered with
    // the wrong element.
    EXPECT_THROW(made->InvokeMember(System::String::NewUtf8("Add"), flags, instance, args),
                 System::MissingMethodException*);

    Type* point = TypeOfClass(Runtime::ClassOf<Tests::Point>());
    // A list of Point is refused with an argument error, and so is using Animal, which is no
    // generic definition, as the starting type.
    EXPECT_THROW(list->MakeGenericType(&point, 1), System::ArgumentException*);
    EXPECT_THROW(animal->MakeGenericType(&animal, 1), System::ArgumentException*);
}

TEST(TypeReflectionTest, CreateDelegateChecksTypeAndTarget)
{
    Type* action = TypeOfClass(Runtime::ClassOf<Tests::TestAction>());
    // Looked up by name and number of parameters, here none.
    const Runtime::Method* count = Runtime::ClassOf<Tests::Animal>()->FindMethod("Count", 0);
    System::Delegate* created = System::CreateDelegate(action, nullptr, count);
    EXPECT_EQ(created->GetClass(), Runtime::ClassOf<Tests::TestAction>());
    EXPECT_EQ(created->GetMethod(), count);
    // Count is static, so it binds with a null target only; giving one is an error.
    EXPECT_THROW(System::CreateDelegate(action, Runtime::New<Tests::Animal>(), count), System::ArgumentException*);
    // The type to create must be a delegate class, and Animal is not.
    EXPECT_THROW(System::CreateDelegate(TypeOfClass(Runtime::ClassOf<Tests::Animal>()), nullptr, count),
                 System::ArgumentException*);
}
