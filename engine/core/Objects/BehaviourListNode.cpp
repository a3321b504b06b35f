#include "engine/core/Objects/BehaviourListNode.h"

namespace Nuvra
{
BehaviourListNode::PassWalk* BehaviourListNode::s_Walks = nullptr;

void BehaviourListNode::MakeEmptyHead()
{
    m_Previous = this;
    m_Next = this;
}

void BehaviourListNode::SpliceAtEnd(BehaviourListNode& source)
{
    SettleWalks();
    if (source.IsEmptyHead())
        return;
    BehaviourListNode* first = source.m_Next;
    BehaviourListNode* last = source.m_Previous;
    first->m_Previous = m_Previous;
    m_Previous->m_Next = first;
    last->m_Next = this;
    m_Previous = last;
    source.MakeEmptyHead();
}

void BehaviourListNode::DetachAll()
{
    SettleWalks();
    BehaviourListNode* node = m_Next;
    while (node != this)
    {
        BehaviourListNode* next = node->m_Next;
        node->m_Previous = nullptr;
        node->m_Next = nullptr;
        node = next;
    }
    MakeEmptyHead();
}

void BehaviourListNode::SettleWalksInProgress()
{
    for (PassWalk* walk = s_Walks; walk != nullptr; walk = walk->m_Outer)
    {
        BehaviourListNode& iteration = walk->m_Iteration;
        BehaviourListNode* last = walk->m_Cursor;
        if (last == &iteration)
            continue;
        // The called nodes, iteration's first up to the cursor, leave the iteration list ...
        BehaviourListNode* first = iteration.m_Next;
        iteration.m_Next = last->m_Next;
        last->m_Next->m_Previous = &iteration;
        // ... and join the end of the active list in their order.
        BehaviourListNode& active = *walk->m_Active;
        first->m_Previous = active.m_Previous;
        active.m_Previous->m_Next = first;
        last->m_Next = &active;
        active.m_Previous = last;
        walk->m_Cursor = &iteration;
    }
}

BehaviourListNode::PassWalk::PassWalk(BehaviourListNode& active) : m_Active(&active), m_Outer(s_Walks)
{
    // The enclosing walks first: a walk over the list one of them is walking (a pass run from
    // inside a call of the same manager's pass) takes the nodes it has called, as it would after
    // node-by-node moves.
    SettleWalks();
    m_Iteration.MakeEmptyHead();
    m_Iteration.SpliceAtEnd(active);
    m_Cursor = &m_Iteration;
    s_Walks = this;
}

BehaviourListNode::PassWalk::~PassWalk()
{
    s_Walks = m_Outer;
    // Every node still here was called (or the walk was left early by an exception): either way
    // they go back to the active list in their order and nothing points at this head any more.
    m_Active->SpliceAtEnd(m_Iteration);
}
} // namespace Nuvra
