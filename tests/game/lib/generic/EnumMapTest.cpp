/*
 * Checks that EnumMap pairs a value array with the members of an enumeration by position, and that
 * it keeps one member as the current one. The listing runs by ascending value with negative
 * members last. Each test calls RegisterEnumMapTestTypes before it builds a map, then supplies the
 * values through Handlers.
 */
#include "game/lib/generic/EnumMap.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/Collections/Generic/KeyNotFoundException.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/lib/generic/GenericTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Declared out of value order; one byte wide, with a value above 127.
enum class IncomingKind : uint8_t
{
    Big = 200,
    None = 0,
    Small = 1,
};
enum class PageKind : int32_t
{
    Second = 2,
    First = 1,
    Back = -1,
};
enum class DoubledKind : int32_t
{
    // Both names have the value 1, so a map over this type meets the same key twice while it is
    // being built.
    One = 1,
    Uno = 1,
};

using KindMap = EnumMap<IncomingKind, System::String*>;

void RegisterEnumMapTestTypes()
{
    // The three types are registered together, so one of them answers for all, and each test can
    // call this whatever ran before it.
    if (Runtime::ClassOf<IncomingKind>()->IsRegistered())
        return;
    Runtime::RegisterEnum<IncomingKind>(GenericTestImage(), "Tests", "IncomingKind",
                                        {{"Big", IncomingKind::Big}, {"None", IncomingKind::None}, {"Small", IncomingKind::Small}});
    Runtime::RegisterEnum<PageKind>(GenericTestImage(), "Tests", "PageKind",
                                    {{"Second", PageKind::Second}, {"First", PageKind::First}, {"Back", PageKind::Back}});
    Runtime::RegisterEnum<DoubledKind>(GenericTestImage(), "Tests", "DoubledKind",
                                       {{"One", DoubledKind::One}, {"Uno", DoubledKind::Uno}});
}

System::ArrayOf<System::String*>* Handlers(std::initializer_list<const char*> names)
{
    auto* handlers = System::ArrayOf<System::String*>::New(static_cast<int32_t>(names.size()));
    int32_t i = 0;
    for (const char* name : names)
        handlers->Data()[i++] = System::String::NewUtf8(name);
    return handlers;
}

TEST(EnumMapTest, ValuesFollowTheListingOrderAndCurrentStartsAtTheSmallestMember)
{
    RegisterEnumMapTestTypes();
    // Four values for three members: the surplus one is ignored, whereas a shortage makes
    // construction throw.
    auto* map = Runtime::New<KindMap>(Handlers({"zero", "one", "two hundred", "ignored"}));
    EXPECT_EQ(map->get_Current(), IncomingKind::None);
    EXPECT_TRUE(map->Get(IncomingKind::None)->EqualsAscii("zero"));
    EXPECT_TRUE(map->Get(IncomingKind::Small)->EqualsAscii("one"));
    EXPECT_TRUE(map->Get(IncomingKind::Big)->EqualsAscii("two hundred"));
    map->set_Current(IncomingKind::Big);
    EXPECT_EQ(map->get_Current(), IncomingKind::Big);
    EXPECT_TRUE(map->Get(IncomingKind::None)->EqualsAscii("zero"));
    EXPECT_THROW(map->Get(static_cast<IncomingKind>(5)), System::Collections::Generic::KeyNotFoundException*);

    // Negative members come last in the listing.
    auto* pages = Runtime::New<EnumMap<PageKind, System::String*>>(Handlers({"first", "second", "back"}));
    // The listing is 1, 2, -1, so the current member starts at First and not at Back, the lowest
    // signed value.
    EXPECT_EQ(pages->get_Current(), PageKind::First);
    EXPECT_TRUE(pages->Get(PageKind::Back)->EqualsAscii("back"));
}

TEST(EnumMapTest, TheIndexConstructorTakesAnyNumberAsCurrent)
{
    RegisterEnumMapTestTypes();
    // The number is a member's value, not a position: 2 gives Second, while position 2 of the
    // listing 1, 2, -1 would be Back.
    auto* map = Runtime::New<EnumMap<PageKind, System::String*>>(Handlers({"a", "b", "c"}), 2);
    EXPECT_EQ(map->get_Current(), PageKind::Second);
    auto* undeclared = Runtime::New<EnumMap<PageKind, System::String*>>(Handlers({"a", "b", "c"}), 9);
    EXPECT_EQ(static_cast<int32_t>(undeclared->get_Current()), 9);
}

TEST(EnumMapTest, BadValueArraysFailConstruction)
{
    RegisterEnumMapTestTypes();
    // The third member, Big, has no value at index 2 of a two-element array.
    EXPECT_THROW(Runtime::New<KindMap>(Handlers({"zero", "one"})), System::IndexOutOfRangeException*);
    EXPECT_THROW(Runtime::New<KindMap>(nullptr), System::NullReferenceException*);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_THROW((Runtime::New<EnumMap<DoubledKind, System::String*>>(Handlers({"a", "b"}))), System::ArgumentException*);
}
} // namespace
