#include "engine/core/Objects/BaseBehaviourManager.h"

#include "engine/core/Objects/Behaviour.h"

namespace Nuvra
{
BaseBehaviourManager::~BaseBehaviourManager()
{
    // Nodes still linked would otherwise point into the freed heads.
    for (auto& entry : m_Lists)
    {
        entry.second.active.DetachAll();
        entry.second.pending.DetachAll();
    }
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int32_t executionOrder)
{
    Lists& lists = m_Lists[executionOrder];
    node.Unlink();
    node.AppendTo(lists.pending);
}

void BaseBehaviourManager::RemoveBehaviour(BehaviourListNode& node)
{
    node.Unlink();
}

void BaseBehaviourManager::IntegrateLists()
{
    for (auto& entry : m_Lists)
        entry.second.active.SpliceAtEnd(entry.second.pending);
}

void BaseBehaviourManager::RunPass(PassFunction pass)
{
    IntegrateLists();
    for (auto& entry : m_Lists)
    {
        BehaviourListNode& active = entry.second.active;
        BehaviourListNode iteration;
        iteration.MakeEmptyHead();
        iteration.SpliceAtEnd(active);
        while (!iteration.IsEmptyHead())
        {
            BehaviourListNode* node = iteration.GetNext();
            node->Unlink();
            node->AppendTo(active);
            (node->GetOwner()->*pass)();
        }
    }
}
} // namespace Nuvra
