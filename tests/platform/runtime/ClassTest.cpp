#include "platform/runtime/Class.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Type.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>

using namespace Tests;

namespace
{
Runtime::Class* HolderDefinition()
{
    static Runtime::Class* s_Definition = Runtime::MetadataRegistry::RegisterGenericDefinition(
        GetTestImage(), "Tests", "Holder`1", 1, Runtime::ClassOf<System::Object>(), Runtime::kClassPublic);
    return s_Definition;
}

// A generic class template whose instances register on first use.
template <class T>
class Holder : public System::Object
{
public:
    T Get() const { return m_Value; }
    static void RegisterGenericInstance(Runtime::ClassBuilder<Holder>& builder)
    {
        builder.InstanceOf(HolderDefinition(), {Runtime::ClassOf<T>()});
        builder.Field("m_Value", &Holder::m_Value, Runtime::kFieldPublic);
        builder.Field("m_Items", &Holder::m_Items);
        builder.template Method<&Holder::Get>("Get");
    }
    T m_Value;
    System::ArrayOf<T>* m_Items;
};
} // namespace

TEST(ClassTest, DerivationIncludesInterfaces)
{
    struct Case
    {
        Runtime::Class* klass;
        Runtime::Class* base;
        bool withInterfaces;
        bool withoutInterfaces;
    };
    Runtime::Class* bird = Runtime::ClassOf<Bird>();
    Runtime::Class* animal = Runtime::ClassOf<Animal>();
    Runtime::Class* greeter = Runtime::ClassOf<IGreeter>();
    Runtime::Class* polite = Runtime::ClassOf<IPoliteGreeter>();
    Runtime::Class* object = Runtime::ClassOf<System::Object>();
    const Case cases[] = {
        {bird, bird, true, true},
        {bird, animal, true, true},
        {bird, object, true, true},
        {bird, polite, true, false},
        {bird, greeter, true, false},
        {polite, greeter, true, false},
        {animal, greeter, false, false},
        {animal, bird, false, false},
        {greeter, polite, false, false},
        {Runtime::ClassOf<int32_t>(), Runtime::MetadataRegistry::FindClass(Runtime::MetadataRegistry::GetCoreLibrary(),
                                                                            "System", "ValueType"),
         true, true},
        {Runtime::ClassOf<Mood>(), Runtime::ClassOf<int16_t>(), false, false},
        {bird, nullptr, false, false},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.klass->GetFullName() + " : " + (entry.base ? entry.base->GetFullName() : "null"));
        EXPECT_EQ(entry.klass->IsSubclassOf(entry.base, true), entry.withInterfaces);
        EXPECT_EQ(entry.klass->IsSubclassOf(entry.base, false), entry.withoutInterfaces);
    }
    EXPECT_TRUE(greeter->IsInterface());
    EXPECT_TRUE(greeter->IsAbstract());
    EXPECT_EQ(bird->GetInterfaceCount(), 1);
    EXPECT_EQ(bird->GetInterface(0), polite);
}

TEST(ClassTest, MethodLookupByNameAndParameterCountWalksBases)
{
    Runtime::Class* bird = Runtime::ClassOf<Bird>();
    Runtime::Class* animal = Runtime::ClassOf<Animal>();
    struct Case
    {
        const char* name;
        int32_t count;
        bool searchBases;
        Runtime::Class* declaring;
        int32_t parameters;
    };
    const Case cases[] = {
        {"Legs", 0, true, bird, 0},     {"Feed", 1, true, animal, 1},  {"Feed", 2, true, animal, 2},
        {"Feed", -1, true, animal, 1},  {"Feed", 3, true, nullptr, 0}, {"Feed", 1, false, nullptr, 0},
        {"Legs", 0, false, bird, 0},    {"legs", 0, true, nullptr, 0}, {"Equals", 1, true, Runtime::ClassOf<System::Object>(), 1},
        {"Count", -1, true, animal, 0},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(std::string(entry.name) + "/" + std::to_string(entry.count));
        const Runtime::Method* method = bird->FindMethod(entry.name, entry.count, entry.searchBases);
        if (entry.declaring == nullptr)
        {
            EXPECT_EQ(method, nullptr);
            continue;
        }
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(method->GetDeclaringClass(), entry.declaring);
        EXPECT_EQ(method->GetParameterCount(), entry.parameters);
    }
    const Runtime::Type* feedTwice[] = {Runtime::ClassOf<int32_t>()->GetType(), Runtime::ClassOf<int32_t>()->GetType()};
    const Runtime::Method* byTypes = bird->FindMethodByParameterTypes("Feed", feedTwice, 2);
    ASSERT_NE(byTypes, nullptr);
    EXPECT_EQ(byTypes->GetParameterCount(), 2);
    EXPECT_EQ(bird->FindMethodByParameterTypes("Feed", feedTwice, 1)->GetParameterCount(), 1);
}

TEST(ClassTest, VirtualResolutionFindsTheOverrideTheObjectsClassUses)
{
    Runtime::Class* bird = Runtime::ClassOf<Bird>();
    Runtime::Class* animal = Runtime::ClassOf<Animal>();
    const Runtime::Method* animalLegs = animal->FindMethod("Legs", 0, false);
    const Runtime::Method* birdLegs = bird->FindMethod("Legs", 0, false);
    const Runtime::Method* greet = Runtime::ClassOf<IGreeter>()->FindMethod("Greet", 1);
    EXPECT_EQ(bird->ResolveVirtualMethod(animalLegs), birdLegs);
    EXPECT_EQ(animal->ResolveVirtualMethod(animalLegs), animalLegs);
    EXPECT_EQ(bird->ResolveVirtualMethod(greet), bird->FindMethod("Greet", 1, false));
    // Not overridden (Bow is not registered by Bird): the interface's own method, which
    // dispatches virtually when invoked.
    const Runtime::Method* bow = Runtime::ClassOf<IPoliteGreeter>()->FindMethod("Bow", 0);
    EXPECT_EQ(bird->ResolveVirtualMethod(bow), bow);
    EXPECT_EQ(Runtime::Unbox<int32_t>(bow->Invoke(Runtime::New<Bird>(), nullptr, nullptr)), 1);
    EXPECT_EQ(bird->ResolveVirtualMethod(nullptr), nullptr);
}

TEST(ClassTest, TypeKindsAndElementSizes)
{
    struct Case
    {
        Runtime::Class* klass;
        Runtime::TypeKind kind;
        int32_t elementSize;
        const char* fullName;
    };
    const Case cases[] = {
        {Runtime::ClassOf<void>(), Runtime::TypeKind::Void, 0, "System.Void"},
        {Runtime::ClassOf<bool>(), Runtime::TypeKind::Boolean, 1, "System.Boolean"},
        {Runtime::ClassOf<uint8_t>(), Runtime::TypeKind::UInt8, 1, "System.Byte"},
        {Runtime::ClassOf<char16_t>(), Runtime::TypeKind::Char, 2, "System.Char"},
        {Runtime::ClassOf<int16_t>(), Runtime::TypeKind::Int16, 2, "System.Int16"},
        {Runtime::ClassOf<uint32_t>(), Runtime::TypeKind::UInt32, 4, "System.UInt32"},
        {Runtime::ClassOf<float>(), Runtime::TypeKind::Single, 4, "System.Single"},
        {Runtime::ClassOf<long long>(), Runtime::TypeKind::Int64, 8, "System.Int64"},
        {Runtime::ClassOf<double>(), Runtime::TypeKind::Double, 8, "System.Double"},
        {Runtime::ClassOf<void*>(), Runtime::TypeKind::IntPtr, 8, "System.IntPtr"},
        {Runtime::ClassOf<System::String>(), Runtime::TypeKind::String, 8, "System.String"},
        {Runtime::ClassOf<System::Object>(), Runtime::TypeKind::Object, 8, "System.Object"},
        {Runtime::ClassOf<Animal>(), Runtime::TypeKind::Class, 8, "Tests.Animal"},
        {Runtime::ClassOf<Point>(), Runtime::TypeKind::ValueType, 8, "Tests.Point"},
        {Runtime::ClassOf<Mood>(), Runtime::TypeKind::ValueType, 2, "Tests.Mood"},
        {Runtime::ClassOf<System::ArrayOf<float>>(), Runtime::TypeKind::SZArray, 8, "System.Single[]"},
        {Runtime::ClassOf<float>()->GetArrayClass(2), Runtime::TypeKind::Array, 8, "System.Single[,]"},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.fullName);
        EXPECT_EQ(entry.klass->GetTypeKind(), entry.kind);
        EXPECT_EQ(entry.klass->GetArrayElementSize(), entry.elementSize);
        EXPECT_EQ(entry.klass->GetFullName(), entry.fullName);
    }
    Runtime::Class* mood = Runtime::ClassOf<Mood>();
    EXPECT_TRUE(mood->IsEnum());
    EXPECT_EQ(mood->GetElementClass(), Runtime::ClassOf<int16_t>());
    EXPECT_EQ(mood->GetEnumUnderlyingType()->GetKind(), Runtime::TypeKind::Int16);
    ASSERT_EQ(mood->GetEnumMemberCount(), 3);
    EXPECT_STREQ(mood->GetEnumMember(2)->name, "Sleepy");
    EXPECT_EQ(mood->GetEnumMember(2)->value, -2);
    EXPECT_TRUE(Runtime::ClassOf<int32_t>()->IsPrimitive());
    EXPECT_FALSE(mood->IsPrimitive());
    EXPECT_EQ((Runtime::ClassOf<Bird>()->GetFlags() & Runtime::kClassSerializable), Runtime::kClassSerializable);

    System::Type* typeObject = Runtime::ClassOf<Bird>()->GetTypeObject();
    EXPECT_EQ(typeObject, Runtime::ClassOf<Bird>()->GetTypeObject());
    EXPECT_EQ(System::Type::GetClassFromTypeObject(typeObject), Runtime::ClassOf<Bird>());
    EXPECT_EQ(System::String::ToUtf8(typeObject->ToString()), "Tests.Bird");
}

TEST(ClassTest, GenericInstancesRegisterOnFirstUse)
{
    Runtime::Class* ofInt = Runtime::ClassOf<Holder<int32_t>>();
    Runtime::Class* ofString = Runtime::ClassOf<Holder<System::String*>>();
    ASSERT_TRUE(ofInt->IsRegistered());
    EXPECT_NE(ofInt, ofString);
    EXPECT_EQ(Runtime::ClassOf<Holder<int32_t>>(), ofInt);
    EXPECT_STREQ(ofInt->GetName(), "Holder`1");
    EXPECT_STREQ(ofInt->GetNamespace(), "Tests");
    EXPECT_TRUE(ofInt->IsGenericInstance());
    EXPECT_EQ(ofInt->GetTypeKind(), Runtime::TypeKind::GenericInstance);
    Runtime::Class* definition = ofInt->GetGenericDefinition();
    ASSERT_NE(definition, nullptr);
    EXPECT_TRUE(definition->IsGenericDefinition());
    EXPECT_TRUE(definition->IsOpenGeneric());
    EXPECT_FALSE(ofInt->IsOpenGeneric());
    EXPECT_EQ(ofInt->GetGenericArgument(0), Runtime::ClassOf<int32_t>());
    EXPECT_EQ(ofString->GetGenericArgument(0), Runtime::ClassOf<System::String>());
    Runtime::Class* arguments[] = {Runtime::ClassOf<System::String>()};
    EXPECT_EQ(Runtime::MetadataRegistry::FindGenericInstance(definition, arguments, 1), ofString);

    EXPECT_EQ(ofInt->GetField(0)->GetType()->GetClass(), Runtime::ClassOf<int32_t>());
    EXPECT_EQ(ofString->GetField(0)->GetType()->GetKind(), Runtime::TypeKind::String);
    EXPECT_EQ(ofString->GetField(1)->GetType()->GetClass(), Runtime::ClassOf<System::String>()->GetArrayClass(1));
    Holder<int32_t>* holder = Runtime::New<Holder<int32_t>>();
    holder->m_Value = 42;
    EXPECT_EQ(Runtime::Unbox<int32_t>(ofInt->FindMethod("Get", 0)->Invoke(holder, nullptr, nullptr)), 42);
    EXPECT_EQ(Runtime::GetObjectClass(holder), ofInt);
    EXPECT_EQ(Runtime::CreateObject(definition), nullptr);
}
