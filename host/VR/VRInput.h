// `VRInput`: the tracked-node input of a VR device. Tracked nodes record where each transform
// that follows a node is to be placed (its instance ID with a local position and rotation) and
// the four node states; `Apply` moves the transforms that still exist and starts over. Owned by
// its device and destroyed with it. Main thread.
#pragma once

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"

#include <cstdint>
#include <map>

class VRInput
{
public:
    struct TrackedTransform
    {
        int32_t transformID = 0;
        Vector3f position{0.0f, 0.0f, 0.0f};
        Quaternionf rotation{0.0f, 0.0f, 0.0f, 1.0f};
    };
    struct NodeState
    {
        Vector3f position{0.0f, 0.0f, 0.0f};
        Quaternionf rotation{0.0f, 0.0f, 0.0f, 1.0f};
    };
    static constexpr int kNodeStateCount = 4;

    // The transform (by instance ID) follows the node; a node keeps its last entry.
    void SetTrackedTransform(int node, int32_t transformID, const Vector3f& position, const Quaternionf& rotation);
    void SetNodeState(int index, const NodeState& state);
    // Sets each live transform's local position and rotation from its entry (entries whose
    // transform is gone are skipped), then empties the map and resets the node states.
    void Apply();

    const std::map<int, TrackedTransform>& GetTrackedTransforms() const { return m_Tracked; }
    // Index 0 to 3.
    const NodeState& GetNodeState(int index) const { return m_NodeStates[index]; }

private:
    std::map<int, TrackedTransform> m_Tracked;
    NodeState m_NodeStates[kNodeStateCount];
};
