/*
 * Holds the keyword registry, a map from name to index built on first use, and the conversions
 * between keyword sets and text that rest on it. Parse turns each word into an index through
 * Create and sets that bit; GetNames goes back from bits to names through GetName, and ToString
 * joins the result. Since a set stores bare indices, it has meaning only as long as the registry
 * that numbered it.
 */
#include "engine/gfx/shaders/ShaderKeywords.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/shaders/ShaderKeywordSet.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>

namespace
{
// Compares the names as C strings, the same order GetNames sorts by.
struct ByteLess
{
    bool operator()(const std::string& a, const std::string& b) const
    {
        return std::strcmp(a.c_str(), b.c_str()) < 0;
    }
};

using KeywordMap = std::map<std::string, int, ByteLess>;

KeywordMap* s_Keywords = nullptr;

// The position in this array is the keyword's index: SPOT is 0, POINT 3 and LOD_FADE_CROSSFADE 30,
// so the first name registered after these gets 31. Inserting or reordering entries renumbers
// those that follow.
const char* const kBuiltinKeywordNames[ShaderKeywords::kBuiltinCount] = {
    "SPOT",
    "DIRECTIONAL",
    "DIRECTIONAL_COOKIE",
    "POINT",
    "POINT_COOKIE",
    "SHADOWS_OFF",
    "SHADOWS_DEPTH",
    "SHADOWS_SCREEN",
    "SHADOWS_CUBE",
    "SHADOWS_SOFT",
    "SHADOWS_SPLIT_SPHERES",
    "SHADOWS_NATIVE",
    "SHADOWS_SINGLE_CASCADE",
    "LIGHTMAP_OFF",
    "LIGHTMAP_ON",
    "DIRLIGHTMAP_OFF",
    "DIRLIGHTMAP_COMBINED",
    "DIRLIGHTMAP_SEPARATE",
    "DYNAMICLIGHTMAP_OFF",
    "DYNAMICLIGHTMAP_ON",
    "FOG_LINEAR",
    "FOG_EXP",
    "FOG_EXP2",
    "_EMISSION",
    "VERTEXLIGHT_ON",
    "SOFTPARTICLES_ON",
    "HDR_LIGHT_PREPASS_ON",
    "ENABLE_LOD_FADE",
    "NUVRA_HDR_ON",
    "LOD_FADE_PERCENTAGE",
    "LOD_FADE_CROSSFADE",
};

KeywordMap& Registry()
{
    if (s_Keywords == nullptr)
    {
        s_Keywords = new KeywordMap();
        for (int i = 0; i < ShaderKeywords::kBuiltinCount; ++i)
            s_Keywords->emplace(kBuiltinKeywordNames[i], i);
    }
    return *s_Keywords;
}
} // namespace

void ShaderKeywords::InitBuiltins()
{
    Registry();
}

// The next use builds a new registry with the built-in names alone. Other names may then get
// different indices, so sets made before this call must not be used with the new registry.
void ShaderKeywords::Cleanup()
{
    delete s_Keywords;
    s_Keywords = nullptr;
}

int ShaderKeywords::Create(const char* name)
{
    KeywordMap& keywords = Registry();
    // A null name is treated as the empty name.
    const std::string key(name != nullptr ? name : "");
    const auto found = keywords.find(key);
    if (found != keywords.end())
        return found->second;
    if (keywords.size() < size_t(kMaxKeywords))
    {
        // Names are never removed singly, so the size before the insertion is the next free index
        // and the indices stay dense.
        const int index = int(keywords.size());
        keywords.emplace(key, index);
        return index;
    }
    std::string message = Format("Maximum number (%i) of shader keywords exceeded, keyword %s will be ignored.\n"
                                 "You will have to delete some shaders or make them use less keywords.\n"
                                 "Keywords used in project now:",
                                 kMaxKeywords, key.c_str());
    // The map order makes this list sorted by name, not by index.
    for (const auto& entry : keywords)
    {
        message += ' ';
        message += entry.first;
    }
    ReportMessageOnce(message.c_str(), 256, 0);
    return kMaxKeywords - 1;
}

std::string ShaderKeywords::GetName(int index)
{
    // The map is keyed by name, so finding an index takes a scan, over at most 128 entries.
    for (const auto& entry : Registry())
    {
        if (entry.second == index)
            return entry.first;
    }
    return std::string();
}

int ShaderKeywords::GetCount()
{
    return int(Registry().size());
}

void ShaderKeywordSet::Parse(const char* text, ShaderKeywordSet& out)
{
    // Clearing first means that null or blank text yields the empty set instead of leaving the old
    // bits.
    out.Clear();
    if (text == nullptr)
        return;
    const char* p = text;
    while (*p != '\0')
    {
        if (*p == ' ')
        {
            ++p;
            continue;
        }
        const char* start = p;
        while (*p != '\0' && *p != ' ')
            ++p;
        const std::string piece(start, size_t(p - start));
        // For "SPOT  POINT" the two pieces give indices 0 and 3, so the first word becomes 1 + 8 =
        // 9. A repeated name sets the same bit again.
        out.Enable(ShaderKeywords::Create(piece.c_str()));
    }
}

void ShaderKeywordSet::GetNames(const ShaderKeywordSet& set, std::vector<std::string>& out)
{
    out.clear();
    out.reserve(size_t(Count(set)));
    for (int i = 0; i < ShaderKeywords::kMaxKeywords; ++i)
    {
        if (set.IsEnabled(i))
            out.push_back(ShaderKeywords::GetName(i));
    }
    // The loop collects names in index order, which depends on registration; sorting makes the
    // text independent of it. Indices 0 and 3 come out as POINT, SPOT.
    std::sort(out.begin(), out.end(),
              [](const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; });
}

std::string ShaderKeywordSet::ToString(const ShaderKeywordSet& set)
{
    std::vector<std::string> names;
    GetNames(set, names);
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (i != 0)
            text += ' ';
        text += names[i];
    }
    return text;
}

int ShaderKeywordSet::Count(const ShaderKeywordSet& set)
{
    return std::popcount(set.words[0]) + std::popcount(set.words[1]);
}
