#include "platform/runtime/Boxing.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/InvalidCastException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Tests;

TEST(BoxingTest, BoxesHoldTheValueAfterTheHeaderAndCompareByValue)
{
    System::Object* boxed = Runtime::Box<int32_t>(-5);
    EXPECT_EQ(Runtime::GetObjectClass(boxed), Runtime::ClassOf<int32_t>());
    int32_t stored;
    std::memcpy(&stored, reinterpret_cast<const char*>(boxed) + 16, sizeof(stored));
    EXPECT_EQ(stored, -5);
    EXPECT_EQ(Runtime::Unbox(boxed), reinterpret_cast<char*>(boxed) + 16);
    EXPECT_EQ(Runtime::Unbox<int32_t>(boxed), -5);
    EXPECT_THROW(Runtime::Unbox<int64_t>(boxed), System::InvalidCastException*);
    EXPECT_THROW(Runtime::Unbox<int32_t>(nullptr), System::NullReferenceException*);
    // An enum unboxes as its underlying type and back.
    EXPECT_EQ(Runtime::Unbox<int16_t>(Runtime::Box(Mood::Angry)), 5);
    EXPECT_EQ(Runtime::Unbox<Mood>(Runtime::Box<int16_t>(-2)), Mood::Sleepy);
    // A reference "boxes" as itself; unboxing a reference is a checked cast.
    Animal* animal = Runtime::New<Animal>();
    EXPECT_EQ(Runtime::Box<Animal*>(animal), animal);
    EXPECT_EQ(Runtime::Unbox<Animal*>(animal), animal);
    EXPECT_THROW(Runtime::Unbox<Bird*>(animal), System::InvalidCastException*);

    EXPECT_TRUE(Runtime::Box<int32_t>(3)->Equals(Runtime::Box<int32_t>(3)));
    EXPECT_FALSE(Runtime::Box<int32_t>(3)->Equals(Runtime::Box<int64_t>(3)));
    EXPECT_TRUE(Runtime::Box<double>(0.0)->Equals(Runtime::Box<double>(-0.0)));
    EXPECT_EQ(Runtime::Box<double>(0.0)->GetHashCode(), Runtime::Box<double>(-0.0)->GetHashCode());
    EXPECT_TRUE(Runtime::Box(Point{1, 2})->Equals(Runtime::Box(Point{1, 2})));
    EXPECT_FALSE(Runtime::Box(Point{1, 2})->Equals(Runtime::Box(Point{2, 1})));
    EXPECT_EQ(System::String::ToUtf8(Runtime::Box(Point{1, 2})->ToString()), "Tests.Point");
}
