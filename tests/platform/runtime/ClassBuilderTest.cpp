#include "platform/runtime/ClassBuilder.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Property.h"
#include "platform/runtime/System/String.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tests;

namespace
{
std::vector<std::string> g_Errors;

void CaptureError(const char* message)
{
    g_Errors.emplace_back(message);
}

// Collects the runtime's error reports for the life of the scope.
struct ErrorCapture
{
    ErrorCapture()
    {
        g_Errors.clear();
        Runtime::ManagedRuntime::SetErrorHandler(&CaptureError);
    }
    ~ErrorCapture() { Runtime::ManagedRuntime::SetErrorHandler(nullptr); }
};
} // namespace

TEST(ClassBuilderTest, FieldsComeBackInDeclarationOrderWithOffsetsFlagsAndAttributes)
{
    Runtime::Class* bird = Runtime::ClassOf<Bird>();
    ASSERT_TRUE(bird->IsRegistered());
    Bird* sample = Runtime::New<Bird>();
    auto offsetOf = [sample](const void* member) {
        return static_cast<size_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(sample));
    };

    struct Expected
    {
        const char* name;
        size_t offset;
        uint16_t flags;
        Runtime::TypeKind kind;
        Runtime::Class* typeClass;
    };
    const Expected expected[] = {
        {"m_Position", offsetOf(&sample->m_Position), Runtime::kFieldPrivate, Runtime::TypeKind::ValueType,
         Runtime::ClassOf<Point>()},
        {"m_Mood", offsetOf(&sample->m_Mood), Runtime::kFieldPublic | Runtime::kFieldNotSerialized,
         Runtime::TypeKind::ValueType, Runtime::ClassOf<Mood>()},
        {"m_Eggs", offsetOf(&sample->m_Eggs), Runtime::kFieldPublic, Runtime::TypeKind::SZArray,
         Runtime::ClassOf<int32_t>()->GetArrayClass(1)},
        {"m_Mate", offsetOf(&sample->m_Mate), Runtime::kFieldFamily, Runtime::TypeKind::Class, bird},
        {"m_Friend", offsetOf(&sample->m_Friend), Runtime::kFieldPrivate, Runtime::TypeKind::Class,
         Runtime::ClassOf<IGreeter>()},
    };
    ASSERT_EQ(bird->GetFieldCount(), static_cast<int32_t>(std::size(expected)));
    for (int32_t i = 0; i < bird->GetFieldCount(); ++i)
    {
        const Runtime::Field* field = bird->GetField(i);
        SCOPED_TRACE(expected[i].name);
        EXPECT_STREQ(field->GetName(), expected[i].name);
        EXPECT_EQ(field->GetOffset(), static_cast<int32_t>(expected[i].offset));
        EXPECT_EQ(field->GetFlags(), expected[i].flags);
        EXPECT_EQ(field->GetType()->GetKind(), expected[i].kind);
        EXPECT_EQ(field->GetType()->GetClass(), expected[i].typeClass);
        EXPECT_EQ(field->GetDeclaringClass(), bird);
        EXPECT_EQ(field->IsPublic(), (expected[i].flags & 0xF) == 6);
    }

    const Runtime::Field* position = bird->GetField(0);
    ASSERT_EQ(position->GetAttributeCount(), 2);
    EXPECT_TRUE(position->HasAttribute(Runtime::ClassOf<SerializeFieldAttribute>()));
    EXPECT_TRUE(position->HasAttribute(Runtime::ClassOf<System::Attribute>()));
    auto* renamed = static_cast<FormerlySerializedAsAttribute*>(
        position->GetAttribute(Runtime::ClassOf<FormerlySerializedAsAttribute>()));
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(System::String::ToUtf8(renamed->m_OldName), "m_Pos");
    auto* length = static_cast<FieldLengthAttribute*>(
        bird->GetField(2)->GetAttribute(Runtime::ClassOf<FieldLengthAttribute>()));
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->m_Length, 12);
    EXPECT_FALSE(bird->GetField(3)->HasAttribute(Runtime::ClassOf<SerializeFieldAttribute>()));

    // Inherited fields belong to the base; lookup by name walks the bases.
    const Runtime::Field* food = bird->FindField("m_Food");
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->GetDeclaringClass(), Runtime::ClassOf<Animal>());
    EXPECT_EQ(food->GetOffset(), static_cast<int32_t>(offsetOf(&sample->m_Food)));
    EXPECT_EQ(bird->FindField("missing"), nullptr);
}

TEST(ClassBuilderTest, ValueTypeFieldOffsetsCountTheBoxHeader)
{
    Runtime::Class* point = Runtime::ClassOf<Point>();
    EXPECT_TRUE(point->IsValueType());
    EXPECT_EQ(point->GetInstanceSize(), 16 + static_cast<int32_t>(sizeof(Point)));
    EXPECT_EQ(point->GetField(0)->GetOffset(), 16);
    EXPECT_EQ(point->GetField(1)->GetOffset(), 20);
    EXPECT_TRUE(point->IsPointerFree());
    EXPECT_FALSE(Runtime::ClassOf<Tagged>()->IsPointerFree());
}

TEST(ClassBuilderTest, AValueTypeIsScannedUnlessItsRegisteredFieldsCoverEveryWord)
{
    const struct
    {
        const char* name;
        Runtime::Class* klass;
        bool pointerFree;
    } cases[] = {
        {"all fields plain", Runtime::ClassOf<Point>(), true},
        {"a reference field", Runtime::ClassOf<Tagged>(), false},
        {"the reference left out", Runtime::ClassOf<PartlyRegistered>(), false},
        {"no fields registered", Runtime::ClassOf<Unregistered>(), false},
        {"padding beside a field", Runtime::ClassOf<PaddedPlain>(), true},
        {"smaller than a reference", Runtime::ClassOf<SmallUnregistered>(), true},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(entry.klass->IsRegistered());
        EXPECT_EQ(entry.klass->IsPointerFree(), entry.pointerFree);
        EXPECT_EQ(entry.klass->GetArrayClass(1)->IsPointerFree(), entry.pointerFree);
    }
}

TEST(ClassBuilderTest, StaticFieldsHaveTheirStorage)
{
    const Runtime::Field* count = Runtime::ClassOf<Animal>()->FindField("s_Count");
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->IsStatic());
    EXPECT_EQ(count->GetStaticAddress(), &Animal::s_Count);
    EXPECT_EQ(count->GetFlags(), Runtime::kFieldPublic | Runtime::kFieldStatic);
}

namespace
{
struct Shuffled : public System::Object
{
    int32_t m_First;
    int32_t m_Second;
    int32_t m_Third;
    static void RegisterClass(Runtime::ClassBuilder<Shuffled>& builder)
    {
        builder.Field("m_First", &Shuffled::m_First);
        builder.Field("m_Third", &Shuffled::m_Third);
        builder.Field("m_Second", &Shuffled::m_Second);
    }
};

struct ShuffledRegistration
{
    Runtime::Class* klass;
    int32_t errorsAdded;
    std::vector<std::string> errors;
};

// A class stays registered for the life of the process: it is registered once, and what that
// registration reported is kept for every run of the test.
const ShuffledRegistration& RegisterShuffled()
{
    static const ShuffledRegistration s_Registration = [] {
        ErrorCapture capture;
        Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("OrderTests.dll");
        const int32_t errorsBefore = Runtime::MetadataRegistry::GetErrorCount();
        Runtime::Class* klass = Runtime::RegisterClass<Shuffled, System::Object>(image, "Tests", "Shuffled");
        return ShuffledRegistration{klass, Runtime::MetadataRegistry::GetErrorCount() - errorsBefore, g_Errors};
    }();
    return s_Registration;
}
} // namespace

TEST(ClassBuilderTest, FieldsOutOfDeclarationOrderAreRefusedWithAClearError)
{
    const ShuffledRegistration& registration = RegisterShuffled();
    Runtime::Class* klass = registration.klass;
    ASSERT_NE(klass, nullptr);

    EXPECT_EQ(registration.errorsAdded, 1);
    const std::vector<std::string>& errors = registration.errors;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'m_Second'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'m_Third'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("declaration order"), std::string::npos) << errors[0];
    ASSERT_EQ(klass->GetFieldCount(), 2);
    EXPECT_STREQ(klass->GetField(0)->GetName(), "m_First");
    EXPECT_STREQ(klass->GetField(1)->GetName(), "m_Third");
}

TEST(ClassBuilderTest, RegisteringAClassTwiceOrUnderATakenNameIsRefused)
{
    ErrorCapture capture;
    EXPECT_EQ((Runtime::RegisterClass<Animal, System::Object>(GetTestImage(), "Tests", "Animal2")), nullptr);
    EXPECT_EQ((Runtime::RegisterClass<TestAction, System::Delegate>(GetTestImage(), "Tests", "TestAction")), nullptr);
    EXPECT_EQ(g_Errors.size(), 2u);
    EXPECT_EQ(Runtime::MetadataRegistry::FindClass(GetTestImage(), "Tests", "Animal2"), nullptr);
}

TEST(ClassBuilderTest, MethodsPropertiesAndConstructorsAreRegistered)
{
    Runtime::Class* calculator = Runtime::ClassOf<Calculator>();
    const Runtime::Method* add = calculator->FindMethod("Add", 1);
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->IsStatic());
    EXPECT_EQ(add->GetParameterType(0)->GetClass(), Runtime::ClassOf<int32_t>());
    EXPECT_EQ(add->GetParameterType(1), nullptr);
    EXPECT_STREQ(add->GetParameterName(0), "value");
    EXPECT_EQ(add->GetReturnType()->GetKind(), Runtime::TypeKind::Int32);

    const Runtime::Method* twice = calculator->FindMethod("Twice", 1);
    ASSERT_NE(twice, nullptr);
    EXPECT_TRUE(twice->IsStatic());

    const Runtime::Method* split = calculator->FindMethod("Split", 3);
    ASSERT_NE(split, nullptr);
    EXPECT_FALSE(split->GetParameterType(0)->IsByRef());
    EXPECT_TRUE(split->GetParameterType(1)->IsByRef());
    EXPECT_EQ(split->GetParameterType(2)->GetKind(), Runtime::TypeKind::String);
    EXPECT_TRUE(split->GetParameterType(2)->IsByRef());
    EXPECT_EQ(split->GetReturnType()->GetKind(), Runtime::TypeKind::Void);

    const Runtime::Property* total = calculator->FindProperty("Total");
    ASSERT_NE(total, nullptr);
    ASSERT_NE(total->GetGetter(), nullptr);
    ASSERT_NE(total->GetSetter(), nullptr);
    EXPECT_STREQ(total->GetGetter()->GetName(), "get_Total");
    EXPECT_STREQ(total->GetSetter()->GetName(), "set_Total");
    EXPECT_EQ(total->GetType()->GetClass(), Runtime::ClassOf<int32_t>());

    // The registered constructor and the implicit parameterless one.
    const Runtime::Method* withStart = calculator->FindMethod(".ctor", 1);
    const Runtime::Method* parameterless = calculator->FindMethod(".ctor", 0);
    ASSERT_NE(withStart, nullptr);
    ASSERT_NE(parameterless, nullptr);
    EXPECT_TRUE(withStart->IsConstructor());
    EXPECT_TRUE(calculator->HasDefaultConstructor());
}
