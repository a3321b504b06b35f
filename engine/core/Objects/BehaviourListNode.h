// `Nuvra::BehaviourListNode`: the link a behaviour embeds once per update manager it can join.
// Lists are circular through a head node (a node with no owner); a node is in at most one list at
// a time and an unlinked node has null neighbours. The node is owned by its behaviour; the lists
// never free nodes. Main thread only.
//
// A manager's pass takes each node from its iteration list to the end of the active list before
// calling it. It makes those moves late (`PassWalk`): it walks the iteration list in place, the
// nodes it has called staying where they are up to the walk's cursor. Every operation below that
// changes links or reads a neighbour first settles the walks under way (the called nodes go, in
// order, to the end of their active list, one splice), so whoever looks at or changes a list
// during a pass finds it as the node-by-node moves would have left it.
#pragma once

namespace Nuvra
{
class Behaviour;
class BaseBehaviourManager;

class BehaviourListNode
{
public:
    explicit BehaviourListNode(Behaviour* owner = nullptr) : m_Previous(nullptr), m_Next(nullptr), m_Owner(owner) {}
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;

    bool IsLinked() const { return m_Next != nullptr; }
    Behaviour* GetOwner() const { return m_Owner; }
    BehaviourListNode* GetNext() const
    {
        SettleWalks();
        return m_Next;
    }

    // Makes this node an empty list head (points at itself).
    void MakeEmptyHead();
    // For a head: nothing but the head in the list.
    bool IsEmptyHead() const { return m_Next == this; }
    // Joins the neighbours and clears the links; nothing when unlinked.
    void Unlink()
    {
        if (m_Next == nullptr)
            return;
        SettleWalks();
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Previous = nullptr;
        m_Next = nullptr;
    }
    // Links this (unlinked) node just before `head`, that is at the end of head's list.
    void AppendTo(BehaviourListNode& head)
    {
        SettleWalks();
        m_Previous = head.m_Previous;
        m_Next = &head;
        head.m_Previous->m_Next = this;
        head.m_Previous = this;
    }
    // For a linked node: unlinks it and links it just before `head` in one step (the same as
    // `Unlink` then `AppendTo` without clearing the links in between).
    void MoveToEndOf(BehaviourListNode& head)
    {
        SettleWalks();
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

    // One pass's walk over an active list, in place (below).
    class PassWalk;

private:
    friend class BaseBehaviourManager;

    static void SettleWalks()
    {
        if (s_Walks != nullptr)
            SettleWalksInProgress();
    }
    static void SettleWalksInProgress();
    // The innermost walk under way (main thread only, like the lists).
    static PassWalk* s_Walks;

    BehaviourListNode* m_Previous;
    BehaviourListNode* m_Next;
    Behaviour* m_Owner;
};

// One pass's walk over an active list, in place. Construction settles the walks under way,
// moves the active list's nodes into the walk's own iteration list and makes this the
// innermost walk; destruction (also when a call throws) puts every node left in the iteration
// list back at the end of the active list and makes the enclosing walk the innermost again.
// Only `BaseBehaviourManager` walks.
class BehaviourListNode::PassWalk
{
public:
    explicit PassWalk(BehaviourListNode& active);
    ~PassWalk();
    PassWalk(const PassWalk&) = delete;
    PassWalk& operator=(const PassWalk&) = delete;

private:
    friend class BehaviourListNode;
    friend class BaseBehaviourManager;
    BehaviourListNode m_Iteration;
    BehaviourListNode* m_Active;
    // The last node called, or the iteration head when none has been called since the walk
    // began or was last settled: the called nodes are the iteration list's up to here.
    BehaviourListNode* m_Cursor;
    PassWalk* m_Outer;
};
} // namespace Nuvra
