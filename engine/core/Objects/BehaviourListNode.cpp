#include "engine/core/Objects/BehaviourListNode.h"

namespace Nuvra
{
void BehaviourListNode::MakeEmptyHead()
{
    m_Previous = this;
    m_Next = this;
}

void BehaviourListNode::SpliceAtEnd(BehaviourListNode& source)
{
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
} // namespace Nuvra
