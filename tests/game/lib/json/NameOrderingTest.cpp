#include "game/lib/json/NameOrdering.h"
#include "platform/runtime/System/String.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Json::NameOrdering;
using JsonTest::Str;

System::String* Self(System::String* item)
{
    return item;
}

int32_t SeventySeven(System::String*)
{
    return 77;
}

TEST(NameOrderingTest, CaseOnlyDifferencesFallThroughOnlyWhenIgnoringCase)
{
    const auto ignoring = NameOrdering<System::String*>::IgnoringCase(&Self, Str("Level"), &SeventySeven);
    const auto exact = NameOrdering<System::String*>::ExactAfter(&SeventySeven, ignoring);
    // Letter case only: the ignoring form defers, the exact form answers the ordinal result.
    EXPECT_EQ(ignoring.Compare(Str("LEVEL")), 77);
    EXPECT_LT(exact.Compare(Str("LEVEL")), 0);
    EXPECT_EQ(exact.Compare(Str("Level")), 77);
    // Different names answer by name in both; a shorter prefix sorts first, null before all.
    EXPECT_GT(ignoring.Compare(Str("zeta")), 0);
    EXPECT_LT(exact.Compare(Str("Lev")), 0);
    EXPECT_LT(ignoring.Compare(nullptr), 0);
    const auto last = NameOrdering<System::String*>::IgnoringCase(&Self, Str("a"), nullptr);
    EXPECT_EQ(last.Compare(Str("A")), 0);
}
} // namespace
