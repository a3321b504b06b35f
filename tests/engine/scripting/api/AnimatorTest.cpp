/*
 * Pins Animator::StringToHash to known CRC-32 results, including null and empty names, which both
 * give 0.
 */
#include "engine/scripting/api/animation/Animator.h"

#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

TEST(AnimatorTest, StringToHashIsTheCrc32OfTheUtf8Name)
{
    using NuvraEngine::Animator;
    EXPECT_EQ(Animator::StringToHash(nullptr), 0);
    EXPECT_EQ(Animator::StringToHash(System::String::NewUtf8("")), 0);
    // The CRC-32 check value.
    EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash(System::String::NewUtf8("123456789"))), 0xCBF43926u);
    // UTF-8 bytes, and nothing after the first zero unit.
    EXPECT_EQ(Animator::StringToHash(System::String::NewUtf8("\xC3\xA9")),
              Animator::StringToHash(System::String::NewUtf16(u"\u00E9\0tail", 6)));
    EXPECT_NE(Animator::StringToHash(System::String::NewUtf8("Attack")), Animator::StringToHash(System::String::NewUtf8("attack")));
}
