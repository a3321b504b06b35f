/*
 * Writes a 1000-byte file and checks that an image loaded whole holds its bytes and no path, while
 * a streamed one holds just the path.
 */
#include "engine/serialize/ResourceImage.h"

#include "SerializeTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
TEST(ResourceImageTest, LoadsWholeFileUnlessStreamed)
{
    ScopedTempFolder folder;
    const std::vector<uint8_t> bytes = PatternBytes(1000);
    const std::string path = folder.Write("level0.resS", bytes);

    ResourceImage loaded(path.c_str(), false);
    ASSERT_EQ(1000, loaded.GetSize());
    ASSERT_NE(nullptr, loaded.GetBytes());
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(loaded.GetBytes()) % 16);
    EXPECT_EQ(0, memcmp(loaded.GetBytes(), bytes.data(), bytes.size()));
    EXPECT_TRUE(loaded.GetPath().empty());

    ResourceImage streamed(path.c_str(), true);
    EXPECT_EQ(nullptr, streamed.GetBytes());
    EXPECT_EQ(0, streamed.GetSize());
    EXPECT_EQ(path, std::string(streamed.GetPath().c_str()));

    // A file that does not exist yields null bytes and size 0, as streaming does, so those two
    // values alone cannot tell the cases apart.
    ResourceImage missing((path + ".none").c_str(), false);
    EXPECT_EQ(nullptr, missing.GetBytes());
    EXPECT_EQ(0, missing.GetSize());
}
} // namespace
