/*
 * Keeps the variants of one program and answers which of them a draw should use. Variants and
 * their keyword sets sit in two parallel vectors that must stay in step. A lookup tries the cache,
 * then the scoring search, then makes the chosen variant's GPU program; a variant that fails goes
 * on the excluded list and the caller asks again, so each retry has fewer candidates. Removing
 * variants also drops the cached answers, and a generation number shared by all programs tells
 * outside holders of answers to ask again.
 */
#include "engine/gfx/shaders/Program.h"

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/shaders/SubProgram.h"

#include <bit>
#include <limits>

namespace Marliq
{
namespace
{
// Keyword indices of "SHADOWS_DEPTH", "SHADOWS_SCREEN" and "SHADOWS_CUBE".
constexpr int kShadowKeywordIndices[] = {6, 7, 8};

// False with no device or with the null renderer; variants without a working GPU program are then
// kept and chosen like any other.
bool ExcludesVariants()
{
    return IsGfxDeviceCreated() && GetGfxDevice().GetRenderer() != kGfxRendererNull;
}

bool IsUnusable(const SubProgram& subProgram)
{
    const GpuProgram* program = subProgram.GetGpuProgram();
    return program == nullptr || !program->IsSupported();
}
} // namespace

Program::Program(int reserve, int kind) : m_Kind(kind)
{
    if (reserve > 0)
    {
        m_SubPrograms.reserve(static_cast<size_t>(reserve));
        m_KeywordSets.reserve(static_cast<size_t>(reserve));
    }
}

Program::~Program()
{
    for (SubProgram* subProgram : m_SubPrograms)
        DestroySubProgram(subProgram);
}

void Program::DestroySubProgram(SubProgram* subProgram)
{
    if (IsGfxDeviceCreated())
        GetGfxDevice().DestroySubProgram(subProgram);
    else
        delete subProgram;
}

void Program::AddSubProgram(SubProgram* subProgram)
{
    m_Offered = true;
    // A null GPU program does not count against the variant here; FindSubProgram makes it when the
    // variant is first chosen. The set is copied before the variant that holds it is destroyed,
    // and the caller must not use the pointer afterwards.
    if (subProgram->GetGpuProgram() != nullptr && !subProgram->GetGpuProgram()->IsSupported() && ExcludesVariants())
    {
        m_ExcludedSets.push_back(subProgram->GetKeywords());
        DestroySubProgram(subProgram);
        return;
    }
    m_SubPrograms.push_back(subProgram);
    m_KeywordSets.push_back(subProgram->GetKeywords());
}

// For a request of A and B, a variant with only A scores 1, one with no keywords 0, and one with
// A, B and C 2 - 16 = -14. An excluded candidate leaves bestScore untouched, so it cannot hide a
// usable variant with a lower score.
int Program::FindBestMatchingVariant(const ShaderKeywordSet& requested, const std::vector<ShaderKeywordSet>& candidates,
                                     const std::vector<ShaderKeywordSet>& excluded)
{
    int bestScore = std::numeric_limits<int>::min();
    int best = -1;
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        const ShaderKeywordSet& candidate = candidates[i];
        const int matched = std::popcount(candidate.words[0] & requested.words[0]) +
                            std::popcount(candidate.words[1] & requested.words[1]);
        const int extra = std::popcount(candidate.words[0] & ~requested.words[0]) +
                          std::popcount(candidate.words[1] & ~requested.words[1]);
        const int score = matched - 16 * extra;
        if (score <= bestScore)
            continue;
        bool isExcluded = false;
        for (const ShaderKeywordSet& set : excluded)
        {
            if (set == candidate)
            {
                isExcluded = true;
                break;
            }
        }
        if (!isExcluded)
        {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void Program::AddExcludedSet(const ShaderKeywordSet& set)
{
    for (const ShaderKeywordSet& known : m_ExcludedSets)
    {
        if (known == set)
            return;
    }
    m_ExcludedSets.push_back(set);
}

SubProgram* Program::FindSubProgram(const ShaderKeywordSet& requested, ShaderKeywordSet& used, int& status)
{
    status = kFound;
    used = requested;
    if (m_GpuProgramID == -1 && m_SubPrograms.empty())
        return nullptr;

    // A cached null is an answer too: it spares a repeat of a search that found nothing, and the
    // request itself stays in `used`.
    if (const CachedAnswer* cached = FindCached(requested))
    {
        if (cached->subProgram != nullptr)
            used = cached->keywords;
        return cached->subProgram;
    }

    const int index = FindBestMatchingVariant(requested, m_KeywordSets, m_ExcludedSets);
    SubProgram* chosen = index >= 0 ? m_SubPrograms[static_cast<size_t>(index)] : nullptr;
    if (chosen != nullptr)
    {
        used = chosen->GetKeywords();
        chosen->CreateGpuProgram();
        if (IsUnusable(*chosen) && ExcludesVariants())
        {
            // The failed variant is returned non-null, so callers must test the status and not the
            // pointer. Nothing is cached on this path, which lets the next call search again
            // without the excluded sets.
            AddExcludedSet(requested);
            AddExcludedSet(used);
            status = kFailed;
            return chosen;
        }
    }
    InsertCached(requested, chosen);
    return chosen;
}

const Program::CachedAnswer* Program::FindCached(const ShaderKeywordSet& requested) const
{
    if (m_Cache.empty())
        return nullptr;
    const size_t mask = m_Cache.size() - 1;
    // The loop needs a free slot to end on a miss; the half-full limit in InsertCached guarantees
    // one.
    for (size_t i = ShaderKeywordSetHash()(requested) & mask;; i = (i + 1) & mask)
    {
        const CachedAnswer& slot = m_Cache[i];
        if (!slot.occupied)
            return nullptr;
        if (slot.requested == requested)
            return &slot;
    }
}

// Does not look for an existing entry, so call it only after FindCached has missed for the same
// set.
void Program::InsertCached(const ShaderKeywordSet& requested, SubProgram* answer)
{
    // The first insert allocates 16 slots; the ninth, as 9 * 2 exceeds 16, doubles them to 32.
    // Entries are inserted anew because their slot depends on the mask, and the doubled table
    // cannot grow again during that pass.
    if ((m_CacheCount + 1) * 2 > m_Cache.size())
    {
        std::vector<CachedAnswer> old;
        old.swap(m_Cache);
        m_Cache.assign(old.empty() ? 16 : old.size() * 2, CachedAnswer{});
        m_CacheCount = 0;
        for (const CachedAnswer& slot : old)
        {
            if (slot.occupied)
                InsertCached(slot.requested, slot.subProgram);
        }
    }
    const size_t mask = m_Cache.size() - 1;
    size_t i = ShaderKeywordSetHash()(requested) & mask;
    while (m_Cache[i].occupied)
        i = (i + 1) & mask;
    m_Cache[i] = CachedAnswer{requested, answer != nullptr ? answer->GetKeywords() : requested, answer, true};
    ++m_CacheCount;
}

namespace
{
uint32_t g_CacheGeneration = 1;
}

uint32_t Program::GetCacheGeneration()
{
    return g_CacheGeneration;
}

void Program::RemoveVariants(const std::vector<ShaderKeywordSet>& sets)
{
    // Zero is skipped on wrap-around because PassState uses it to mean that no answer is kept.
    if (++g_CacheGeneration == 0)
        g_CacheGeneration = 1;
    m_Cache.clear();
    m_CacheCount = 0;
    for (const ShaderKeywordSet& set : sets)
    {
        size_t i = 0;
        while (i < m_SubPrograms.size())
        {
            if (m_KeywordSets[i] != set)
            {
                ++i;
                continue;
            }
            DestroySubProgram(m_SubPrograms[i]);
            // The last variant fills the gap in both vectors, so i stays put to test the one moved
            // in. This changes the order, and with it which variant wins a tie.
            m_SubPrograms[i] = m_SubPrograms.back();
            m_KeywordSets[i] = m_KeywordSets.back();
            m_SubPrograms.pop_back();
            m_KeywordSets.pop_back();
        }
    }
}

// Works from the current keyword sets; adding or removing variants does not refresh the flag, so
// call this again afterwards.
void Program::UpdateShadowKeywordUse()
{
    m_UsesShadowKeywords = false;
    for (const ShaderKeywordSet& set : m_KeywordSets)
    {
        for (const int index : kShadowKeywordIndices)
        {
            if (set.IsEnabled(index))
                m_UsesShadowKeywords = true;
        }
    }
}
} // namespace Marliq
