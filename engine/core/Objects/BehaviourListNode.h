// `Nuvra::BehaviourListNode`: the link a behaviour embeds once per update manager it can join.
// Lists are circular through a head node (a node with no owner); a node is in at most one list at
// a time and an unlinked node has null neighbours. The node is owned by its behaviour; the lists
// never free nodes. Main thread only.
#pragma once

namespace Nuvra
{
class Behaviour;

class BehaviourListNode
{
public:
    explicit BehaviourListNode(Behaviour* owner = nullptr) : m_Previous(nullptr), m_Next(nullptr), m_Owner(owner) {}
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;

    bool IsLinked() const { return m_Next != nullptr; }
    Behaviour* GetOwner() const { return m_Owner; }
    BehaviourListNode* GetNext() const { return m_Next; }

    // Makes this node an empty list head (points at itself).
    void MakeEmptyHead();
    // For a head: nothing but the head in the list.
    bool IsEmptyHead() const { return m_Next == this; }
    // Joins the neighbours and clears the links; nothing when unlinked.
    void Unlink()
    {
        if (m_Next == nullptr)
            return;
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Previous = nullptr;
        m_Next = nullptr;
    }
    // Links this (unlinked) node just before `head`, that is at the end of head's list.
    void AppendTo(BehaviourListNode& head)
    {
        m_Previous = head.m_Previous;
        m_Next = &head;
        head.m_Previous->m_Next = this;
        head.m_Previous = this;
    }
    // For a linked node: unlinks it and links it just before `head` in one step (the same as
    // `Unlink` then `AppendTo` without clearing the links in between).
    void MoveToEndOf(BehaviourListNode& head)
    {
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Previous = head.m_Previous;
        m_Next = &head;
        head.m_Previous->m_Next = this;
        head.m_Previous = this;
    }
    // For heads: moves every node of `source` onto the end of this list; `source` ends empty.
    void SpliceAtEnd(BehaviourListNode& source);
    // For heads: clears the links of every node in the list; the head ends empty.
    void DetachAll();

private:
    BehaviourListNode* m_Previous;
    BehaviourListNode* m_Next;
    Behaviour* m_Owner;
};
} // namespace Nuvra
