/*
 * Exercises the EnumUtil conversions between members, values, positions, names and texts, along
 * with the order and text lookups and the position helpers. Registration runs once per process and
 * attaches order numbers and labels to some of the enumerations. The fixture then empties two
 * message logs before each test and routes EnumUtil's reports into them, so a test can check a
 * result together with the report that came with it. Two listings recur: the plain one, by value
 * read as unsigned, and the ordered one, by order number.
 */
#include "game/lib/generic/EnumUtilGeneric.h"
#include "game/lib/generic/EnumPosition.h"

#include "game/lib/generic/EnumMemberAttributes.h"
#include "game/lib/generic/EnumOrderAttribute.h"
#include "game/lib/generic/EnumOrderLookup.h"
#include "game/lib/generic/EnumLabelAttribute.h"
#include "game/lib/generic/EnumTextLookup.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/InvalidCastException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/lib/generic/GenericTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Plain: no order numbers; declared out of value order.
enum class PlainKind : int32_t
{
    A = 5,
    B = 1,
    C = 3,
};
// Ordered: A = 1 / order 2, B = 2 / order 0, C = 3 / order 1.
enum class OrderedKind : int32_t
{
    A = 1,
    B = 2,
    C = 3,
};
// Order 255 (the "none" member) comes last whatever its value.
enum class ShopPage : int32_t
{
    None = 0,
    Gold = 1,
    Hall = 2,
};
// One member lacks its order number.
enum class HalfOrdered : int32_t
{
    First = 0,
    Second = 1,
};
// The values tell the widening rules apart: 200 fits in one byte and 40000 in two only when read
// as unsigned, while -1 needs its sign extended.
enum class WideKind : int32_t
{
    Minus = -1,
    Zero = 0,
    Seven = 7,
    Byte200 = 200,
    Wide40000 = 40000,
};
// No member with the value 0.
enum class OneBased : int32_t
{
    One = 1,
    Two = 2,
};
enum class ByteWide : uint8_t
{
    Low = 1,
};
enum class NoMembers : int32_t
{
};
class NotAnEnum final : public System::Object
{
};

// General reports and reports about positions go to separate logs, so that a test can tell which
// sink was called. Both are shared by the whole file and emptied in SetUp.
std::vector<std::string> s_Logged;
std::vector<std::string> s_IndexLogged;

void LogToTest(System::String* message, System::ArrayOf<System::Object*>* args)
{
    // The message arrives already complete, with no arguments left to format into it.
    EXPECT_EQ(args->GetLength(), 0);
    s_Logged.push_back(message->ToUtf8());
}

void IndexLogToTest(System::String* message, System::ArrayOf<System::Object*>*)
{
    s_IndexLogged.push_back(message->ToUtf8());
}

EnumOrderAttribute* Order(int32_t order)
{
    auto* attribute = Runtime::New<EnumOrderAttribute>();
    attribute->set_order(order);
    return attribute;
}

EnumLabelAttribute* Text(const char* text)
{
    auto* attribute = Runtime::New<EnumLabelAttribute>();
    attribute->set_label(System::String::NewUtf8(text));
    return attribute;
}

// Returns the class whether or not it was registered just now, so that the caller can go on to
// declare member attributes on it.
template <class E>
Runtime::Class* RegisterTestEnum(const char* name, std::initializer_list<std::pair<const char*, E>> members)
{
    Runtime::Class* klass = Runtime::ClassOf<E>();
    if (!klass->IsRegistered())
        Runtime::RegisterEnum<E>(GenericTestImage(), "Tests", name, members);
    return klass;
}

void RegisterEnumUtilTestTypes()
{
    // The flag also covers the attribute declarations below. The IsRegistered checks guard only
    // the types, so a second pass would declare the attributes again.
    static bool s_Done = false;
    if (s_Done)
        return;
    s_Done = true;
    RegisterTestClass<NotAnEnum>("NotAnEnum");
    RegisterTestEnum<PlainKind>("PlainKind", {{"A", PlainKind::A}, {"B", PlainKind::B}, {"C", PlainKind::C}});
    Runtime::Class* ordered =
        RegisterTestEnum<OrderedKind>("OrderedKind", {{"A", OrderedKind::A}, {"B", OrderedKind::B}, {"C", OrderedKind::C}});
    // These numbers give the ordered listing B, C, A, that is the values 2, 3, 1, while the plain
    // listing is 1, 2, 3.
    EnumMemberAttributes::Declare(ordered, "A", Order(2));
    EnumMemberAttributes::Declare(ordered, "B", Order(0));
    EnumMemberAttributes::Declare(ordered, "C", Order(1));
    Runtime::Class* shop = RegisterTestEnum<ShopPage>(
        "ShopPage", {{"None", ShopPage::None}, {"Gold", ShopPage::Gold}, {"Hall", ShopPage::Hall}});
    EnumMemberAttributes::Declare(shop, "Gold", Order(0));
    EnumMemberAttributes::Declare(shop, "Gold", Text("金元寶"));
    EnumMemberAttributes::Declare(shop, "Hall", Order(1));
    EnumMemberAttributes::Declare(shop, "Hall", Text("富貴閣"));
    EnumMemberAttributes::Declare(shop, "None", Order(255));
    EnumMemberAttributes::Declare(shop, "None", Text("無"));
    Runtime::Class* half = RegisterTestEnum<HalfOrdered>("HalfOrdered", {{"First", HalfOrdered::First}, {"Second", HalfOrdered::Second}});
    // Second gets no order number, and that is enough to make ordered queries on the whole
    // enumeration throw, even when they ask about First.
    EnumMemberAttributes::Declare(half, "First", Order(0));
    RegisterTestEnum<WideKind>("WideKind", {{"Minus", WideKind::Minus},
                                            {"Zero", WideKind::Zero},
                                            {"Seven", WideKind::Seven},
                                            {"Byte200", WideKind::Byte200},
                                            {"Wide40000", WideKind::Wide40000}});
    RegisterTestEnum<OneBased>("OneBased", {{"One", OneBased::One}, {"Two", OneBased::Two}});
    RegisterTestEnum<ByteWide>("ByteWide", {{"Low", ByteWide::Low}});
    RegisterTestEnum<NoMembers>("NoMembers", {});
}

class EnumUtilTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The types come first, since the tests look up their members and metadata. The logs are
        // emptied before the sinks are set, so each test counts its own messages from zero.
        RegisterEnumUtilTestTypes();
        s_Logged.clear();
        s_IndexLogged.clear();
        EnumUtil::SetLogSinks(&LogToTest, &IndexLogToTest);
    }
    // The sinks are set on EnumUtil itself, not on the fixture, so they would stay in place after
    // the test if they were not taken out here.
    void TearDown() override { EnumUtil::SetLogSinks(nullptr, nullptr); }
};

// Turns the ordered listing into plain integers, so that a test can compare it with a literal
// vector in one step.
template <class E>
std::vector<int32_t> Ordered()
{
    std::vector<int32_t> values;
    System::ArrayOf<E>* array = EnumUtil::GetOrderedValues<E>();
    for (int32_t i = 0; i < array->GetLength(); ++i)
        values.push_back(static_cast<int32_t>(array->Data()[i]));
    return values;
}

// As an unsigned 32-bit number -1 is 4294967295, which puts Minus after Wide40000, at position 4
// of WideKind.
TEST_F(EnumUtilTest, PlainEnumerationsListByUnsignedValueWithNegativesLast)
{
    EXPECT_EQ(EnumUtil::IndexOf(PlainKind::B), 0);
    EXPECT_EQ(EnumUtil::IndexOf(PlainKind::C), 1);
    EXPECT_EQ(EnumUtil::IndexOf(PlainKind::A), 2);
    for (int32_t position = 0; position < 3; ++position)
    {
        const int32_t expected[] = {1, 3, 5};
        EXPECT_EQ(EnumUtil::PlainValueAt<PlainKind>(position), expected[position]);
        // PlainKind has no order numbers, so ValueAt gives the same listing as PlainValueAt.
        EXPECT_EQ(EnumUtil::ValueAt<PlainKind>(position), expected[position]);
    }
    EXPECT_EQ(EnumUtil::PlainValueAt<WideKind>(0), 0);
    EXPECT_EQ(EnumUtil::PlainValueAt<WideKind>(4), -1);
    EXPECT_EQ(EnumUtil::IndexOf(WideKind::Minus), 4);
    EXPECT_TRUE(s_Logged.empty());
    EXPECT_TRUE(s_IndexLogged.empty());
}

TEST_F(EnumUtilTest, OrderedEnumerationsListByOrderNumber)
{
    EXPECT_EQ(Ordered<OrderedKind>(), (std::vector<int32_t>{2, 3, 1}));
    EXPECT_EQ(EnumUtil::ValueAt<OrderedKind>(0), 2);
    EXPECT_EQ(EnumUtil::ValueAt<OrderedKind>(1), 3);
    EXPECT_EQ(EnumUtil::ValueAt<OrderedKind>(2), 1);
    EXPECT_EQ(EnumUtil::IndexOf(OrderedKind::A), 2);
    EXPECT_EQ(EnumUtil::IndexOf(OrderedKind::B), 0);
    EXPECT_EQ(EnumUtil::IndexOf(OrderedKind::C), 1);
    // The plain position ignores the order numbers: A has the lowest value and stands at 0, though
    // its order number puts it at 2 in the ordered listing.
    EXPECT_EQ(EnumUtil::PlainIndexOf(OrderedKind::A), 0);
    EXPECT_EQ(EnumUtil::PlainIndexOf(OrderedKind::C), 2);
    // Order 255 comes last whatever the member's value.
    EXPECT_EQ(Ordered<ShopPage>(), (std::vector<int32_t>{1, 2, 0}));
    // None has the lowest value but the highest order number, so it follows Gold (0) and Hall (1)
    // at position 2.
    EXPECT_EQ(EnumUtil::IndexOf(ShopPage::None), 2);
    // A position from IndexOf leads back to the member through ValueAt.
    EXPECT_EQ(EnumUtil::ValueAt<ShopPage>(EnumUtil::IndexOf(ShopPage::Hall)), 2);
}

TEST_F(EnumUtilTest, PositionsOutsideTheMembersLogTheIndexMessageAndGiveZero)
{
    EXPECT_EQ(EnumUtil::PlainValueAt<PlainKind>(-1), 0);
    EXPECT_EQ(EnumUtil::PlainValueAt<PlainKind>(3), 0);
    EXPECT_EQ(EnumUtil::ValueAt<OrderedKind>(3), 0);
    EXPECT_EQ(EnumUtil::OrderedValueAt<OrderedKind>(-1), 0);
    // Four calls with a position outside 0 to 2 leave one message each, whether they went through
    // the plain or the ordered listing.
    EXPECT_EQ(s_IndexLogged.size(), 4u);
    EXPECT_TRUE(s_Logged.empty());
    // A value no member has: position 0 and no name, nothing logged.
    EXPECT_EQ(EnumUtil::IndexOf(static_cast<PlainKind>(99)), 0);
    // The null name is what marks an unknown value. Its position 0 cannot, because that is also
    // the position of the first member, B.
    EXPECT_EQ(EnumUtil::GetName(static_cast<PlainKind>(99)), nullptr);
    EXPECT_TRUE(EnumUtil::GetName(PlainKind::C)->EqualsAscii("C"));
    EXPECT_TRUE(s_Logged.empty());
}

TEST_F(EnumUtilTest, AMemberWithoutItsOrderNumberRaisesIndexOutOfRange)
{
    EXPECT_THROW(EnumUtil::ValueAt<HalfOrdered>(0), System::IndexOutOfRangeException*);
    // First does have its order number; the gap at Second is what makes the call fail.
    EXPECT_THROW(EnumUtil::IndexOf(HalfOrdered::First), System::IndexOutOfRangeException*);
    EXPECT_THROW(EnumUtil::GetOrderedValues<HalfOrdered>(), System::IndexOutOfRangeException*);
}

TEST_F(EnumUtilTest, IntToEnumAcceptsOnlyDeclaredValues)
{
    EXPECT_EQ(EnumUtil::IntToEnum<WideKind>(-1), WideKind::Minus);
    EXPECT_EQ(EnumUtil::IntToEnum<WideKind>(0), WideKind::Zero);
    // A result of 0 from IntToEnum can mean a declared zero or a refused value, so IsDefined is
    // needed to tell the two apart.
    EXPECT_TRUE(EnumUtil::IsDefined<WideKind>(0));
    EXPECT_TRUE(s_Logged.empty());

    // The fallback is the zero value even though OneBased has no member for it, so the result need
    // not be a declared member.
    EXPECT_EQ(EnumUtil::IntToEnum<OneBased>(-1), static_cast<OneBased>(0));
    // A fatal assertion, because the next line reads the first element and must not run on an
    // empty log.
    ASSERT_EQ(s_Logged.size(), 1u);
    EXPECT_NE(s_Logged[0].find("-1"), std::string::npos) << s_Logged[0];
    EXPECT_FALSE(EnumUtil::IsDefined<OneBased>(-1));
    ASSERT_EQ(s_Logged.size(), 2u);
    // IsDefined reports a refused value with the same text as IntToEnum, so asking both about one
    // number logs it twice.
    EXPECT_EQ(s_Logged[1], s_Logged[0]);

    EXPECT_EQ(EnumUtil::IntToEnum<NoMembers>(0), static_cast<NoMembers>(0));
    EXPECT_FALSE(EnumUtil::IsDefined<NoMembers>(0));
    // An enumeration of another width cannot be read as 32-bit members.
    EXPECT_THROW(EnumUtil::IntToEnum<ByteWide>(1), System::InvalidCastException*);
}

TEST_F(EnumUtilTest, WidthOverloadsWidenUnsignedWithZerosAndSignedWithTheSign)
{
    // With its sign extended the byte 200 would become -56, which is no member of WideKind.
    EXPECT_EQ(EnumUtil::ToEnum<WideKind>(uint8_t{200}), WideKind::Byte200);
    EXPECT_EQ(EnumUtil::ToEnum<WideKind>(uint16_t{40000}), WideKind::Wide40000);
    EXPECT_EQ(EnumUtil::ToEnum<WideKind>(int16_t{-1}), WideKind::Minus);
    EXPECT_EQ(EnumUtil::ToEnum<WideKind>(int8_t{-1}), WideKind::Minus);
    EXPECT_EQ(EnumUtil::ToEnum<WideKind>(int32_t{7}), WideKind::Seven);
    EXPECT_TRUE(s_Logged.empty());
    EXPECT_TRUE(EnumUtil::IsEnumValue<WideKind>(uint8_t{200}));
    // The unsigned byte 255 stays 255. Sign extension would turn it into -1 and wrongly match
    // Minus.
    EXPECT_FALSE(EnumUtil::IsEnumValue<WideKind>(uint8_t{255}));
    ASSERT_EQ(s_Logged.size(), 1u);
    EXPECT_NE(s_Logged[0].find("255"), std::string::npos);
    // 201 is not declared, so this Zero is the fallback and not a match.
    EXPECT_EQ(EnumUtil::ToEnum<WideKind>(uint8_t{201}), WideKind::Zero);
}

TEST_F(EnumUtilTest, AnObjectTypeGetsDefaultsAfterOneReportPerCall)
{
    // A null pointer is enough here, since these calls go by the static type and still return
    // their defaults.
    NotAnEnum* object = nullptr;
    // An object type gives an empty string, whereas an enumeration value without a member gives a
    // null name.
    EXPECT_TRUE(EnumUtil::GetName(object)->EqualsAscii(""));
    EXPECT_EQ(EnumUtil::IndexOf(object), 0);
    EXPECT_EQ(EnumUtil::PlainValueAt<NotAnEnum*>(0), 0);
    EXPECT_EQ(EnumUtil::OrderedValueAt<NotAnEnum*>(0), 0);
    EXPECT_EQ(EnumUtil::GetTexts<NotAnEnum*>(), nullptr);
    EXPECT_EQ(EnumUtil::IntToEnum<NotAnEnum*>(1), nullptr);
    EXPECT_FALSE(EnumUtil::IsEnumValue<NotAnEnum*>(uint8_t{1}));
    // One report for each of the seven calls above.
    ASSERT_EQ(s_Logged.size(), 7u);
    EXPECT_EQ(s_Logged[0], "NotAnEnum is not an enum type.");
    EXPECT_TRUE(s_IndexLogged.empty());
    // These two have no default to give for a type that is not an enumeration, and throw instead.
    EXPECT_THROW(EnumUtil::GetOrderedValues<NotAnEnum*>(), System::ArgumentException*);
    EXPECT_THROW(EnumUtil::GetMemberTexts<NotAnEnum*>(), System::ArgumentException*);
}

TEST_F(EnumUtilTest, MemberTextsFollowThePlainListing)
{
    // The texts go by value, so None (0) comes first here, although its order number 255 puts it
    // last in the ordered listing.
    System::ArrayOf<System::String*>* texts = EnumUtil::GetMemberTexts<ShopPage>();
    ASSERT_EQ(texts->GetLength(), 3);
    EXPECT_EQ(texts->Data()[0]->ToUtf8(), "無");
    EXPECT_EQ(texts->Data()[1]->ToUtf8(), "金元寶");
    EXPECT_EQ(texts->Data()[2]->ToUtf8(), "富貴閣");
    EXPECT_EQ(EnumUtil::TextOf(ShopPage::Hall)->ToUtf8(), "富貴閣");
    // An undeclared value gives an empty text, while an enumeration whose members have no label at
    // all makes GetMemberTexts throw.
    EXPECT_TRUE(EnumUtil::TextOf(static_cast<ShopPage>(9))->EqualsAscii(""));
    EXPECT_THROW(EnumUtil::GetMemberTexts<PlainKind>(), System::IndexOutOfRangeException*);
}

TEST_F(EnumUtilTest, LookupsFindMetadataByTheExactMemberName)
{
    EnumOrderLookup<ShopPage> orders;
    // The type argument alone does not tell the lookup where to search: enumType has to be set
    // before the first call, and the unset lookup below throws.
    orders.enumType = Runtime::ClassOf<ShopPage>();
    EXPECT_EQ(orders.OrderOf(System::String::NewUtf8("None")), 255);
    // The two failures differ: a name that matches no member, here by its case, raises a null
    // reference, while a known member without an order number raises index out of range.
    EXPECT_THROW(orders.OrderOf(System::String::NewUtf8("none")), System::NullReferenceException*);
    EnumOrderLookup<HalfOrdered> half;
    half.enumType = Runtime::ClassOf<HalfOrdered>();
    EXPECT_THROW(half.OrderOf(System::String::NewUtf8("Second")), System::IndexOutOfRangeException*);
    EnumOrderLookup<ShopPage> unset;
    EXPECT_THROW(unset.OrderOf(System::String::NewUtf8("None")), System::NullReferenceException*);
    EnumTextLookup<ShopPage> texts;
    texts.enumType = Runtime::ClassOf<ShopPage>();
    EXPECT_EQ(texts.TextOf(System::String::NewUtf8("Gold"))->ToUtf8(), "金元寶");
    // Declaring on a name the enumeration lacks is refused.
    EXPECT_FALSE(EnumMemberAttributes::Declare(Runtime::ClassOf<ShopPage>(), "Missing", Order(3)));
}
} // namespace

// Follows a button name to a position and from there to a member through the ordered listing, or
// the plain one where there are no order numbers.
TEST_F(EnumUtilTest, PositionsAndButtonNamesGiveTheMemberAtThatPlace)
{
    // Order numbers, not values: position 0 of OrderedKind is B (order 0, value 2).
    EXPECT_EQ(PositionToEnum<OrderedKind>(0), OrderedKind::B);
    // A has order number 2 and value 1, so reading the position as a value would give B instead.
    EXPECT_EQ(PositionToEnum<OrderedKind>(2), OrderedKind::A);
    EXPECT_EQ(PositionToEnum<ShopPage>(1), ShopPage::Hall);
    // One past the last member: value 0, the member None, or T's zero value when it has none.
    EXPECT_EQ(PositionToEnum<ShopPage>(3), ShopPage::None);
    // OneBased fills positions 0 and 1, so 2 is the first one past its end.
    EXPECT_EQ(static_cast<int32_t>(PositionToEnum<OneBased>(2)), 0);

    // Names that are not recognised give position 0, the same result as "Button0", so a caller
    // cannot tell them apart. "Button8" is already past the last known name, and case matters.
    const struct
    {
        const char* name;
        uint8_t position;
    } names[] = {{"Button0", 0}, {"Button3", 3}, {"Button7", 7}, {"Button8", 0}, {"button3", 0}, {"", 0}};
    for (const auto& entry : names)
        EXPECT_EQ(ButtonNameToPosition(System::String::NewUtf8(entry.name)), entry.position) << entry.name;
    EXPECT_EQ(ButtonNameToPosition(nullptr), 0);
    for (int32_t place = 0; place < 8; ++place)
        EXPECT_EQ(ButtonNameToPosition(System::String::NewUtf8(("Button" + std::to_string(place)).c_str())), place);

    // The fourth name is position 3 of the plain listing (Zero, Seven, Byte200, Wide40000, Minus).
    EXPECT_EQ(NameToEnum<WideKind>(System::String::NewUtf8("Button3")), WideKind::Wide40000);
    // An unknown name falls back to position 0 and so selects the first member instead of failing.
    EXPECT_EQ(NameToEnum<WideKind>(System::String::NewUtf8("Elsewhere")), PositionToEnum<WideKind>(0));
    EXPECT_EQ(NameToEnum<OrderedKind>(nullptr), OrderedKind::B);
}
