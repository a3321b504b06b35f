// Shared pieces of the tests that compare captured console text.
#pragma once

#include <cstddef>
#include <string>

// Console text without the allocator's one-time notice about high addresses (sanitizer heaps
// live there), which may appear on whichever allocation first lands in such a range.
inline std::string WithoutAllocatorNotice(std::string text)
{
    const std::string notice = "Using memoryadresses from more that 16GB of memory";
    for (size_t at = text.find(notice); at != std::string::npos; at = text.find(notice))
    {
        const size_t end = text.find("\n\n", at);
        text.erase(at, end == std::string::npos ? std::string::npos : end + 2 - at);
    }
    return text;
}
