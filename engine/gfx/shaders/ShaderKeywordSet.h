// `ShaderKeywordSet`: a set of shader keyword indices 0 to 127 as two 64-bit words; index k is bit
// (k mod 64) of word (k div 64). A plain 16-byte value: copying, comparing and counting never
// allocate. The text conversions go through the process-wide `ShaderKeywords` registry and so
// belong to the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ShaderKeywordSet
{
    uint64_t words[2] = {0, 0};

    void Enable(int index) { words[(index >> 6) & 1] |= uint64_t(1) << (index & 63); }
    void Disable(int index) { words[(index >> 6) & 1] &= ~(uint64_t(1) << (index & 63)); }
    bool IsEnabled(int index) const { return (words[(index >> 6) & 1] >> (index & 63)) & 1; }
    void Clear() { words[0] = words[1] = 0; }
    bool IsEmpty() const { return (words[0] | words[1]) == 0; }
    bool operator==(const ShaderKeywordSet& other) const
    {
        return words[0] == other.words[0] && words[1] == other.words[1];
    }
    bool operator!=(const ShaderKeywordSet& other) const { return !(*this == other); }

    // The set named by a text of keyword names separated by spaces (byte 0x20 only; empty pieces
    // are skipped). Unknown names are registered; a name beyond the registry's limit gives 127.
    static void Parse(const char* text, ShaderKeywordSet& out);
    // The names of the keywords in the set, sorted byte-wise ascending.
    static void GetNames(const ShaderKeywordSet& set, std::vector<std::string>& out);
    // The sorted names joined by single spaces; "" for the empty set.
    static std::string ToString(const ShaderKeywordSet& set);
    static int Count(const ShaderKeywordSet& set);
};
