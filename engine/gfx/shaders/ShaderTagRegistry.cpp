/*
 * Numbers tag words through one lazily built map whose ordering ignores ASCII case. Every access
 * goes through TagWords, which fills in the built-in words before anything else can take an id, so
 * "Queue" and "QUEUE" both find 7.
 */
#include "engine/gfx/shaders/ShaderTagRegistry.h"

#include <map>
#include <memory>

namespace
{
struct TagWordLess
{
    using is_transparent = void;
    // Folds only A to Z and compares the other bytes as unsigned values, independent of the
    // locale. When one word is a prefix of the other the shorter sorts first, so Vertex and
    // VertexLM stay distinct.
    bool operator()(std::string_view a, std::string_view b) const
    {
        const size_t n = a.size() < b.size() ? a.size() : b.size();
        for (size_t i = 0; i < n; ++i)
        {
            unsigned char ca = static_cast<unsigned char>(a[i]);
            unsigned char cb = static_cast<unsigned char>(b[i]);
            if (ca >= 'A' && ca <= 'Z')
                ca = static_cast<unsigned char>(ca + 32);
            if (cb >= 'A' && cb <= 'Z')
                cb = static_cast<unsigned char>(cb + 32);
            if (ca != cb)
                return ca < cb;
        }
        return a.size() < b.size();
    }
};

using TagMap = std::map<std::string, int32_t, TagWordLess>;
std::unique_ptr<TagMap> g_TagWords;

const char* const kBuiltinTagWords[] = {
    "LIGHTMODE", "SHADOWCASTER", "SHADOWCOLLECTOR", "Vertex", "VertexLM", "VertexLMRGBM",
    "true", "QUEUE", "REQUIREOPTIONS", "FORCENOSHADOWCASTING", "IGNOREPROJECTOR", "SHADOWSUPPORT",
};

TagMap& TagWords()
{
    if (g_TagWords == nullptr)
    {
        g_TagWords = std::make_unique<TagMap>();
        // The size is read before the insertion, so the array position becomes the id and must
        // match the BuiltinTag enum.
        for (const char* word : kBuiltinTagWords)
            g_TagWords->emplace(word, static_cast<int32_t>(g_TagWords->size()));
    }
    return *g_TagWords;
}
} // namespace

namespace ShaderTagRegistry
{
void Init()
{
    // Drops words registered earlier, so ids handed out before this call lose their meaning,
    // except those of the built-in words.
    g_TagWords.reset();
    TagWords();
}

void Cleanup()
{
    g_TagWords.reset();
}

int32_t NameToID(std::string_view word)
{
    TagMap& words = TagWords();
    // The transparent comparison lets the view be looked up without building a string; one is made
    // only for a new word.
    const auto found = words.find(word);
    if (found != words.end())
        return found->second;
    const int32_t id = static_cast<int32_t>(words.size());
    words.emplace(std::string(word), id);
    return id;
}

std::string IDToName(int32_t id)
{
    for (const auto& [word, wordID] : TagWords())
    {
        if (wordID == id)
            return word;
    }
    return "<unknown tag>";
}

int32_t Count()
{
    return static_cast<int32_t>(TagWords().size());
}
} // namespace ShaderTagRegistry
