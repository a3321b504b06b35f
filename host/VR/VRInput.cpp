/*
 * Collects placements for transforms and writes them all in one `Apply`, after which nothing is
 * kept, so a second `Apply` without new entries moves nothing.
 */
#include "host/VR/VRInput.h"

#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transform.h"

void VRInput::SetTrackedTransform(int node, int32_t transformID, const Vector3f& position,
                                  const Quaternionf& rotation)
{
    // Creates the entry if the node is new; all three fields are then overwritten, so nothing of
    // an older entry survives.
    TrackedTransform& entry = m_Tracked[node];
    entry.transformID = transformID;
    entry.position = position;
    entry.rotation = rotation;
}

void VRInput::SetNodeState(int index, const NodeState& state)
{
    if (index >= 0 && index < kNodeStateCount)
        m_NodeStates[index] = state;
}

void VRInput::Apply()
{
    // Runs in ascending node order: if nodes 1 and 2 name the same transform, node 2's placement
    // stays.
    for (const auto& [node, entry] : m_Tracked)
    {
        Nuvra::Transform* transform = PPtr<Nuvra::Transform>(entry.transformID).Get();
        if (transform == nullptr)
            continue;
        transform->SetLocalPosition(entry.position);
        transform->SetLocalRotation(entry.rotation);
    }
    m_Tracked.clear();
    for (NodeState& state : m_NodeStates)
        state = NodeState{};
}
