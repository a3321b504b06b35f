#include "engine/core/Objects/BaseBehaviourManager.h"

#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/GameObject.h"

namespace Nuvra
{
namespace
{
// Behaviours lie apart in memory, and each call reads a few lines of the behaviour and of its
// game object. The pass asks for them ahead: the lines around the node two places on (the node
// lies inside its behaviour, so no load is needed to find them) and the game object of the next
// behaviour, whose lines were asked for one call earlier.
void PrefetchAroundNode(const BehaviourListNode* node)
{
    const char* at = reinterpret_cast<const char*>(node);
    __builtin_prefetch(at - 256);
    __builtin_prefetch(at - 192);
    __builtin_prefetch(at - 128);
    __builtin_prefetch(at - 64);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 64);
}

void PrefetchGameObject(const Behaviour* behaviour)
{
    if (const GameObject* gameObject = behaviour->GetGameObjectPtr())
    {
        __builtin_prefetch(gameObject);
        __builtin_prefetch(reinterpret_cast<const char*>(gameObject) + 64);
    }
}
} // namespace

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

namespace
{
// One pass over an execution order's active list. The pass operation is a template argument so
// that each behaviour costs one plain virtual call.
template <void (Behaviour::*Pass)()>
void RunListPass(BehaviourListNode& active)
{
    BehaviourListNode iteration;
    iteration.MakeEmptyHead();
    iteration.SpliceAtEnd(active);
    while (!iteration.IsEmptyHead())
    {
        BehaviourListNode* node = iteration.GetNext();
        BehaviourListNode* next = node->GetNext();
        if (next != &iteration)
        {
            if (next->GetNext() != &iteration)
                PrefetchAroundNode(next->GetNext());
            PrefetchGameObject(next->GetOwner());
        }
        node->Unlink();
        node->AppendTo(active);
        (node->GetOwner()->*Pass)();
    }
}
} // namespace

void BaseBehaviourManager::RunPass(PassFunction pass)
{
    IntegrateLists();
    for (auto& entry : m_Lists)
    {
        BehaviourListNode& active = entry.second.active;
        if (pass == &Behaviour::Update)
            RunListPass<&Behaviour::Update>(active);
        else if (pass == &Behaviour::FixedUpdate)
            RunListPass<&Behaviour::FixedUpdate>(active);
        else if (pass == &Behaviour::LateUpdate)
            RunListPass<&Behaviour::LateUpdate>(active);
        else
        {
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
}
} // namespace Nuvra
