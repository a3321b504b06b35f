/*
 * Scores a list of candidate transforms against an avatar by hashing their names and picks the
 * best one. The list is built parent first, and both the tie rule and the early stop of the search
 * lean on that order. Structural scoring walks skeleton and hierarchy together with a running path
 * hash, while name scoring looks just one level down.
 */
#include "engine/modules/animation/avatar/AvatarRootSearch.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/modules/animation/runtime/Skeleton.h"

#include <cstring>
#include <vector>

namespace
{
const char* NameOf(const Nuvra::Transform& transform)
{
    const char* name = transform.GetGameObject().GetName();
    return name != nullptr ? name : "";
}

void CollectCandidates(Nuvra::Transform& transform, std::vector<Nuvra::Transform*>& out)
{
    out.push_back(&transform);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        CollectCandidates(transform.GetChild(i), out);
}

uint32_t MatchSubtree(const quorvin::Skeleton& skeleton, const Nuvra::Transform& transform, uint32_t node,
                      uint32_t state, int depth)
{
    // The skeleton's parents lie before their nodes, so the recursion is bounded by the node
    // count; the depth guard only protects against damaged data.
    if (depth > int(skeleton.m_NodeCount))
        return 0;
    const int childCount = transform.GetChildrenCount();
    uint32_t sum = 0;
    int matched = 0;
    // Children have higher indices than their parent, so the scan can start at node; the j == node
    // test skips a node that names itself as parent.
    for (uint32_t j = node; j < skeleton.m_NodeCount; ++j)
    {
        if (skeleton.m_Node[j].m_ParentId != int32_t(node) || j == node)
            continue;
        // The search starts after the children already matched and wraps round, so a hierarchy in
        // skeleton order hits at once: with 4 children and 2 matched it tries 2, 3, 0, 1.
        for (int tried = 0; tried < childCount; ++tried)
        {
            const Nuvra::Transform& child = transform.GetChild((matched + tried) % childCount);
            // childState stays unfinished so that deeper names can extend it; a finished copy is
            // what compares with the stored IDs.
            const uint32_t childState = AppendPathHash(state, NameOf(child));
            if (CRC32Finish(childState) != skeleton.m_ID[j])
                continue;
            sum += MatchSubtree(skeleton, child, j, childState, depth + 1) + 1;
            ++matched;
            break;
        }
    }
    return sum;
}

uint32_t CountNamedChildren(const Nuvra::Transform& transform, const uint32_t* ids, uint32_t count)
{
    uint32_t total = 0;
    for (int c = 0; c < transform.GetChildrenCount(); ++c)
    {
        // Hashes the bare name, not the path; an ID listed twice counts twice.
        const uint32_t hash = ComputeCRC32(NameOf(transform.GetChild(c)), std::strlen(NameOf(transform.GetChild(c))));
        for (uint32_t i = 0; i < count; ++i)
            total += ids[i] == hash;
    }
    return total;
}
} // namespace

uint32_t AppendPathHash(uint32_t state, const char* name)
{
    if (state != kEmptyPathHashState)
        state = CRC32Update(state, "/", 1);
    return CRC32Update(state, name, std::strlen(name));
}

Nuvra::Transform* FindAvatarRoot(const quorvin::Skeleton& skeleton, const uint32_t* skeletonNameIDs,
                                 uint32_t skeletonNameIDCount, Nuvra::Transform& animatorTransform, bool structural)
{
    std::vector<Nuvra::Transform*> candidates;
    candidates.reserve(size_t(skeleton.m_NodeCount) * 2);
    CollectCandidates(animatorTransform, candidates);
    const bool hasNodes = skeleton.m_NodeCount > 0 && !skeleton.m_Node.IsNull() && !skeleton.m_ID.IsNull();
    Nuvra::Transform* best = nullptr;
    uint32_t bestScore = 0;
    const size_t n = candidates.size();
    for (size_t i = 0; i < n; ++i)
    {
        uint32_t score = 0;
        if (structural)
            score = hasNodes ? MatchSubtree(skeleton, *candidates[i], 0, kEmptyPathHashState, 0) : 0;
        else if (skeletonNameIDs != nullptr)
            score = CountNamedChildren(*candidates[i], skeletonNameIDs, skeletonNameIDCount);
        if (score > bestScore)
        {
            best = candidates[i];
            bestScore = score;
        }
        // In parent-first order a later candidate has fewer than n - 1 - i transforms below it.
        // With n = 10 and i = 3, a score of 6 ends the search, as at most 5 lie below any later
        // one.
        if (bestScore >= n - 1 - i)
            break;
    }
    return best;
}
