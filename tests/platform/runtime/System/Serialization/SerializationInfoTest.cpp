/*
 * Checks the named-value bag used in serialization: members are added under unique names, read
 * back by position or name, and converted to the requested type on the way out. Each test fills a
 * fresh bag from NewBag, whose FormatterConverter is there for values stored as another type.
 * Refused additions must leave the bag as it was.
 */
#include "platform/runtime/System/Serialization/SerializationInfo.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/InvalidCastException.h"
#include "platform/runtime/System/OverflowException.h"
#include "platform/runtime/System/Serialization/FormatterConverter.h"
#include "platform/runtime/System/Serialization/SerializationException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

namespace
{
using System::Serialization::FormatterConverter;
using System::Serialization::SerializationInfo;

System::String* Name(const char* text)
{
    return System::String::NewUtf8(text);
}

class SerializationInfoTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }
    SerializationInfo* NewBag()
    {
        return Runtime::New<SerializationInfo>(Runtime::ClassOf<System::String>(), Runtime::New<FormatterConverter>());
    }
};

TEST_F(SerializationInfoTest, MembersKeepTheirOrderAndConvertOnRequest)
{
    SerializationInfo* bag = NewBag();
    System::String* label = Name("label");
    // 40000 fits int32_t but exceeds the int16_t maximum of 32767, so this one member serves both
    // the successful conversion and the overflow below.
    bag->AddValue(Name("b"), Runtime::Box(int64_t{40000}));
    bag->AddValue(Name("a"), label);
    bag->AddValue(Name("c"), Name("12"));
    bag->AddValue(Name("n"), nullptr);
    ASSERT_EQ(bag->GetMemberCount(), 4);
    EXPECT_EQ(System::String::ToUtf8(bag->GetNameAt(0)), "b");
    EXPECT_EQ(System::String::ToUtf8(bag->GetNameAt(3)), "n");
    // Compares pointers: a value that already has the requested type comes back as the same
    // object, not a converted copy.
    EXPECT_EQ(bag->GetValue(Name("a"), Runtime::ClassOf<System::String>()), label);
    EXPECT_EQ(bag->GetInt32(Name("c")), 12);
    EXPECT_EQ(Runtime::Unbox<int32_t>(bag->GetValue(Name("b"), Runtime::ClassOf<int32_t>())), 40000);
    EXPECT_EQ(System::String::ToUtf8(bag->GetString(Name("b"))), "40000");
    // A stored null comes back as null even when a value type is asked for, so callers must check
    // before unboxing.
    EXPECT_EQ(bag->GetValue(Name("n"), Runtime::ClassOf<int32_t>()), nullptr);
    EXPECT_THROW(bag->GetValue(Name("b"), Runtime::ClassOf<int16_t>()), System::OverflowException*);
    // No conversion leads from a string to this class, which raises a different exception from a
    // number out of range.
    EXPECT_THROW(bag->GetValue(Name("a"), Runtime::ClassOf<SerializationInfo>()), System::InvalidCastException*);
}

TEST_F(SerializationInfoTest, BadNamesAreRefused)
{
    SerializationInfo* bag = NewBag();
    bag->AddValue(Name("x"), Runtime::Box(1));
    EXPECT_THROW(bag->AddValue(Name("x"), Runtime::Box(2)), System::Serialization::SerializationException*);
    EXPECT_THROW(bag->AddValue(nullptr, Runtime::Box(2)), System::ArgumentNullException*);
    // Neither the duplicate nor the null name was added, so only the first "x" counts.
    EXPECT_EQ(bag->GetMemberCount(), 1);
    try
    {
        // The explicit try block allows the message to be checked, which EXPECT_THROW does not.
        // The message must quote the name that was asked for.
        bag->GetInt32(Name("y"));
        FAIL() << "a missing member was found";
    }
    catch (System::Serialization::SerializationException* error)
    {
        EXPECT_EQ(System::String::ToUtf8(error->GetMessage()), "Member 'y' was not found.");
    }
    EXPECT_THROW(Runtime::New<SerializationInfo>(nullptr, Runtime::New<FormatterConverter>()), System::ArgumentNullException*);
}
} // namespace
