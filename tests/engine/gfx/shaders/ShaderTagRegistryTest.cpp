/*
 * Checks that tag words get IDs regardless of case, that words beyond the twelve built-in ones are
 * numbered from 12 upwards, and that clean-up returns the registry to its starting words.
 */
#include "engine/gfx/shaders/ShaderTagRegistry.h"

#include <gtest/gtest.h>

TEST(ShaderTagRegistryTest, BuiltInWordsHaveFixedIdsAndNewWordsFollowIgnoringCase)
{
    ShaderTagRegistry::Init();
    EXPECT_EQ(ShaderTagRegistry::NameToID("QUEUE"), 7);
    EXPECT_EQ(ShaderTagRegistry::NameToID("queue"), 7);
    EXPECT_EQ(ShaderTagRegistry::NameToID("LightMode"), 0);
    EXPECT_EQ(ShaderTagRegistry::NameToID("SHADOWSUPPORT"), 11);
    EXPECT_EQ(ShaderTagRegistry::NameToID("Opaque"), 12);
    EXPECT_EQ(ShaderTagRegistry::NameToID("OPAQUE"), 12);
    EXPECT_EQ(ShaderTagRegistry::IDToName(12), "Opaque"); // the first spelling stays
    EXPECT_EQ(ShaderTagRegistry::IDToName(3), "Vertex");
    EXPECT_EQ(ShaderTagRegistry::IDToName(-1), "<unknown tag>");
    // "Opaque" took 12, so 13 is one past the last ID; numbers outside the range on either side
    // give the placeholder text.
    EXPECT_EQ(ShaderTagRegistry::IDToName(13), "<unknown tag>");
    EXPECT_EQ(ShaderTagRegistry::Count(), 13);
    ShaderTagRegistry::Cleanup();
    // Used after clean-up it starts over with the built-in words.
    EXPECT_EQ(ShaderTagRegistry::Count(), 12);
    EXPECT_EQ(ShaderTagRegistry::NameToID("Opaque"), 12);
}
