#include "platform/runtime/New.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>


using namespace Tests;

TEST(NewTest, CreateObjectLeavesFieldsZeroedUntilTheConstructorRuns)
{
    Runtime::Class* klass = Runtime::ClassOf<Calculator>();
    System::Object* object = Runtime::CreateObject(klass);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Runtime::GetObjectClass(object), klass);
    const char* bytes = reinterpret_cast<const char*>(object);
    for (int32_t i = 16; i < klass->GetInstanceSize(); ++i)
        EXPECT_EQ(bytes[i], 0) << "byte " << i;

    // Fields set before the constructor (as the engine connects a wrapper) survive it.
    const Runtime::Field* connected = klass->FindField("m_ConnectedId");
    *static_cast<int32_t*>(connected->GetAddress(object)) = 77;
    System::Exception* exception = reinterpret_cast<System::Exception*>(1);
    Runtime::RunDefaultConstructor(object, &exception);
    EXPECT_EQ(exception, nullptr);
    auto* calculator = static_cast<Calculator*>(object);
    EXPECT_TRUE(calculator->m_Constructed);
    EXPECT_EQ(calculator->m_ConnectedId, 77);
    EXPECT_EQ(calculator->Add(2), 2);
}

TEST(NewTest, AConstructorsExceptionComesBackInTheSlot)
{
    System::Object* object = Runtime::CreateObject(Runtime::ClassOf<Grumpy>());
    ASSERT_NE(object, nullptr);
    System::Exception* exception = nullptr;
    Runtime::RunDefaultConstructor(object, &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(System::String::ToUtf8(exception->GetMessage()), "grumpy");
    EXPECT_THROW(Runtime::RunDefaultConstructor(Runtime::CreateObject(Runtime::ClassOf<Grumpy>()), nullptr),
                 System::InvalidOperationException*);
    Runtime::RunDefaultConstructor(nullptr, &exception);
    EXPECT_EQ(exception, nullptr);
}

TEST(NewTest, OnlyInstantiableClassesGiveObjects)
{
    EXPECT_EQ(Runtime::CreateObject(nullptr), nullptr);
    EXPECT_EQ(Runtime::CreateObject(Runtime::ClassOf<IGreeter>()), nullptr);
    EXPECT_EQ(Runtime::CreateObject(Runtime::ClassOf<System::Array>()), nullptr);
    EXPECT_EQ(Runtime::CreateObject(Runtime::ClassOf<System::String>()), nullptr);
    EXPECT_EQ(Runtime::CreateObject(Runtime::ClassOf<void>()), nullptr);
    // A value type gives a zeroed box.
    System::Object* point = Runtime::CreateObject(Runtime::ClassOf<Point>());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(Runtime::Unbox<Point>(point).x, 0.0f);
}
