/*
 * Pins down the edge cases of the conversion and array helpers: number ranges and rounding, flag
 * tests, index checks, element reads, appending and searching. The conversions run from a table of
 * cases, the rest as direct calls on small managed arrays built by a local helper. Much of it
 * concerns which check comes first, since that decides whether a null container gives false or an
 * exception. Tests that use the sample enumeration register it first, and repeating that is
 * harmless.
 */
#include "game/lib/generic/ConvertUtilGeneric.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/InvalidCastException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/OverflowException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/lib/generic/GenericTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

namespace
{
// Max and Over stand on the two sides of the byte limit and Minus lies below it. Two, Four and Six
// are the bit patterns 010, 100 and 110 for the flag tests.
enum class ConvertSource : int32_t
{
    Zero = 0,
    Two = 2,
    Four = 4,
    Six = 6,
    Max = 255,
    Over = 256,
    Minus = -1,
};

void RegisterConvertSource()
{
    if (Runtime::ClassOf<ConvertSource>()->IsRegistered())
        return;
    Runtime::RegisterEnum<ConvertSource>(GenericTestImage(), "Tests", "ConvertSource",
                                         {{"Zero", ConvertSource::Zero},
                                          {"Two", ConvertSource::Two},
                                          {"Four", ConvertSource::Four},
                                          {"Six", ConvertSource::Six},
                                          {"Max", ConvertSource::Max},
                                          {"Over", ConvertSource::Over},
                                          {"Minus", ConvertSource::Minus}});
}

// One row of the conversion table. The result is widened to int64_t so that byte, 16-bit and
// 32-bit results, INT32_MIN included, share one type.
struct ConversionCase
{
    const char* name;
    std::function<int64_t()> convert;
    bool overflows;
    // Not looked at when overflows is set; those rows hold 0.
    int64_t expected;
};

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 65534.5 gives 65534. The range is
// tested on the unrounded value, so 2147483647.4 and -0.25 overflow although rounding would bring
// both back into range. An integer that does not fit raises as well; 300 does not become the byte
// 44.
TEST(ConvertUtilTest, ConversionsRangeTestBeforeRoundingHalfToEvenAndNeverTruncate)
{
    RegisterConvertSource();
    const ConversionCase cases[] = {
        {"ToByte member 255", [] { return ConvertUtil::ToByte(ConvertSource::Max); }, false, 255},
        {"ToByte member 256", [] { return ConvertUtil::ToByte(ConvertSource::Over); }, true, 0},
        {"ToByte member -1", [] { return ConvertUtil::ToByte(ConvertSource::Minus); }, true, 0},
        {"ToByte int32 300", [] { return ConvertUtil::ToByte(int32_t{300}); }, true, 0},
        {"ToInt32 2.5", [] { return ConvertUtil::ToInt32(2.5); }, false, 2},
        {"ToInt32 3.5", [] { return ConvertUtil::ToInt32(3.5); }, false, 4},
        {"ToInt32 -2.5", [] { return ConvertUtil::ToInt32(-2.5); }, false, -2},
        {"ToInt32 2147483647.4", [] { return ConvertUtil::ToInt32(2147483647.4); }, true, 0},
        {"ToInt32 -2147483648.0", [] { return ConvertUtil::ToInt32(-2147483648.0); }, false, INT32_MIN},
        {"ToInt32 NaN", [] { return ConvertUtil::ToInt32(std::numeric_limits<double>::quiet_NaN()); }, true, 0},
        {"ToInt32 uint32 2147483648", [] { return ConvertUtil::ToInt32(uint32_t{2147483648u}); }, true, 0},
        {"ToInt32 uint32 2147483647", [] { return ConvertUtil::ToInt32(uint32_t{2147483647u}); }, false, 2147483647},
        {"ToInt32 member -1", [] { return ConvertUtil::ToInt32(ConvertSource::Minus); }, false, -1},
        {"ToUInt16 single 65534.5", [] { return ConvertUtil::ToUInt16(65534.5f); }, false, 65534},
        {"ToUInt16 single 65535.25", [] { return ConvertUtil::ToUInt16(65535.25f); }, true, 0},
        {"ToUInt16 single -0.25", [] { return ConvertUtil::ToUInt16(-0.25f); }, true, 0},
        {"ToUInt16 int32 65535", [] { return ConvertUtil::ToUInt16(int32_t{65535}); }, false, 65535},
        {"ToUInt16 uint32 65536", [] { return ConvertUtil::ToUInt16(uint32_t{65536}); }, true, 0},
    };
    for (const ConversionCase& c : cases)
    {
        // The row's name is added to the message because all rows share these two checks.
        if (c.overflows)
            EXPECT_THROW(c.convert(), System::OverflowException*) << c.name;
        else
            EXPECT_EQ(c.convert(), c.expected) << c.name;
    }
}

TEST(ConvertUtilTest, HasFlagsAsksForEveryBitAndConvertsFlagsFirst)
{
    RegisterConvertSource();
    // Every requested bit must be set: 100 has the 4 of 110 but lacks the 2.
    EXPECT_FALSE(ConvertUtil::HasFlags(ConvertSource::Four, ConvertSource::Six));
    EXPECT_TRUE(ConvertUtil::HasFlags(ConvertSource::Six, ConvertSource::Two));
    // Zero asks for no bits, so any convertible value has it, zero included.
    EXPECT_TRUE(ConvertUtil::HasFlags(ConvertSource::Zero, ConvertSource::Zero));
    EXPECT_TRUE(ConvertUtil::HasFlags(ConvertSource::Four, ConvertSource::Zero));
    // A -1 on either side raises an overflow; it is not read as a value with all bits set.
    EXPECT_THROW(ConvertUtil::HasFlags(ConvertSource::Six, ConvertSource::Minus), System::OverflowException*);
    EXPECT_THROW(ConvertUtil::HasFlags(ConvertSource::Minus, ConvertSource::Two), System::OverflowException*);
}

TEST(ConvertUtilTest, ASharedFormNullRaisesInvalidCast)
{
    // The casts give the null a static type, which picks the form for objects and the one for
    // strings. A null is an invalid cast here, not a zero.
    EXPECT_THROW(ConvertUtil::ToInt32(static_cast<System::Object*>(nullptr)), System::InvalidCastException*);
    EXPECT_THROW(ConvertUtil::ToByte(static_cast<System::String*>(nullptr)), System::InvalidCastException*);
}

// Copies the values into a new managed array. An empty list gives an array of length 0, which is
// not the same case as a null array.
System::ArrayOf<int32_t>* Ints(std::initializer_list<int32_t> values)
{
    auto* array = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (int32_t v : values)
        array->Data()[i++] = v;
    return array;
}

TEST(ConvertUtilTest, TypedIndexChecksLookAtTheIndexBeforeTheContainer)
{
    System::ArrayOf<int32_t>* missing = nullptr;
    // A negative index is refused before the array is touched, so even a null array gives false.
    // Index 0 needs the length, and there the null raises.
    EXPECT_FALSE(ConvertUtil::IsValidArrayIndex(missing, -1));
    EXPECT_THROW(ConvertUtil::IsValidArrayIndex(missing, 0), System::NullReferenceException*);
    EXPECT_FALSE(ConvertUtil::IsValidArrayIndex(Ints({}), 0));
    // With two elements, 1 is the last valid index and 2, the length itself, is refused.
    EXPECT_TRUE(ConvertUtil::IsValidArrayIndex(Ints({7, 8}), 1));
    EXPECT_FALSE(ConvertUtil::IsValidArrayIndex(Ints({7, 8}), 2));

    int32_t destination = 42;
    EXPECT_FALSE(ConvertUtil::TryGetArrayAt(Ints({7}), 1, destination));
    EXPECT_FALSE(ConvertUtil::TryGetArrayAt(missing, -3, destination));
    // Neither failed read wrote to the destination, so it keeps its starting value.
    EXPECT_EQ(destination, 42);
    EXPECT_TRUE(ConvertUtil::TryGetArrayAt(Ints({7, 9}), 1, destination));
    EXPECT_EQ(destination, 9);

    auto* list = Runtime::New<System::Collections::Generic::List<int32_t>>();
    list->Add(5);
    list->Add(6);
    int32_t fromList = -1;
    // The list form follows the same rules as the array form: an index equal to the count fails
    // and leaves the destination alone.
    EXPECT_FALSE(ConvertUtil::TryGetAt(list, 2, fromList));
    EXPECT_EQ(fromList, -1);
    EXPECT_TRUE(ConvertUtil::TryGetAt(list, 1, fromList));
    EXPECT_EQ(fromList, 6);
    System::Collections::Generic::List<int32_t>* noList = nullptr;
    EXPECT_FALSE(ConvertUtil::IsValidIndex(noList, -1));
    EXPECT_THROW(ConvertUtil::IsValidIndex(noList, 0), System::NullReferenceException*);
}

TEST(ConvertUtilTest, UntypedChecksAcceptAMissingArrayAndCountEveryDimension)
{
    // A 2 by 3 grid holds 6 elements, so 5 is the last valid index and 6 is out of range.
    System::Array* grid = System::Array::New2D(Runtime::ClassOf<int32_t>(), 2, 3);
    EXPECT_TRUE(ConvertUtil::IsValidElementIndex<int32_t>(grid, 5));
    EXPECT_FALSE(ConvertUtil::IsValidElementIndex<int32_t>(grid, 6));
    // The untyped checks answer false for a null array at any of these indices, where the typed
    // ones raise at index 0.
    for (int32_t index : {-1, 0, 3})
    {
        EXPECT_FALSE(ConvertUtil::IsValidElementIndex<int32_t>(nullptr, index));
        EXPECT_FALSE(IsArrayIndexInRange<int32_t>(nullptr, index));
    }
    int32_t destination = 1;
    // The index check accepts 0 for the grid, but reading with a single index fails because the
    // array has two dimensions.
    EXPECT_THROW(ConvertUtil::TryGetElementAt(grid, 0, destination), System::ArgumentException*);

    System::Array* flat = Ints({3, 4});
    EXPECT_TRUE(ConvertUtil::TryGetElementAt(flat, 1, destination));
    EXPECT_EQ(destination, 4);
    EXPECT_FALSE(ConvertUtil::TryGetElementAt(flat, 2, destination));
    EXPECT_EQ(destination, 4);
    uint8_t wrong = 0;
    // The destination's type must match the element type. The stored 3 would fit in a byte, yet
    // nothing is converted.
    EXPECT_THROW(ConvertUtil::TryGetElementAt(flat, 0, wrong), System::InvalidCastException*);

    auto* texts = System::ArrayOf<System::String*>::New(2);
    texts->Data()[0] = System::String::NewUtf8("a");
    System::String* text = nullptr;
    EXPECT_TRUE(ConvertUtil::TryGetElementAt(texts, 0, text));
    EXPECT_TRUE(text->EqualsAscii("a"));
    // Element 1 was never filled. Reading a null element counts as a success, and it replaces the
    // "a" left in the destination.
    EXPECT_TRUE(ConvertUtil::TryGetElementAt(texts, 1, text));
    EXPECT_EQ(text, nullptr);
}

TEST(ConvertUtilTest, AppendAndAppendRangeReturnANewArrayAndLeaveTheirInputAlone)
{
    System::ArrayOf<int32_t>* empty = Ints({});
    System::ArrayOf<int32_t>* one = ConvertUtil::Append(empty, 11);
    ASSERT_EQ(one->GetLength(), 1);
    EXPECT_EQ(one->Data()[0], 11);
    EXPECT_EQ(empty->GetLength(), 0);

    System::ArrayOf<int32_t>* base = Ints({1, 2});
    System::ArrayOf<int32_t>* same = ConvertUtil::AppendRange(base, Ints({}));
    ASSERT_EQ(same->GetLength(), 2);
    // Appending nothing still gives a separate array, so a caller may change the result without
    // touching the input.
    EXPECT_NE(same, base);
    EXPECT_EQ(same->Data()[1], 2);
    // The length is 2 + 2 = 4 and the second array's elements follow the first's, which puts the 4
    // at index 3.
    System::ArrayOf<int32_t>* longer = ConvertUtil::AppendRange(base, Ints({3, 4}));
    ASSERT_EQ(longer->GetLength(), 4);
    EXPECT_EQ(longer->Data()[3], 4);
    EXPECT_EQ(base->GetLength(), 2);

    System::ArrayOf<int32_t>* missing = nullptr;
    EXPECT_THROW(ConvertUtil::Append(missing, 1), System::NullReferenceException*);
    // A null is refused on the appended side too; it is not treated as an empty array.
    EXPECT_THROW(ConvertUtil::AppendRange(base, missing), System::NullReferenceException*);
}

TEST(ConvertUtilTest, ContainsUsesTheElementsEquality)
{
    RegisterConvertSource();
    auto* members = System::ArrayOf<ConvertSource>::New(2);
    members->Data()[0] = ConvertSource::Two;
    members->Data()[1] = ConvertSource::Six;
    EXPECT_TRUE(ConvertUtil::Contains(members, ConvertSource::Six));
    EXPECT_FALSE(ConvertUtil::Contains(members, ConvertSource::Four));
    // An empty array has nothing to compare, so the answer is false without an error.
    EXPECT_FALSE(ConvertUtil::Contains(System::ArrayOf<ConvertSource>::New(0), ConvertSource::Two));

    auto* texts = System::ArrayOf<System::String*>::New(2);
    texts->Data()[0] = System::String::NewUtf8("x");
    // A separately made string with the same text, so that the match rests on the strings'
    // equality. It is found at index 0, before the null at index 1 is reached.
    System::String* probe = System::String::NewUtf8("x");
    EXPECT_TRUE(ConvertUtil::Contains(texts, probe));
    // A missing element reached before a match.
    EXPECT_THROW(ConvertUtil::Contains(texts, System::String::NewUtf8("y")), System::NullReferenceException*);
}
} // namespace
