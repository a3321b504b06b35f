/*
 * Drives Utf16String through conversion from UTF-8, copying, assignment and borrowing, and checks
 * who owns the resulting units. The tests separate three states: an owned block, which may have
 * length 0 after malformed input; borrowed characters; and the empty value, with null data and no
 * ownership. Most of them compare the live allocation count of kMemUTF16String before, inside and
 * after a scope, so the strings under test must be destroyed before the last comparison.
 */
#include "engine/core/Strings/Utf16String.h"

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Strings/UnicodeConversion.h"
#include "tests/engine/core/Allocator/AllocatorTestUtilities.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
std::vector<uint16_t> UnitsOf(const Utf16String& s)
{
    return std::vector<uint16_t>(s.GetData(), s.GetData() + s.GetLength());
}
} // namespace

TEST(Utf16String, ConvertsUtf8IncludingSurrogatePairs)
{
    // Code points above 0xFFFF become two units. For F0 9F 98 80 the code point is 0x1F600; less
    // 0x10000 that leaves 0xF600, whose upper ten bits 0x3D give 0xD83D and whose lower ten bits
    // 0x200 give 0xDE00. The rows after it hold the lowest and highest code points that need a
    // pair.
    const struct
    {
        const char* utf8;
        std::vector<uint16_t> units;
    } cases[] = {
        {"A", {0x41}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xEF\xBF\xBD", {0xFFFD}},
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
        {"\xF0\x90\x80\x80", {0xD800, 0xDC00}},
        {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
        {"a\xF0\x9F\x98\x80z", {0x61, 0xD83D, 0xDE00, 0x7A}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.utf8);
        const Utf16String s(c.utf8);
        EXPECT_TRUE(s.IsOwned());
        EXPECT_EQ(reinterpret_cast<uintptr_t>(s.GetData()) % 16, 0u);
        EXPECT_EQ(UnitsOf(s), c.units);
    }
}

TEST(Utf16String, MalformedInputGivesLengthZeroAndAnOwnedBlock)
{
    // The inputs cover stray continuation bytes, sequences cut short, a wrong second byte,
    // overlong forms, encoded surrogates, values above 0x10FFFF and bytes that cannot start a
    // sequence. C0 AF, for example, would decode to 0x2F, which fits in one byte, so the two-byte
    // form is rejected.
    for (const char* utf8 : {"\x80", "ab\xBF", "\xC3", "ab\xE2\x82", "\xC3\x28", "\xC0\xAF", "\xC1\xBF",
                             "\xE0\x80\xAF", "\xF0\x80\x80\xAF", "\xED\xA0\x80", "\xED\xBF\xBF",
                             "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xF8\x88\x80\x80\x80", "\xFF"})
    {
        SCOPED_TRACE(testing::PrintToString(utf8));
        const int length = static_cast<int>(strlen(utf8));
        // One unit per input byte is enough room: one to three bytes give one unit and four bytes
        // give two.
        std::vector<uint16_t> out(length);
        // Starts at -1 so that the 0 expected below proves the failing call wrote the count.
        int count = -1;
        EXPECT_FALSE(ConvertUTF8toUTF16(utf8, length, out.data(), &count));
        EXPECT_EQ(count, 0);

        const int before = LiveAllocations(kMemUTF16String);
        {
            const Utf16String s(utf8);
            EXPECT_EQ(s.GetLength(), 0);
            EXPECT_TRUE(s.IsOwned());
            EXPECT_NE(s.GetData(), nullptr);
        }
        EXPECT_EQ(LiveAllocations(kMemUTF16String), before);
    }
}

TEST(Utf16String, EmptyTextIsTheEmptyValue)
{
    const int before = LiveAllocations(kMemUTF16String);
    {
        const Utf16String fromEmpty("");
        const Utf16String fromNull(nullptr);
        const Utf16String fromZeroLength("abc", 0);
        for (const Utf16String* s : {&fromEmpty, &fromNull, &fromZeroLength})
        {
            EXPECT_EQ(s->GetData(), nullptr);
            EXPECT_EQ(s->GetLength(), 0);
            EXPECT_FALSE(s->IsOwned());
        }
        // Counted while all three strings are alive, so the empty value must not hold even a small
        // block.
        EXPECT_EQ(LiveAllocations(kMemUTF16String), before);
    }
    EXPECT_EQ(LiveAllocations(kMemUTF16String), before);
}

TEST(Utf16String, ByteLengthBoundsTheConversion)
{
    // The three letters take bytes 0 to 2 and the last character bytes 3 to 5, so length 3 stops
    // before it and length 6 takes it in whole.
    EXPECT_EQ(UnitsOf(Utf16String("abc\xE2\x82\xAC", 3)), (std::vector<uint16_t>{0x61, 0x62, 0x63}));
    EXPECT_EQ(UnitsOf(Utf16String("abc\xE2\x82\xAC", 6)), (std::vector<uint16_t>{0x61, 0x62, 0x63, 0x20AC}));
    // Embedded zero bytes are text like any other.
    EXPECT_EQ(UnitsOf(Utf16String("a\0b", 3)), (std::vector<uint16_t>{0x61, 0, 0x62}));
    // Cutting a sequence short is malformed.
    EXPECT_EQ(Utf16String("abc\xE2\x82\xAC", 5).GetLength(), 0);
}

TEST(Utf16String, CopiesAreOwnedAndEmptySourcesStayEmpty)
{
    const int before = LiveAllocations(kMemUTF16String);
    {
        const Utf16String source("name\xC3\xA9");
        Utf16String copy(source);
        EXPECT_TRUE(copy.IsOwned());
        EXPECT_NE(copy.GetData(), source.GetData());
        EXPECT_EQ(UnitsOf(copy), UnitsOf(source));

        // Self-assignment must not free the block before reading from it.
        copy = copy;
        EXPECT_EQ(UnitsOf(copy), UnitsOf(source));

        Utf16String target("something longer than the source");
        target = source;
        EXPECT_EQ(UnitsOf(target), UnitsOf(source));
        // One block each for source, copy and target; the longer text target held before must be
        // gone.
        EXPECT_EQ(LiveAllocations(kMemUTF16String), before + 3);

        // A malformed text owns a block of length 0; its copies are empty values.
        const Utf16String malformed("\xFF");
        target = malformed;
        EXPECT_EQ(target.GetData(), nullptr);
        EXPECT_FALSE(target.IsOwned());
        const Utf16String empty;
        copy = empty;
        EXPECT_FALSE(copy.IsOwned());
        // Only source and malformed still own blocks, as both assignments released what target and
        // copy held.
        EXPECT_EQ(LiveAllocations(kMemUTF16String), before + 2);
    }
    EXPECT_EQ(LiveAllocations(kMemUTF16String), before);
}

TEST(Utf16String, BorrowedCharactersAreNeverFreed)
{
    static const uint16_t chars[] = {0x48, 0x69};
    const int before = LiveAllocations(kMemUTF16String);
    {
        Utf16String s("owned first");
        // Starts with an owned block, so borrowing has to free it before taking the outside
        // pointer.
        s.AssignBorrowed(chars, 2);
        EXPECT_EQ(LiveAllocations(kMemUTF16String), before);
        EXPECT_EQ(s.GetData(), chars);
        EXPECT_EQ(s.GetLength(), 2);
        EXPECT_FALSE(s.IsOwned());

        // Copying a borrowed string makes a block of its own, so the copy does not depend on how
        // long the borrowed array lives.
        const Utf16String copy(s);
        EXPECT_TRUE(copy.IsOwned());
        EXPECT_EQ(UnitsOf(copy), (std::vector<uint16_t>{0x48, 0x69}));

        // A null pointer wins over the length of 5, and below a length of 0 wins over a valid
        // pointer: both give the empty value.
        s.AssignBorrowed(nullptr, 5);
        EXPECT_EQ(s.GetData(), nullptr);
        s.AssignBorrowed(chars, 0);
        EXPECT_EQ(s.GetData(), nullptr);
        EXPECT_EQ(s.GetLength(), 0);
    }
    EXPECT_EQ(LiveAllocations(kMemUTF16String), before);
}
