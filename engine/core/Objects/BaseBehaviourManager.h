// `Nuvra::BaseBehaviourManager`: the behaviours that take part in one per-frame pass, kept by
// execution order (ascending). Each order has an active list and a pending list of
// `BehaviourListNode`s; nodes added go to the pending list and join the active list at the start
// of the next pass, so behaviours may be added and removed while a pass runs. The manager owns
// its list heads only, never the nodes (they live in the behaviours). Main thread only, no locks.
#pragma once

#include "engine/core/Objects/BehaviourListNode.h"

#include <cstdint>
#include <map>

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
    std::map<int32_t, Lists> m_Lists;
};
} // namespace Nuvra
