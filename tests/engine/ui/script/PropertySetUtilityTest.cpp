// Compare-and-store of the property setters: NaN floats, colours, records and engine references.
#include "engine/ui/PropertySetUtility.h"

#include "engine/scripting/api/core/GameObject.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include <cmath>
#include <limits>

using namespace NuvraEngine;
using NuvraEngine::UI::PropertySetUtility;

namespace
{
// Compared through its own Equals member, as the struct declares no operator==.
struct TwoFields
{
    float value;
    int32_t mode;
    bool Equals(const TwoFields& other) const { return value == other.value && mode == other.mode; }
};
} // namespace

TEST(PropertySetUtilityTest, ValuesCompareByTheirTypesEquality)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float f = nan;
    // NaN over a stored NaN counts as no change here, although nan == nan is false for floats;
    // otherwise a NaN property would be reported as changed on each set.
    EXPECT_FALSE(PropertySetUtility::SetValue(f, nan));
    EXPECT_TRUE(PropertySetUtility::SetValue(f, 0.0f));
    // Zero and negative zero compare equal, so no change is reported.
    EXPECT_FALSE(PropertySetUtility::SetValue(f, -0.0f));
    int32_t i = 3;
    EXPECT_FALSE(PropertySetUtility::SetValue(i, 3));
    EXPECT_TRUE(PropertySetUtility::SetValue(i, 4));
    EXPECT_EQ(i, 4);

    TwoFields record{1.0f, 2};
    EXPECT_FALSE(PropertySetUtility::SetValue(record, TwoFields{1.0f, 2}));
    EXPECT_TRUE(PropertySetUtility::SetValue(record, TwoFields{1.0f, 5}));
    EXPECT_EQ(record.mode, 5);

    Color colour{1, 0, 0, 1};
    EXPECT_FALSE(PropertySetUtility::SetColor(colour, Color{1, 0, 0, 1}));
    EXPECT_TRUE(PropertySetUtility::SetColor(colour, Color{1, 0, 0, 0.5f}));
    // A NaN channel never compares equal.
    EXPECT_TRUE(PropertySetUtility::SetColor(colour, Color{nan, 0, 0, 1}));
    // The line above has just stored this very colour, yet setting it again still reports a
    // change: colour channels don't get the NaN treatment a lone float gets.
    EXPECT_TRUE(PropertySetUtility::SetColor(colour, Color{nan, 0, 0, 1}));
}

TEST_F(UIScriptTest, ReferencesCompareAsEngineObjects)
{
    GameObject* a = NewObject("A");
    GameObject* b = NewObject("B");
    GameObject* stored = nullptr;
    // The cast gives nullptr the pointer type of the stored reference.
    EXPECT_FALSE(PropertySetUtility::SetReference(stored, static_cast<GameObject*>(nullptr)));
    EXPECT_TRUE(PropertySetUtility::SetReference(stored, a));
    EXPECT_FALSE(PropertySetUtility::SetReference(stored, a));
    EXPECT_TRUE(PropertySetUtility::SetReference(stored, b));
    EXPECT_EQ(stored, b);
    // A destroyed object equals null: setting null leaves it stored.
    Object::DestroyImmediate(b);
    EXPECT_FALSE(PropertySetUtility::SetReference(stored, static_cast<GameObject*>(nullptr)));
    // These are raw pointers, so this compares addresses: the pointer to the destroyed object is
    // still there.
    EXPECT_EQ(stored, b);
}
