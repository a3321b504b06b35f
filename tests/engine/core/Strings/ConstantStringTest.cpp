/*
 * Checks how a constant string holds its text: common text points into the shared buffer and
 * allocates nothing, while other text lives in a counted block that copies share. The helpers read
 * the four-byte header in front of owned text, with the count in the low 16 bits and the memory
 * label in the high 16. Live allocation counts per label, compared with a starting value, show
 * when a block is made, shared or freed.
 */
#include "engine/core/Strings/ConstantString.h"

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Strings/CommonString.h"
#include "tests/engine/core/Allocator/AllocatorTestUtilities.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Meant for owned text only. Common text has no header, so the four bytes before it would be a
// neighbour's, or lie outside the buffer for the first name.
uint32_t HeaderOf(const ConstantString& s)
{
    uint32_t header;
    memcpy(&header, s.c_str() - 4, sizeof(header));
    return header;
}

uint32_t CountOf(const ConstantString& s)
{
    return HeaderOf(s) & 0xFFFF;
}
} // namespace

TEST(ConstantString, CommonTextIsTheBuffersCopyAndCostsNothing)
{
    const int before = LiveAllocations(kMemString);
    const std::string text = "Transform";
    {
        ConstantString a(text.c_str(), kMemString);
        ConstantString b;
        b.AssignText("Transform", kMemString);
        ConstantString c(a);
        EXPECT_EQ(a.c_str(), FindCommonString("Transform"));
        EXPECT_TRUE(IsCommonStringAddress(a.c_str()));
        EXPECT_EQ(a.c_str(), b.c_str());
        EXPECT_EQ(c.c_str(), a.c_str());
        EXPECT_FALSE(a.IsOwned());
        EXPECT_EQ(LiveAllocations(kMemString), before);
        a.Release();
        b.Release();
    }
    EXPECT_EQ(LiveAllocations(kMemString), before);
}

TEST(ConstantString, OwnedTextIsOneCountedLabelledBlock)
{
    const int before = LiveAllocations(kMemString);
    ConstantString a("Main Camera", kMemString);
    ASSERT_TRUE(a.IsOwned());
    EXPECT_STREQ(a.c_str(), "Main Camera");
    EXPECT_EQ(HeaderOf(a), (uint32_t(kMemString) << 16) | 1u);
    // The alignment is that of the header, so the text itself starts 4 bytes past a 16-byte
    // boundary.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a.c_str() - 4) % 16, 0u);
    EXPECT_EQ(LiveAllocations(kMemString), before + 1);

    ConstantString b;
    b.AssignCopy(a);
    ConstantString c(b);
    EXPECT_EQ(b.c_str(), a.c_str());
    EXPECT_EQ(c.c_str(), a.c_str());
    EXPECT_EQ(CountOf(a), 3u);
    EXPECT_EQ(LiveAllocations(kMemString), before + 1);

    // Self-assignment must neither free the block on the way nor leave the count raised.
    c = c;
    EXPECT_EQ(CountOf(a), 3u);

    a.Release();
    EXPECT_EQ(a.c_str(), GetCommonEmptyString());
    c.Release();
    // The count went 3, 2, 1. It is read through b because a and c no longer point at the block.
    EXPECT_EQ(CountOf(b), 1u);
    EXPECT_EQ(LiveAllocations(kMemString), before + 1);
    b.Release();
    EXPECT_EQ(LiveAllocations(kMemString), before);
}

TEST(ConstantString, ClearOnNullOrCommonOnlyRepoints)
{
    const int before = LiveAllocations(kMemString);
    ConstantString released("Transform", kMemString);
    // After Release the string holds no block, and Clear has to accept that state as well.
    released.Release();
    released.Clear();
    EXPECT_EQ(released.c_str(), GetCommonEmptyString());

    ConstantString common("GameObject", kMemString);
    common.Clear();
    EXPECT_EQ(common.c_str(), GetCommonEmptyString());
    EXPECT_TRUE(common.empty());
    EXPECT_EQ(LiveAllocations(kMemString), before);

    ConstantString owned("Player", kMemString);
    owned.Clear();
    EXPECT_EQ(owned.c_str(), GetCommonEmptyString());
    EXPECT_EQ(LiveAllocations(kMemString), before);
}

TEST(ConstantString, AssigningItsOwnTextOrNullIsSafe)
{
    const int before = LiveAllocations(kMemString);
    ConstantString s("Enemy Spawner", kMemString);
    // The source is the string's own block, so dropping the old reference before the text is taken
    // over would read freed memory.
    s.AssignText(s.c_str(), kMemString);
    EXPECT_STREQ(s.c_str(), "Enemy Spawner");
    EXPECT_EQ(CountOf(s), 1u);
    EXPECT_EQ(LiveAllocations(kMemString), before + 1);

    s.AssignText(nullptr, kMemString);
    EXPECT_EQ(s.c_str(), GetCommonEmptyString());
    EXPECT_EQ(LiveAllocations(kMemString), before);
}

TEST(ConstantString, CopiesPastTheCountLimitGetAFreshBlock)
{
    const int before = LiveAllocations(kMemString);
    {
        ConstantString original("Shared Name", kMemString);
        // With the original these make 65535 references, or 0xFFFF, the most that 16 bits can
        // hold. One more would carry into the label bits.
        std::vector<ConstantString> copies(65534);
        for (ConstantString& copy : copies)
            copy = original;
        ASSERT_EQ(CountOf(original), 65535u);
        EXPECT_EQ(LiveAllocations(kMemString), before + 1);

        ConstantString extra(original);
        ConstantString assigned;
        assigned.AssignCopy(original);
        EXPECT_NE(extra.c_str(), original.c_str());
        EXPECT_STREQ(extra.c_str(), "Shared Name");
        EXPECT_EQ(HeaderOf(extra), (uint32_t(kMemString) << 16) | 1u);
        EXPECT_EQ(HeaderOf(original), (uint32_t(kMemString) << 16) | 0xFFFFu);
        EXPECT_NE(assigned.c_str(), original.c_str());
        // One full block shared by the original and its copies, plus a fresh one each for extra
        // and assigned.
        EXPECT_EQ(LiveAllocations(kMemString), before + 3);

        // Once a reference is dropped the full block can be shared again.
        copies.pop_back();
        ConstantString again(original);
        EXPECT_EQ(again.c_str(), original.c_str());
        EXPECT_EQ(CountOf(original), 65535u);
    }
    EXPECT_EQ(LiveAllocations(kMemString), before);
}

TEST(ConstantString, LabelsOutsideTheTableAreRecordedAsDefault)
{
    // The cases sit on both sides of the last custom slot. 0x10000 + kMemString would look like
    // kMemString if it were merely cut to 16 bits, so it shows that the range is checked on the
    // full value. The last case is the lowest 32-bit int.
    const struct
    {
        MemLabel given;
        MemLabel recorded;
    } cases[] = {
        {kMemString, kMemString}, {kMemFirstCustomLabel, kMemFirstCustomLabel},
        {kMemFirstCustomLabel + kMemCustomSlotCount - 1, kMemFirstCustomLabel + kMemCustomSlotCount - 1},
        {kMemFirstCustomLabel + kMemCustomSlotCount, kMemDefault}, {0x10000 + kMemString, kMemDefault},
        {-1, kMemDefault}, {-0x7fffffff - 1, kMemDefault},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.given);
        // Counted under the recorded label, since that is where the block has to show up and later
        // be freed.
        const int before = LiveAllocations(c.recorded);
        {
            ConstantString s("Labelled Name", c.given);
            EXPECT_EQ(HeaderOf(s), (uint32_t(c.recorded) << 16) | 1u);
            EXPECT_EQ(LiveAllocations(c.recorded), before + 1);
        }
        EXPECT_EQ(LiveAllocations(c.recorded), before);
    }
}

TEST(ConstantString, CopiesMadeOnManyThreadsKeepTheCountExact)
{
    ConstantString shared("Threaded Name", kMemString);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&shared] {
            for (int i = 0; i < 20000; ++i)
            {
                // Each pass raises the count by two and drops it again as both strings go. Four
                // threads add at most eight references, far below the limit, so the block stays
                // shared and a lost update would show in the final count.
                ConstantString copy(shared);
                ConstantString other;
                other = copy;
            }
        });
    }
    // All threads must be joined before the count is read, because CountOf copies the header with
    // a plain memcpy.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(CountOf(shared), 1u);
    EXPECT_STREQ(shared.c_str(), "Threaded Name");
}
