/*
 * Moves values in and out of a Bird's fields, and one static of Animal, through boxed objects and
 * compares them with the C++ members. The same bird carries its state from step to step, so a
 * check relies on the writes before it.
 */
#include "platform/runtime/Field.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/InvalidCastException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>

using namespace Tests;

TEST(FieldTest, FieldsReadAndWriteThroughBoxes)
{
    Bird* bird = Runtime::New<Bird>();
    Runtime::Class* klass = Runtime::ClassOf<Bird>();
    const Runtime::Field* position = klass->FindField("m_Position");
    const Runtime::Field* mate = klass->FindField("m_Mate");
    const Runtime::Field* friendField = klass->FindField("m_Friend");

    position->SetValueBoxed(bird, Runtime::Box(Point{4, 5}));
    EXPECT_EQ(bird->m_Position.y, 5.0f);
    EXPECT_EQ(Runtime::Unbox<Point>(position->GetValueBoxed(bird)).x, 4.0f);
    // Null written to a value field stores the zero value instead of throwing, so x drops from 4
    // to 0.
    position->SetValueBoxed(bird, nullptr);
    EXPECT_EQ(bird->m_Position.x, 0.0f);
    EXPECT_THROW(position->SetValueBoxed(bird, Runtime::Box<int32_t>(1)), System::InvalidCastException*);

    Bird* other = Runtime::New<Bird>();
    mate->SetValueBoxed(bird, other);
    EXPECT_EQ(bird->m_Mate, other);
    EXPECT_THROW(mate->SetValueBoxed(bird, Runtime::New<Animal>()), System::InvalidCastException*);
    friendField->SetValueBoxed(bird, other);
    // The member holds an IGreeter pointer, which can differ in address from the object; reading
    // the field back must yield the object itself.
    EXPECT_EQ(bird->m_Friend, static_cast<IGreeter*>(other));
    EXPECT_EQ(friendField->GetValueBoxed(bird), other);
    EXPECT_THROW(mate->GetValueBoxed(nullptr), System::NullReferenceException*);

    const Runtime::Field* count = Runtime::ClassOf<Animal>()->FindField("s_Count");
    // A static field needs no receiver, so null works here although it throws for the instance
    // field above.
    count->SetValueBoxed(nullptr, Runtime::Box<int32_t>(12));
    EXPECT_EQ(Animal::s_Count, 12);
    EXPECT_EQ(Runtime::Unbox<int32_t>(count->GetValueBoxed(nullptr)), 12);
}
