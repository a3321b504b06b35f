// `Marliq::Program`: the variants of one program kind of one pass, each a `Marliq::SubProgram`
// tagged with the keyword set it was compiled for, and the choice of the variant that best fits
// the keywords of a draw. A variant scores +1 for each requested keyword it has and -16 for each
// keyword it has that was not requested; the highest score wins and a tie keeps the earlier
// variant. Answers are cached per requested set until `RemoveVariants`. A variant whose GPU
// program cannot be made is excluded (by the requested and by its own set) and the caller is told
// to ask again.
//
// Ownership: reference counted (`ThreadSharedObject`, 1 at construction; created with `new` and
// released with `ReleaseDeleting`); owns its sub-programs and destroys them through
// `GfxDevice::DestroySubProgram`. Main thread only; only the count is shared.
#pragma once

#include "engine/core/Utilities/ThreadSharedObject.h"
#include "engine/gfx/shaders/ShaderKeywordSet.h"

#include <cstdint>
#include <vector>

namespace Marliq
{
class SubProgram;

struct ShaderKeywordSetHash
{
    // Every bit of both words reaches every bit of the result (the 64-bit finaliser of
    // MurmurHash3 over a mix of the words), so the low bits index a table well.
    size_t operator()(const ShaderKeywordSet& set) const
    {
        uint64_t h = set.words[0] ^ (set.words[1] * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull);
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 33;
        return static_cast<size_t>(h);
    }
};

class Program : public ThreadSharedObject
{
public:
    enum FindStatus : int
    {
        kFound = 0,
        // The chosen variant cannot be used and was excluded: ask again.
        kFailed = 2,
    };

    Program(int reserve, int kind);
    ~Program() override;

    // Offers a variant (taking ownership); one already known unusable is excluded and destroyed.
    void AddSubProgram(SubProgram* subProgram);
    // The best variant for the requested set (none when there is none); `used` receives the
    // variant's own set (the request when none), `status` kFound or kFailed.
    SubProgram* FindSubProgram(const ShaderKeywordSet& requested, ShaderKeywordSet& used, int& status);
    // The index of the best candidate not excluded, or -1.
    static int FindBestMatchingVariant(const ShaderKeywordSet& requested, const std::vector<ShaderKeywordSet>& candidates,
                                       const std::vector<ShaderKeywordSet>& excluded);
    void AddExcludedSet(const ShaderKeywordSet& set);
    // Destroys the variants of the listed sets and forgets every cached answer.
    void RemoveVariants(const std::vector<ShaderKeywordSet>& sets);
    bool IsUsable() const { return m_Offered && !m_SubPrograms.empty(); }
    void UpdateShadowKeywordUse();

    int GetSubProgramCount() const { return static_cast<int>(m_SubPrograms.size()); }
    SubProgram* GetSubProgram(int index) const { return m_SubPrograms[static_cast<size_t>(index)]; }
    const std::vector<ShaderKeywordSet>& GetKeywordSets() const { return m_KeywordSets; }
    const std::vector<ShaderKeywordSet>& GetExcludedSets() const { return m_ExcludedSets; }
    int32_t GetGpuProgramID() const { return m_GpuProgramID; }
    void SetGpuProgramID(int32_t id) { m_GpuProgramID = id; }
    int GetKind() const { return m_Kind; }
    bool UsesShadowKeywords() const { return m_UsesShadowKeywords; }
    size_t GetCachedAnswerCount() const { return m_CacheCount; }
    // Changes whenever any program forgets its cached answers (starts at 1), so that a caller
    // holding answers knows when to ask again.
    static uint32_t GetCacheGeneration();

private:
    void DestroySubProgram(SubProgram* subProgram);

    std::vector<SubProgram*> m_SubPrograms;
    std::vector<ShaderKeywordSet> m_KeywordSets;
    // The selection cache: an open-addressed table (a power of two of slots, at most half full,
    // linear probing) of requested sets with the answer and the answer's own set, so that a hit
    // reads one slot and never the sub-program.
    struct CachedAnswer
    {
        ShaderKeywordSet requested;
        ShaderKeywordSet keywords;
        SubProgram* subProgram;
        bool occupied;
    };
    const CachedAnswer* FindCached(const ShaderKeywordSet& requested) const;
    void InsertCached(const ShaderKeywordSet& requested, SubProgram* answer);

    std::vector<CachedAnswer> m_Cache;
    size_t m_CacheCount = 0;
    int32_t m_GpuProgramID = -1;
    int m_Kind;
    std::vector<ShaderKeywordSet> m_ExcludedSets;
    bool m_Offered = false;
    bool m_UsesShadowKeywords = false;
};
} // namespace Marliq
