/*
 * Evaluation is one forward pass over the node array: the root starts with weight 1, and each
 * inner node hands its own weight, times a per-child share, to nodes further on. The shares come
 * from the helper for the node's blend kind, which writes them to workspace scratch that the next
 * inner node overwrites. Clip nodes with weight become leaves and add to a weighted duration. The
 * pass relies on children lying after their parents, and on an output and workspace created with
 * capacity for the tree's node count.
 */
#include "engine/modules/animation/runtime/BlendTreeEvaluation.h"

#include "engine/modules/animation/runtime/ValueArrayOperations.h"

#include <algorithm>
#include <cmath>

namespace quorvin
{
namespace
{
constexpr float kPi = 3.14159265f;

// The float value of parameter `id`; false when absent or not a float.
bool FindFloat(const BlendTreeInput& input, uint32_t id, float& value)
{
    // Without both the description and the values no parameter can be found, so 1D and 2D nodes
    // then give their children no weight.
    if (input.m_Values == nullptr || input.m_ValueArray == nullptr)
        return false;
    const int32_t at = FindValueIndex(input.m_Values, id);
    if (at < 0)
        return false;
    const ValueConstant& entry = input.m_Values->m_ValueArray[uint32_t(at)];
    // The entry's index counts within the float values only, so the type has to be checked before
    // it is used there.
    if (entry.m_Type != kFloatType || entry.m_Index >= input.m_ValueArray->m_FloatValues.size())
        return false;
    value = input.m_ValueArray->m_FloatValues[entry.m_Index];
    return true;
}

// Each child gets its weight on its own, from the one neighbour on x's side of its threshold,
// which needs ascending thresholds. With thresholds 0, 1, 3 and x = 1.5, child 0 gets 0 because x
// is past 1, child 1 gets (1.5 - 3) / (1 - 3) = 0.75 and child 2 gets (1.5 - 1) / (3 - 1) = 0.25.
void Weights1D(const Blend1dDataConstant& data, uint32_t n, float* w, float x)
{
    const float* t = data.m_ChildThresholdArray.data();
    // Beyond either end the outermost child takes the full weight. The read of t[n - 1] needs n to
    // be at least 1, which GetBlendWeights ensures.
    x = std::clamp(x, t[0], t[n - 1]);
    for (uint32_t i = 0; i < n; ++i)
    {
        float b;
        if (x >= t[i])
        {
            if (i == n - 1)
            {
                w[i] = 1.0f;
                continue;
            }
            b = t[i + 1];
            if (x > b)
            {
                w[i] = 0.0f;
                continue;
            }
        }
        else
        {
            if (i == 0)
            {
                w[i] = 1.0f;
                continue;
            }
            b = t[i - 1];
            if (x < b)
            {
                w[i] = 0.0f;
                continue;
            }
        }
        // Equal neighbouring thresholds would make this 0 / 0, so the child takes full weight
        // instead.
        w[i] = t[i] == b ? 1.0f : (x - b) / (t[i] - b);
    }
}

bool AtOrigin(const Vector2fElement& p)
{
    return p.x == 0.0f && p.y == 0.0f;
}

// Picks the child closest in direction on each side of the input and solves for the shares of the
// triangle they form with the origin. With children a (1, 0) and b (0, 1) and input (0.25, 0.5),
// the shares are wa = 0.25 and wb = 0.5, leaving wc = 0.25 for the centre.
void WeightsSimpleDirectional(const Blend2dDataConstant& data, uint32_t n, float* w, float x, float y)
{
    std::fill(w, w + n, 0.0f);
    const Vector2fElement* p = data.m_ChildPositionArray.data();
    if (n < 2)
    {
        if (n == 1)
            w[0] = 1.0f;
        return;
    }
    // The input has no direction here, so the first child at the origin takes everything, and
    // without one all children share evenly.
    if (x == 0.0f && y == 0.0f)
    {
        for (uint32_t i = 0; i < n; ++i)
        {
            if (AtOrigin(p[i]))
            {
                w[i] = 1.0f;
                return;
            }
        }
        std::fill(w, w + n, 1.0f / float(n));
        return;
    }
    int32_t center = -1, a = -1, b = -1;
    float bestA = -100000.0f, bestB = -100000.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        if (AtOrigin(p[i]))
        {
            // A second child at the origin makes the centre ambiguous, and all weights stay 0.
            if (center >= 0)
            {
                std::fill(w, w + n, 0.0f);
                return;
            }
            center = int32_t(i);
            continue;
        }
        // Children at the origin were skipped above, so the length is not zero.
        const float length = std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y);
        const float dx = p[i].x / length, dy = p[i].y / length;
        const float dot = dx * x + dy * y;
        // The cross product is positive when the input lies counter-clockwise from the child. A
        // child exactly in line with the input gives 0 and competes for b.
        const float side = dx * y - dy * x;
        if (side > 0.0f)
        {
            if (dot > bestA)
            {
                bestA = dot;
                a = int32_t(i);
            }
        }
        else if (dot > bestB)
        {
            bestB = dot;
            b = int32_t(i);
        }
    }
    // Stays 1 when children were found on one side only, so the whole weight then goes to the
    // centre or the even spread below.
    float wc = 1.0f;
    if (a >= 0 && b >= 0)
    {
        const Vector2fElement pa = p[a], pb = p[b];
        const float det = pa.x * pb.y - pa.y * pb.x;
        float wa = (pb.y * x - pb.x * y) / det;
        float wb = (pa.x * y - pa.y * x) / det;
        wc = 1.0f - wa - wb;
        // The input lies beyond the line from a to b, so their shares are scaled back to a sum of
        // 1. Input (1, 1) with children (1, 0) and (0, 1) gives 1 and 1, which become 0.5 each.
        if (wc < 0.0f)
        {
            const float sum = wa + wb;
            wa /= sum;
            wb /= sum;
            wc = 0.0f;
        }
        else if (wc > 1.0f)
        {
            wc = 1.0f;
            wa = wb = 0.0f;
        }
        w[a] = wa;
        w[b] = wb;
    }
    // Without a centre child the remainder is added on top of the shares already stored. In the
    // example above with just those two children, each gains 0.125, giving 0.375 and 0.625.
    if (center >= 0)
        w[center] = wc;
    else
        for (uint32_t i = 0; i < n; ++i)
            w[i] += wc / float(n);
}

// Scales the weights to a sum of 1. When no child has any weight they share evenly, which avoids a
// division by zero; n must not be 0.
void NormalizeOrEven(float* w, uint32_t n)
{
    float sum = 0.0f;
    for (uint32_t i = 0; i < n; ++i)
        sum += w[i];
    if (sum <= 0.0f)
        std::fill(w, w + n, 1.0f / float(n));
    else
        for (uint32_t i = 0; i < n; ++i)
            w[i] /= sum;
}

// Works in angle and distance from the origin: a child's weight is cut to the smallest falloff
// found towards its listed neighbours, and the results are then normalized. The first lane of
// `pairs` holds the signed angle from each child to the input, and stays 0 where either has no
// direction.
void WeightsFreeformDirectional(const Blend2dDataConstant& data, uint32_t n, float* w, float* pairs, float x, float y)
{
    const Vector2fElement* p = data.m_ChildPositionArray.data();
    const float* m = data.m_ChildMagnitudeArray.data();
    const Vector2fElement* v = data.m_ChildPairVectorArray.data();
    const float* avg = data.m_ChildPairAvgMagInvArray.data();
    const float length = std::sqrt(x * x + y * y);
    const bool inputAtOrigin = x == 0.0f && y == 0.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        float angle = 0.0f;
        if (!inputAtOrigin && !AtOrigin(p[i]))
        {
            const float pl = std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y);
            // Rounding can push the cosine slightly past 1, where acos would return NaN.
            const float c = std::clamp((p[i].x * x + p[i].y * y) / (pl * length), -1.0f, 1.0f);
            angle = std::acos(c);
            if (p[i].x * y - p[i].y * x < 0.0f)
                angle = -angle;
        }
        pairs[2 * i] = angle;
        pairs[2 * i + 1] = length - m[i];
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        float weight = 1.0f - std::trunc(std::fabs(pairs[2 * i])) / kPi;
        const MotionNeighborList& list = data.m_ChildNeighborListArray[i];
        for (uint32_t k = 0; k < list.m_NeighborArray.size(); ++k)
        {
            const uint32_t j = list.m_NeighborArray[k];
            const uint32_t at = i + n * j;
            const float vx = v[at].x, vy = v[at].y;
            const float r = length - m[i];
            float e, f;
            // The stored pair angle is used only if both children have a direction. For a child at
            // the origin f is 0, so the angle merely widens the divisor.
            if (AtOrigin(p[i]))
            {
                e = pairs[2 * j];
                f = pairs[2 * i];
            }
            else if (AtOrigin(p[j]))
            {
                e = f = pairs[2 * i];
            }
            else
            {
                e = vx;
                f = (vx == 0.0f || inputAtOrigin) ? vx : pairs[2 * i];
            }
            // Projects the input's offset from child i onto the pair vector: 1 with no offset, 0
            // once it reaches the vector's full length. With e = 0, vy = 1, an average of 1 and r
            // = 0.25 this gives 0.75.
            const float g = 1.0f - (vy * r * avg[at] + e * f) / (vy * vy + e * e);
            // One neighbour that shuts the child out is enough, since later ones could only lower
            // the weight.
            if (g <= 0.0f)
            {
                weight = 0.0f;
                break;
            }
            weight = std::min(weight, g);
        }
        w[i] = weight;
    }
    NormalizeOrEven(w, n);
}

// Same smallest-falloff scheme on plain x and y offsets. The stored factor takes the place of a
// division: a pair vector (2, 0) with factor 0.25 and an offset of (0.5, 0) gives 1 - 1 × 0.25 =
// 0.75.
void WeightsFreeformCartesian(const Blend2dDataConstant& data, uint32_t n, float* w, float* pairs, float x, float y)
{
    const Vector2fElement* p = data.m_ChildPositionArray.data();
    const Vector2fElement* v = data.m_ChildPairVectorArray.data();
    const float* avg = data.m_ChildPairAvgMagInvArray.data();
    for (uint32_t i = 0; i < n; ++i)
    {
        pairs[2 * i] = x - p[i].x;
        pairs[2 * i + 1] = y - p[i].y;
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        float weight = 1.0f;
        const MotionNeighborList& list = data.m_ChildNeighborListArray[i];
        for (uint32_t k = 0; k < list.m_NeighborArray.size(); ++k)
        {
            const uint32_t j = list.m_NeighborArray[k];
            if (j == i)
                continue;
            const uint32_t at = i + n * j;
            const float g = 1.0f - (pairs[2 * i] * v[at].x + pairs[2 * i + 1] * v[at].y) * avg[at];
            if (g < 0.0f)
            {
                weight = 0.0f;
                break;
            }
            weight = std::min(weight, g);
        }
        w[i] = weight;
    }
    // The smallest falloffs do not add up to 1 by themselves.
    NormalizeOrEven(w, n);
}

// A missing clip counts as length 0: its leaf is still listed and weighted but adds nothing to the
// duration.
float ClipLength(const ClipList& clips, uint32_t clipId)
{
    if (clipId >= clips.m_Count || clips.m_Clips == nullptr || clips.m_Clips[clipId] == nullptr)
        return 0.0f;
    return clips.m_Clips[clipId]->m_StopTime - clips.m_Clips[clipId]->m_StartTime;
}
} // namespace

BlendTreeInput* CreateBlendTreeInput(memory::Allocator& allocator)
{
    return memory::New<BlendTreeInput>(allocator);
}

// Frees the record alone; the value arrays it points to stay with their owner.
void DestroyBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator)
{
    if (input != nullptr)
        allocator.Deallocate(input);
}

// Returns null only when the record itself cannot be allocated. If the leaf array fails, the
// capacity is 0, and EvaluateBlendTree then reports no leaves and duration 1.
BlendTreeOutput* CreateBlendTreeOutput(uint32_t capacity, memory::Allocator& allocator)
{
    BlendTreeOutput* output = memory::New<BlendTreeOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    output->m_Leaves = memory::NewArray<BlendTreeLeaf>(allocator, capacity);
    output->m_Capacity = output->m_Leaves.IsNull() ? 0 : capacity;
    return output;
}

void DestroyBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    // The array goes first because its pointer is stored inside the record.
    if (!output->m_Leaves.IsNull())
        allocator.Deallocate(output->m_Leaves.Get());
    allocator.Deallocate(output);
}

BlendTreeWorkspace* CreateBlendTreeWorkspace(uint32_t capacity, memory::Allocator& allocator)
{
    BlendTreeWorkspace* workspace = memory::New<BlendTreeWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    float* nodes = memory::NewArray<float>(allocator, capacity);
    float* children = memory::NewArray<float>(allocator, capacity);
    // Widened before doubling so that a large capacity cannot wrap around in 32 bits.
    float* pairs = memory::NewArray<float>(allocator, uint64_t(capacity) * 2);
    workspace->m_NodeWeights = nodes;
    workspace->m_ChildWeights = children;
    workspace->m_WorkPairs = pairs;
    // One failed array sets the capacity to 0, which makes evaluation turn the tree down before
    // touching any of them. The arrays that succeeded stay in the record for
    // DestroyBlendTreeWorkspace.
    workspace->m_Capacity = nodes != nullptr && children != nullptr && pairs != nullptr ? capacity : 0;
    return workspace;
}

void DestroyBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    for (float* array : {workspace->m_NodeWeights.Get(), workspace->m_ChildWeights.Get(), workspace->m_WorkPairs.Get()})
    {
        if (array != nullptr)
            allocator.Deallocate(array);
    }
    allocator.Deallocate(workspace);
}

// The node's per-child arrays must hold an entry for each child, as the helpers read them by child
// count. Direct nodes are handled in EvaluateBlendTree and leave `childWeights` untouched here.
void GetBlendWeights(const BlendTreeNodeConstant& node, BlendTreeWorkspace& workspace, float* childWeights, float x,
                     float y)
{
    const uint32_t n = node.m_ChildIndices.size();
    if (n == 0)
        return;
    switch (node.m_BlendType)
    {
    case kSimple1D:
        if (!node.m_Blend1dData.IsNull())
            Weights1D(*node.m_Blend1dData, n, childWeights, x);
        break;
    case kSimpleDirectional2D:
        if (!node.m_Blend2dData.IsNull())
            WeightsSimpleDirectional(*node.m_Blend2dData, n, childWeights, x, y);
        break;
    case kFreeformDirectional2D:
        if (!node.m_Blend2dData.IsNull())
            WeightsFreeformDirectional(*node.m_Blend2dData, n, childWeights, workspace.m_WorkPairs.Get(), x, y);
        break;
    case kFreeformCartesian2D:
        if (!node.m_Blend2dData.IsNull())
            WeightsFreeformCartesian(*node.m_Blend2dData, n, childWeights, workspace.m_WorkPairs.Get(), x, y);
        break;
    default:
        break;
    }
}

void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeWorkspace& workspace, const ClipList& clips)
{
    BlendTreeLeaf* leaves = output.m_Leaves.Get();
    // Marking all entries first ends the list right after the last leaf appended and hides leaves
    // of an earlier evaluation.
    for (uint32_t i = 0; i < output.m_Capacity; ++i)
        leaves[i].m_ClipIndex = -1;
    output.m_Duration = 0.0f;
    const uint32_t count = tree.m_NodeArray.size();
    if (count == 0 || count > workspace.m_Capacity || count > output.m_Capacity)
    {
        output.m_Duration = 1.0f;
        return;
    }
    float* nodeWeights = workspace.m_NodeWeights.Get();
    float* childWeights = workspace.m_ChildWeights.Get();
    std::fill(nodeWeights, nodeWeights + count, 0.0f);
    nodeWeights[0] = 1.0f;
    uint32_t appended = 0;
    int32_t ordinal = 0;
    float weightSum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
    {
        const BlendTreeNodeConstant* node = tree.m_NodeArray[i].Get();
        if (node == nullptr)
            continue;
        const uint32_t children = node->m_ChildIndices.size();
        if (node->m_ClipID == 0xFFFFFFFFu)
        {
            if (children == 0)
                continue;
            if (node->m_BlendType == kDirect)
            {
                const BlendDirectDataConstant* direct = node->m_BlendDirectData.Get();
                const uint32_t ids = direct != nullptr ? direct->m_ChildBlendEventIDArray.size() : 0;
                float sum = 0.0f;
                for (uint32_t k = 0; k < children; ++k)
                {
                    float w = 0.0f;
                    if (k < ids && direct->m_ChildBlendEventIDArray[k] != 0xFFFFFFFFu &&
                        !FindFloat(input, direct->m_ChildBlendEventIDArray[k], w))
                        w = 0.0f;
                    childWeights[k] = std::max(w, 0.0f);
                    sum += w;
                }
                // Values 1 and 3 become 0.25 and 0.75, while a sum of 1 or less is kept, so a lone
                // 0.5 stays 0.5.
                if (sum > 1.0f && direct != nullptr && direct->m_NormalizedBlendValues)
                    for (uint32_t k = 0; k < children; ++k)
                        childWeights[k] /= sum;
            }
            else
            {
                float x = 0.0f, y = 0.0f;
                const bool found = FindFloat(input, node->m_BlendEventID, x) &&
                                   (node->m_BlendType == kSimple1D || FindFloat(input, node->m_BlendEventYID, y));
                // A node whose parameter is missing gives its children no weight.
                if (found)
                    GetBlendWeights(*node, workspace, childWeights, x, y);
                else
                    std::fill(childWeights, childWeights + children, 0.0f);
            }
            for (uint32_t k = 0; k < children; ++k)
            {
                const uint32_t child = node->m_ChildIndices[k];
                // Sets the weight instead of adding to it, so a node is expected to have a single
                // parent, and one visited earlier than its parent would still read 0.
                if (child < count)
                    nodeWeights[child] = childWeights[k] * nodeWeights[i];
            }
            continue;
        }
        const float weight = nodeWeights[i];
        if (weight > 0.0f && appended < output.m_Capacity)
        {
            BlendTreeLeaf& leaf = leaves[appended++];
            leaf.m_Weight = weight;
            leaf.m_ClipIndex = int32_t(node->m_ClipID);
            // The node's duration scales the clip's length, and the speed factor is its inverse:
            // 0.5 turns a clip of length 2 into length 1 at factor 2.
            leaf.m_SpeedFactor = node->m_Duration != 0.0f ? 1.0f / node->m_Duration : 1.0f;
            leaf.m_Mirror = node->m_Mirror;
            leaf.m_CycleOffset = node->m_CycleOffset;
            leaf.m_LeafOrdinal = ordinal;
            output.m_Duration += std::fabs(ClipLength(clips, node->m_ClipID) * node->m_Duration) * weight;
            weightSum += weight;
        }
        // Counts clip nodes that were not appended too, so a leaf keeps its ordinal while weights
        // change.
        ++ordinal;
    }
    // Below a sum of 1 the duration becomes a true average: one leaf of length 2 at weight 0.5
    // adds up to 1, and 1 / 0.5 gives 2 again. Without any weighted leaf it is 1, not 0.
    if (weightSum == 0.0f)
        output.m_Duration = 1.0f;
    else if (weightSum < 1.0f)
        output.m_Duration /= weightSum;
}

} // namespace quorvin
