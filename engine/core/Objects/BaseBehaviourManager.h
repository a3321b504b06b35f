// `Nuvra::BaseBehaviourManager`: the behaviours that take part in one per-frame pass, kept by
// execution order (ascending). Each order has an active list and a pending list of
// `BehaviourListNode`s; nodes added go to the pending list and join the active list at the start
// of the next pass, so behaviours may be added and removed while a pass runs. The manager owns
// its list heads only, never the nodes (they live in the behaviours). Main thread only, no locks.
// A pass walks each active list in place and moves the nodes it has called in one splice
// (`BehaviourListNode::PassWalk`), which is what moving each node before its call amounts to.
//
// Behaviours lie apart in memory and a linked list yields one node per memory round trip, so a
// pass now and then notes, in a table kept between passes, where every behaviour it called lies;
// while the behaviours noted lie scattered, or are too many for the first-level cache to keep
// between passes, the passes ask for the lines of the behaviours some places ahead from that table. The table is only a hint (prefetches neither fault nor change
// anything), so a behaviour moved or gone since costs nothing but a wasted prefetch. It grows when
// behaviours are added, never in the pass.
#pragma once

#include "engine/core/Objects/BehaviourListNode.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace Nuvra
{
class BaseBehaviourManager
{
public:
    BaseBehaviourManager() = default;
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;
    // Frees heads and entries; nodes still linked are left unlinked (null neighbours).
    virtual ~BaseBehaviourManager();
    // The pass.
    virtual void Update() = 0;

    // Unlinks the node wherever it is, then appends it to the pending list of `executionOrder`.
    void AddBehaviour(BehaviourListNode& node, int32_t executionOrder);
    // Unlinks the node; nothing when it is not linked.
    void RemoveBehaviour(BehaviourListNode& node);
    // Moves every pending list, in order, onto the end of its active list.
    void IntegrateLists();

protected:
    using PassFunction = void (Behaviour::*)();
    // Integrates, then calls `pass` on every active behaviour, orders ascending, in list order.
    void RunPass(PassFunction pass);

private:
    struct Lists
    {
        Lists() { active.MakeEmptyHead(); pending.MakeEmptyHead(); }
        BehaviourListNode active;
        BehaviourListNode pending;
    };
    // Where the behaviour at one place of a pass lay: the behaviour and its game object (the
    // behaviour again without one). Addresses only, never dereferenced.
    struct PassHint
    {
        uintptr_t owner;
        uintptr_t gameObject;
    };
    template <bool Prefetch, bool Record, class Call>
    size_t RunListPass(BehaviourListNode& active, size_t place, size_t hintCount, size_t& jumps, Call call);
    template <bool Prefetch, bool Record>
    void RunPassAs(PassFunction pass, size_t hintCount, size_t& place, size_t& jumps);

    std::map<int32_t, Lists> m_Lists;
    // Entry i: the behaviour called i-th by the last pass that noted them (its first
    // `m_HintCount` entries).
    std::vector<PassHint> m_Hints;
    size_t m_HintCapacity = 0; // m_Hints.size(), kept apart so that the pass need not divide
    size_t m_HintCount = 0;
    // Whether passes ask for the lines ahead (the last noted pass found the behaviours scattered).
    bool m_PrefetchHints = false;
    uint32_t m_PassesSinceRecord = 0;
    // The last pass's length and the adds since it began: a bound on the next pass's length.
    size_t m_LastPassLength = 0;
    size_t m_AddsSincePass = 0;
};
} // namespace Nuvra
