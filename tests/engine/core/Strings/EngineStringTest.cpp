/*
 * Checks which allocator EngineString and TempString take their character blocks from, and how
 * requests over the size limit fail. The first test compares the label's allocation count before,
 * during and after the strings' scope, so a leaked or misplaced block shows up as a wrong number.
 */
#include "engine/core/Strings/EngineString.h"

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/MemoryManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

TEST(EngineString, BlocksComeFromTheTypesLabelWith16ByteAlignment)
{
    MemoryManager& manager = GetMemoryManager();
    BaseAllocator* stringAllocator = manager.GetAllocator(kMemString);
    // Even 23 characters must need a heap block: the count has to rise by one for each length.
    for (size_t length : {23u, 100u, 1000u, 70000u})
    {
        SCOPED_TRACE(length);
        const int before = stringAllocator->GetNumberOfAllocations();
        {
            const EngineString text(length, 'x');
            EXPECT_EQ(reinterpret_cast<uintptr_t>(text.data()) % 16, 0u);
            EXPECT_EQ(manager.GetAllocatorContainingPtr(text.data()), stringAllocator);
            EXPECT_EQ(stringAllocator->GetNumberOfAllocations(), before + 1);

            const TempString temp(length, 'y');
            EXPECT_EQ(reinterpret_cast<uintptr_t>(temp.data()) % 16, 0u);
            EXPECT_EQ(manager.GetAllocatorContainingPtr(temp.data()), manager.GetThreadTempAllocator());
        }
        EXPECT_EQ(stringAllocator->GetNumberOfAllocations(), before);
    }
}

TEST(EngineString, RequestsAboveTheMaximumAreLengthErrors)
{
    EngineStlAllocator<char, kMemString> allocator;
    EXPECT_EQ(allocator.max_size(), 0x7fffffffu);
    EXPECT_THROW(allocator.allocate(0x80000000u), std::length_error);

    EngineString text("short");
    EXPECT_LE(text.max_size(), 0x7fffffffu);
    EXPECT_THROW(text.reserve(size_t(0x80000000u)), std::length_error);
    // Five characters plus max_size() more exceed the limit by five; the failed append must leave
    // the text intact.
    EXPECT_THROW(text.append(text.max_size(), 'x'), std::length_error);
    EXPECT_EQ(text, "short");
}
