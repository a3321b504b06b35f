/*
 * Exercises the heap through its C interface on buffers the tests own, checking placement, block
 * sizes, merging, resizing and detection of damage. The Heap class ties a buffer to the allocator
 * living in it, Walk lists the blocks in it, and Fill with HoldsPattern shows whether contents
 * survive. Most scenarios end with tlsf_check, where 0 means consistent, and several compare the
 * walk with the single free block a fresh heap consists of. A random run at the end mixes the
 * operations against a map of live blocks.
 */
#include "deps/tlsf/tlsf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <vector>

namespace
{
// A heap over an 8-aligned buffer owned by the test.
class Heap
{
public:
    // The buffer is rounded up to whole 8-byte words, but the allocator is told the exact byte
    // count: 100 bytes reserve 13 words and pass 100. The handle is null when the size is refused.
    explicit Heap(size_t bytes) : m_Memory((bytes + 7) / 8), m_Bytes(bytes)
    {
        m_Heap = tlsf_create_with_pool(m_Memory.data(), m_Bytes);
    }
    // The members are released after this body has run, so the buffer is still there while the
    // heap is destroyed.
    ~Heap() { tlsf_destroy(m_Heap); }

    tlsf_t get() const { return m_Heap; }
    const unsigned char* begin() const { return reinterpret_cast<const unsigned char*>(m_Memory.data()); }
    // Ends at the requested size, not at the end of the rounded buffer, so bounds checks against
    // it stay strict.
    const unsigned char* end() const { return begin() + m_Bytes; }

private:
    std::vector<uint64_t> m_Memory;
    size_t m_Bytes;
    tlsf_t m_Heap;
};

// One block as the walk reports it, free ones included. The pointer is the payload; its 8-byte
// header lies before it and is not part of size.
struct WalkedBlock
{
    void* ptr;
    size_t size;
    bool used;
};

std::vector<WalkedBlock> Walk(tlsf_t heap)
{
    std::vector<WalkedBlock> blocks;
    // The lambda captures nothing so that it converts to the C callback type; the vector travels
    // through the user pointer instead.
    tlsf_walk_pool(
        heap,
        [](void* ptr, size_t size, int used, void* user) {
            static_cast<std::vector<WalkedBlock>*>(user)->push_back({ptr, size, used != 0});
        },
        &blocks);
    return blocks;
}

// The size of the one free block a fresh (or fully freed) heap consists of.
size_t SingleFreeBlockSize(tlsf_t heap)
{
    const std::vector<WalkedBlock> blocks = Walk(heap);
    // Returns 0 for any other layout, so comparing the result with an earlier size also proves
    // that everything was freed and merged.
    if (blocks.size() != 1 || blocks[0].used)
        return 0;
    return blocks[0].size;
}

// Accepts any nonzero align, powers of two or not, since it takes a plain remainder.
bool IsAligned(const void* p, size_t align)
{
    return reinterpret_cast<uintptr_t>(p) % align == 0;
}

void Fill(void* p, size_t size, unsigned char seed)
{
    // Byte i holds seed + 7 * i modulo 256: seed 1 gives 1, 8, 15 and so on. As 7 is odd, the
    // values repeat only after 256 bytes, so contents shifted by less than that show up.
    auto* bytes = static_cast<unsigned char*>(p);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(seed + i * 7);
}

// Whether the first `size` bytes of `p` still hold what `Fill` wrote with `seed`.
bool HoldsPattern(const void* p, size_t size, unsigned char seed)
{
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < size; ++i)
    {
        if (bytes[i] != static_cast<unsigned char>(seed + i * 7))
            return false;
    }
    return true;
}
} // namespace

TEST(Tlsf, CreateRefusesBlocksBelowTheMinimumSize)
{
    // Two spare words leave room for the rows that start one byte in and pass 7 extra bytes.
    std::vector<uint64_t> memory(TLSF_MIN_HEAP_SIZE / 8 + 2);
    auto* base = reinterpret_cast<unsigned char*>(memory.data());
    struct Case
    {
        size_t offset;
        size_t bytes;
        bool created;
    };
    // From offset 1 the next aligned address is 7 bytes on. Passing the minimum leaves 7 too few,
    // while the minimum plus 7 leaves exactly enough.
    const Case cases[] = {
        {0, 0, false},
        {0, TLSF_MIN_HEAP_SIZE - 1, false},
        {0, TLSF_MIN_HEAP_SIZE, true},
        // The heap starts at the next 8-aligned address: the bytes before it do not count.
        {1, TLSF_MIN_HEAP_SIZE, false},
        {1, TLSF_MIN_HEAP_SIZE + 7, true},
        // Refused before any byte is written.
        {0, TLSF_MAX_HEAP_SIZE + 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " bytes " << c.bytes);
        tlsf_t heap = tlsf_create_with_pool(base + c.offset, c.bytes);
        EXPECT_EQ(heap != nullptr, c.created);
        if (heap)
        {
            EXPECT_EQ(tlsf_check(heap), 0);
        }
    }
    EXPECT_EQ(tlsf_create_with_pool(nullptr, 1 << 20), nullptr);
}

// Ties the two constants together: the smallest heap accepted has room for one smallest block and
// nothing more, so while it is taken even a 1-byte request gets null.
TEST(Tlsf, MinimumHeapHoldsExactlyOneMinimumBlock)
{
    Heap heap(TLSF_MIN_HEAP_SIZE);
    ASSERT_NE(heap.get(), nullptr);
    EXPECT_EQ(SingleFreeBlockSize(heap.get()), size_t(TLSF_BLOCK_SIZE_MIN));

    void* p = tlsf_memalign(heap.get(), 8, TLSF_BLOCK_SIZE_MIN);
    ASSERT_NE(p, nullptr);
    // The two bounds show that the payload lies wholly inside the buffer, with the heap's own
    // bookkeeping accounted for.
    EXPECT_GE(static_cast<const unsigned char*>(p), heap.begin());
    EXPECT_LE(static_cast<const unsigned char*>(p) + TLSF_BLOCK_SIZE_MIN, heap.end());
    EXPECT_EQ(tlsf_memalign(heap.get(), 8, 1), nullptr);
    tlsf_free(heap.get(), p);
    EXPECT_EQ(tlsf_check(heap.get()), 0);
}

// In these rows the block is the request rounded up to 8 bytes, with 24 as the least: 25 becomes
// 32 and 1100 becomes 138 * 8 = 1104. Larger requests such as 100000 gain nothing beyond that, so
// a block is trimmed rather than handed out at the size of its class.
TEST(Tlsf, BlockSizesFollowTheSizeClasses)
{
    Heap heap(256 * 1024);
    struct Case
    {
        size_t request;
        size_t blockSize;
    };
    const Case cases[] = {
        {0, 24},       {1, 24},       {24, 24},      {25, 32},
        {255, 256},    {1000, 1000},  {1008, 1008},  {1100, 1104},
        {1120, 1120},  {4096, 4096},  {4224, 4224},  {100000, 100000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.request);
        void* p = tlsf_memalign(heap.get(), 8, c.request);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(tlsf_block_size(p), c.blockSize);
        // Freed before the next row, so each request is cut from one large free block and gets a
        // size that does not depend on leftovers.
        tlsf_free(heap.get(), p);
    }
    EXPECT_EQ(tlsf_block_size(nullptr), 0u);
    EXPECT_EQ(tlsf_check(heap.get()), 0);
}

// The blocks stay allocated until the end, so later requests have to find aligned places among
// earlier ones instead of starting from an empty heap.
TEST(Tlsf, MemalignHonoursEveryPowerOfTwoAlignment)
{
    Heap heap(256 * 1024);
    std::vector<void*> blocks;
    for (size_t align : {1, 4, 8, 16, 32, 64, 128, 256, 4096})
    {
        for (size_t size : {1, 24, 100, 1000, 5000})
        {
            SCOPED_TRACE(testing::Message() << "align " << align << " size " << size);
            void* p = tlsf_memalign(heap.get(), align, size);
            ASSERT_NE(p, nullptr);
            // Alignments below 8 still give 8, the least the heap uses.
            EXPECT_TRUE(IsAligned(p, std::max<size_t>(align, 8)));
            EXPECT_GE(tlsf_block_size(p), size);
            EXPECT_EQ(tlsf_block_size(p) % 8, 0u);
            // Writes the full request before the check, so a block that overlapped a header would
            // be noticed at once.
            std::memset(p, 0x5A, size);
            EXPECT_EQ(tlsf_check(heap.get()), 0);
            blocks.push_back(p);
        }
    }
    for (void* p : blocks)
        tlsf_free(heap.get(), p);
    EXPECT_EQ(tlsf_check(heap.get()), 0);

    // 24 and 12 are not powers of two; such alignments are refused with null although there is
    // plenty of room.
    EXPECT_EQ(tlsf_memalign(heap.get(), 24, 16), nullptr);
    EXPECT_EQ(tlsf_memalign(heap.get(), 12, 16), nullptr);
}

// The count is exact because whole leaves out the first block's header, which the + 8 adds back.
// With whole = 208, (208 + 8) / 72 gives 3 blocks: 3 * 64 bytes of payload and 2 further headers
// are again 208.
TEST(Tlsf, ExhaustingThePoolReturnsNullAndFreeingAllMergesBack)
{
    Heap heap(64 * 1024);
    const size_t whole = SingleFreeBlockSize(heap.get());
    ASSERT_GT(whole, 0u);

    std::vector<void*> blocks;
    while (void* p = tlsf_memalign(heap.get(), 8, 64))
        blocks.push_back(p);
    // Nothing is lost but the 8-byte header of each block.
    EXPECT_EQ(blocks.size(), (whole + 8) / (64 + 8));
    EXPECT_EQ(tlsf_memalign(heap.get(), 8, 8), nullptr);
    EXPECT_EQ(tlsf_memalign(heap.get(), 8, whole), nullptr);
    // Sizes far beyond the pool, up to the largest size_t, where rounding up or adding a header
    // could wrap round to a small number and seem to fit.
    EXPECT_EQ(tlsf_memalign(heap.get(), 8, size_t(1) << 40), nullptr);
    EXPECT_EQ(tlsf_memalign(heap.get(), 8, SIZE_MAX), nullptr);
    EXPECT_EQ(tlsf_check(heap.get()), 0);

    // A mixed order frees blocks whose neighbours are taken, free on one side or free on both, so
    // merging is tried in each direction. The fixed seed keeps the order repeatable for a given
    // library.
    std::shuffle(blocks.begin(), blocks.end(), std::mt19937(7));
    for (void* p : blocks)
        tlsf_free(heap.get(), p);
    EXPECT_EQ(tlsf_check(heap.get()), 0);
    // Getting the first size back shows that no header or fragment stayed behind.
    EXPECT_EQ(SingleFreeBlockSize(heap.get()), whole);
    // A request is served from the class of its size rounded up to a class boundary, so the
    // largest request the merged block serves is its size rounded down to one.
    const size_t step = size_t(1) << (63 - __builtin_clzll(whole) - 5);
    // The step is a 32nd of the power of two at or below whole. For whole = 60000 that power is
    // 32768 and the step 1024, so the request is 58 * 1024 = 59392.
    EXPECT_NE(tlsf_memalign(heap.get(), 8, whole / step * step), nullptr);
}

// Compares the walk with a record kept by the test: used blocks must match in address and size,
// and used and free ones together must fill the pool without a gap.
TEST(Tlsf, WalkVisitsEveryBlockInAddressOrder)
{
    Heap heap(64 * 1024);
    const size_t whole = SingleFreeBlockSize(heap.get());
    std::map<void*, size_t> live;
    std::vector<void*> all;
    // Sizes run from 16 to 952 bytes, with each third block aligned to 64, so some free gaps can
    // arise from alignment as well as from the frees below.
    for (int i = 0; i < 40; ++i)
        all.push_back(tlsf_memalign(heap.get(), i % 3 == 0 ? 64 : 8, 16 + i * 24));
    for (size_t i = 0; i < all.size(); ++i)
    {
        ASSERT_NE(all[i], nullptr);
        // Frees blocks 1, 5, 9 and so on, which are not next to each other in the order of
        // allocation, so holes remain between used blocks.
        if (i % 4 == 1)
            tlsf_free(heap.get(), all[i]);
        else
            live[all[i]] = tlsf_block_size(all[i]);
    }

    const std::vector<WalkedBlock> walked = Walk(heap.get());
    std::map<void*, size_t> walkedUsed;
    size_t span = 0;
    for (size_t i = 0; i < walked.size(); ++i)
    {
        if (i > 0)
        {
            EXPECT_LT(walked[i - 1].ptr, walked[i].ptr);
            // Physical neighbours: the next payload starts one header after this one ends.
            EXPECT_EQ(static_cast<char*>(walked[i - 1].ptr) + walked[i - 1].size + 8, walked[i].ptr);
            EXPECT_FALSE(!walked[i - 1].used && !walked[i].used) << "free neighbours were not merged";
        }
        if (walked[i].used)
            walkedUsed[walked[i].ptr] = walked[i].size;
        // Adds a header per block. The first one is not part of whole, hence the - 8 in the final
        // comparison.
        span += walked[i].size + 8;
    }
    EXPECT_EQ(walkedUsed, live);
    EXPECT_EQ(span - 8, whole);
}

TEST(Tlsf, ReallocResizesInPlaceWhenAlignedAndRoomFollows)
{
    Heap heap(64 * 1024);
    void* a = tlsf_memalign(heap.get(), 16, 200);
    void* b = tlsf_memalign(heap.get(), 16, 200);
    // Stays allocated and untouched, as a wall that limits how far the first block can grow in
    // place. The three lie back to back, since 200 + 8 = 208 is a multiple of 16.
    void* c = tlsf_memalign(heap.get(), 16, 200);
    ASSERT_TRUE(a && b && c);
    Fill(a, 200, 1);

    // Shrinking keeps the block and gives the tail back.
    EXPECT_EQ(tlsf_realloc_aligned(heap.get(), a, 16, 64), a);
    EXPECT_EQ(tlsf_block_size(a), 64u);
    EXPECT_TRUE(HoldsPattern(a, 64, 1));
    EXPECT_EQ(tlsf_check(heap.get()), 0);

    // Growing into the freed tail plus the freed neighbour keeps the block.
    tlsf_free(heap.get(), b);
    // Room for this is 64 + 8 + 128 from the shrunk block plus 8 + 200 from its freed neighbour,
    // 408 in all, so 400 fits without a move.
    EXPECT_EQ(tlsf_realloc_aligned(heap.get(), a, 16, 400), a);
    EXPECT_GE(tlsf_block_size(a), 400u);
    // Only the first 64 bytes are compared, because the shrink gave up the rest and their contents
    // are no longer promised.
    EXPECT_TRUE(HoldsPattern(a, 64, 1));
    EXPECT_EQ(tlsf_check(heap.get()), 0);

    // No room after it: the block moves and its contents go along.
    Fill(a, 400, 2);
    // The old address belongs to the heap again once the block has moved; below, it is used only
    // for comparison, not read through.
    void* moved = tlsf_realloc_aligned(heap.get(), a, 16, 4000);
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, a);
    EXPECT_TRUE(HoldsPattern(moved, 400, 2));
    EXPECT_EQ(tlsf_check(heap.get()), 0);

    // A block not aligned to the new alignment moves to an aligned one.
    void* d = tlsf_memalign(heap.get(), 8, 100);
    ASSERT_NE(d, nullptr);
    if (IsAligned(d, 256))
        d = tlsf_realloc_aligned(heap.get(), d, 8, 100);
    Fill(d, 100, 3);
    void* aligned = tlsf_realloc_aligned(heap.get(), d, 256, 100);
    ASSERT_NE(aligned, nullptr);
    EXPECT_TRUE(IsAligned(aligned, 256));
    EXPECT_TRUE(HoldsPattern(aligned, 100, 3));

    // A null block is an allocation.
    void* fresh = tlsf_realloc_aligned(heap.get(), nullptr, 32, 50);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(IsAligned(fresh, 32));
    EXPECT_EQ(tlsf_check(heap.get()), 0);
}

// A caller may keep using the old pointer after a null result, so size, contents and heap state
// are checked after each refusal.
TEST(Tlsf, FailedReallocLeavesTheOldBlockValid)
{
    Heap heap(16 * 1024);
    void* a = tlsf_memalign(heap.get(), 16, 1000);
    ASSERT_NE(a, nullptr);
    Fill(a, 1000, 9);
    for (size_t size : {size_t(15000), size_t(1) << 33, SIZE_MAX})
    {
        SCOPED_TRACE(size);
        EXPECT_EQ(tlsf_realloc_aligned(heap.get(), a, 16, size), nullptr);
        EXPECT_EQ(tlsf_block_size(a), 1000u);
        EXPECT_TRUE(HoldsPattern(a, 1000, 9));
        EXPECT_EQ(tlsf_check(heap.get()), 0);
    }
    // 48 is not a power of two, so the call fails although the size already fits. The block is
    // still owned by the test, which is why it is freed next.
    EXPECT_EQ(tlsf_realloc_aligned(heap.get(), a, 48, 1000), nullptr);
    tlsf_free(heap.get(), a);
    EXPECT_EQ(tlsf_check(heap.get()), 0);
}

// Damages one header word in several ways and expects both that the check reports it and that a
// walk over the damaged heap still ends.
TEST(Tlsf, CheckReportsATrampledHeader)
{
    Heap heap(16 * 1024);
    void* a = tlsf_memalign(heap.get(), 8, 64);
    void* b = tlsf_memalign(heap.get(), 8, 64);
    ASSERT_TRUE(a && b);
    // The rest depends on b starting right after a, 64 bytes of payload and 8 of header on, so it
    // is asserted before any word is overwritten.
    ASSERT_EQ(static_cast<char*>(a) + 64 + 8, b);
    ASSERT_EQ(tlsf_check(heap.get()), 0);

    // The size word of `b` sits just before it: an overrun of `a` by eight bytes reaches it.
    uint64_t* sizeWord = static_cast<uint64_t*>(b) - 1;
    const uint64_t saved = *sizeWord;
    // The values are zero, a huge size, a changed low bit and a size 8 too large, which would put
    // the following header in the wrong place.
    for (uint64_t trampled : {uint64_t(0), uint64_t(0xFFFFFFFFFFFFFFF8u), saved | 1u, saved + 8})
    {
        SCOPED_TRACE(trampled);
        *sizeWord = trampled;
        EXPECT_NE(tlsf_check(heap.get()), 0);
        std::vector<WalkedBlock> walked = Walk(heap.get()); // must stay inside the heap
        // The intact heap holds a, b and the free remainder, so more than 3 blocks would mean the
        // walk strayed into payload.
        EXPECT_LE(walked.size(), 3u);
    }
    *sizeWord = saved;
    // Only that one word was changed, so putting it back has to make the heap consistent again.
    EXPECT_EQ(tlsf_check(heap.get()), 0);
}

// The map is the model: it holds each live block with its size and fill seed. About 4 in 10 steps
// allocate, 3 free and 3 resize.
TEST(Tlsf, RandomRunStaysConsistentAndKeepsContents)
{
    Heap heap(512 * 1024);
    std::mt19937 random(20240611);
    struct Live
    {
        size_t size;
        size_t align;
        unsigned char seed;
    };
    std::map<void*, Live> live;
    const size_t aligns[] = {8, 16, 32, 64, 256};
    // One request in 16 goes up to 59999 bytes, three up to 3999 and the rest stay below 300, so
    // small blocks break up the space that large ones need. Plain remainders are used because the
    // engine's output is fixed by the standard, unlike that of the library's distributions.
    auto randomSize = [&random]() -> size_t {
        const unsigned kind = random() % 16;
        if (kind == 0)
            return random() % 60000;
        if (kind < 4)
            return random() % 4000;
        return random() % 300;
    };
    unsigned char nextSeed = 0;
    int failures = 0;
    for (int step = 0; step < 6000; ++step)
    {
        const unsigned op = random() % 10;
        // An empty map forces an allocation, since there is no block to pick and a remainder by
        // zero would be undefined.
        if (op < 4 || live.empty())
        {
            const size_t size = randomSize();
            const size_t align = aligns[random() % 5];
            void* p = tlsf_memalign(heap.get(), align, size);
            if (!p)
            {
                ++failures;
                continue;
            }
            ASSERT_TRUE(IsAligned(p, align));
            ASSERT_GE(tlsf_block_size(p), size);
            // A pointer already in the map would mean the heap handed out a block that is still in
            // use.
            ASSERT_EQ(live.count(p), 0u);
            // The seed changes with each fill and wraps after 255, so a write into another block
            // is very likely to break its pattern.
            Fill(p, size, ++nextSeed);
            live[p] = {size, align, nextSeed};
        }
        else
        {
            auto it = live.begin();
            std::advance(it, random() % live.size());
            void* p = it->first;
            const Live old = it->second;
            // Checked before the free or resize, so damage done by earlier steps to other blocks
            // is found here.
            ASSERT_TRUE(HoldsPattern(p, old.size, old.seed)) << "step " << step;
            if (op < 7)
            {
                tlsf_free(heap.get(), p);
                live.erase(it);
            }
            else
            {
                const size_t size = randomSize();
                const size_t align = aligns[random() % 5];
                void* q = tlsf_realloc_aligned(heap.get(), p, align, size);
                if (!q)
                {
                    ++failures;
                    // After a failed resize the map entry stays as it is, because the old block is
                    // still live with its old size.
                    ASSERT_TRUE(HoldsPattern(p, old.size, old.seed)) << "step " << step;
                }
                else
                {
                    ASSERT_TRUE(IsAligned(q, align));
                    ASSERT_GE(tlsf_block_size(q), size);
                    // Only the smaller of the two sizes is preserved: from 300 to 100 bytes, 100
                    // are compared.
                    ASSERT_TRUE(HoldsPattern(q, std::min(size, old.size), old.seed)) << "step " << step;
                    // Erased before the new entry is stored, because an in-place resize returns
                    // the same address and erasing later would drop the new record.
                    live.erase(it);
                    Fill(q, size, ++nextSeed);
                    live[q] = {size, align, nextSeed};
                }
            }
        }
        ASSERT_EQ(tlsf_check(heap.get()), 0) << "step " << step;
    }
    // Without a refused request the paths for a full heap would have gone untested, so the sizes
    // above have to stay large enough for 512 KiB.
    EXPECT_GT(failures, 0) << "the run never filled the heap";

    for (auto& [p, block] : live)
    {
        ASSERT_TRUE(HoldsPattern(p, block.size, block.seed));
        tlsf_free(heap.get(), p);
    }
    EXPECT_EQ(tlsf_check(heap.get()), 0);
    // With the survivors freed, one block is left, which shows that 6000 mixed steps ended in a
    // complete merge.
    EXPECT_EQ(Walk(heap.get()).size(), 1u);
}
