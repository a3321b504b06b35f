// KeywordSwitcher: the material keyword switcher's keyword group table (the shader keyword
// groups): seven groups, each a shader name part followed by the keywords that select it. The
// viewer panel builds variant shader names from it. Static, read-only; any thread.
#pragma once

#include <cstdint>

class KeywordSwitcher
{
public:
    static constexpr int32_t kGroupCount = 7;
    struct Group
    {
        const char* namePart;
        const char* keywords[2];
        int32_t keywordCount;
    };
    // Rim, normal map (also the hair variant), specular, tint, darken, outline, detail texture.
    static const Group& GetGroup(int32_t index) { return kGroups[index]; }
    // The two keywords of the first group's kind that the switcher reads directly.
    static constexpr const char* kRimKeyword = "_RIM_ON";
    static constexpr const char* kVariantKeyword = "_HAIRVARIANT_ON";

private:
    static constexpr Group kGroups[kGroupCount] = {
        {"Rim", {"_RIM_ON", nullptr}, 1},         {"Bump", {"_NORMALMAP_ON", "_HAIRVARIANT_ON"}, 2},
        {"Spec", {"_SPECULAR_ON", nullptr}, 1},   {"Tint", {"_TINT_ON", nullptr}, 1},
        {"Dark", {"_DARKEN_ON", nullptr}, 1},     {"Line", {"_OUTLINE_ON", nullptr}, 1},
        {"Detail", {"_DETAIL_ON", nullptr}, 1},
    };
};
