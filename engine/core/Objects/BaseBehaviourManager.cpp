#include "engine/core/Objects/BaseBehaviourManager.h"

#include "engine/core/Objects/Behaviour.h"

namespace Nuvra
{
namespace
{
// How many places ahead a pass asks for a behaviour's lines: far enough for a line from memory to
// arrive while the calls in between run.
constexpr size_t kPrefetchDistance = 16;
// The hint table stops growing here (24 bytes an entry); behaviours further on run unhinted.
constexpr size_t kMaxHints = size_t(1) << 16;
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
    ++m_AddsSincePass;
    const size_t wanted = m_HintCount + m_AddsSincePass;
    if (wanted > m_Hints.size() && m_Hints.size() < kMaxHints)
    {
        size_t grown = m_Hints.size() * 2;
        if (grown < wanted)
            grown = wanted;
        m_Hints.resize(grown < kMaxHints ? grown : kMaxHints);
        m_HintCapacity = m_Hints.size();
    }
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

// One pass over an execution order's active list, the pass operation inlined as `call`. `place`
// counts the behaviours called so far in this pass; the first `previousCount` hints are the last
// pass's.
template <class Call>
__attribute__((always_inline)) inline void BaseBehaviourManager::RunListPass(BehaviourListNode& active, size_t& place,
                                                                           size_t previousCount, Call call)
{
    BehaviourListNode iteration;
    iteration.MakeEmptyHead();
    iteration.SpliceAtEnd(active);
    while (!iteration.IsEmptyHead())
    {
        BehaviourListNode* node = iteration.GetNext();
        node->Unlink();
        node->AppendTo(active);
        Behaviour* owner = node->GetOwner();
        // The table is reread each time: an add made by a call may have grown it.
        if (place + kPrefetchDistance < previousCount)
        {
            const PassHint& ahead = m_Hints[place + kPrefetchDistance];
            __builtin_prefetch(ahead.owner);
            __builtin_prefetch(ahead.node);
            __builtin_prefetch(ahead.gameObjectLine);
        }
        if (place < m_HintCapacity)
        {
            // The game object's activity byte, which the pass operations test, lies in its second line.
            const char* gameObject = reinterpret_cast<const char*>(owner->GetGameObjectPtr());
            m_Hints[place] = PassHint{owner, node, gameObject != nullptr ? gameObject + 64 : nullptr};
        }
        ++place;
        call(owner);
    }
}

void BaseBehaviourManager::RunPass(PassFunction pass)
{
    IntegrateLists();
    // Every behaviour of this pass was in the last one or has been added since.
    const size_t previousCount = m_HintCount;
    m_AddsSincePass = 0;
    size_t place = 0;
    for (auto& entry : m_Lists)
    {
        BehaviourListNode& active = entry.second.active;
        if (pass == &Behaviour::Update)
            RunListPass(active, place, previousCount, [](Behaviour* behaviour) { behaviour->Update(); });
        else if (pass == &Behaviour::FixedUpdate)
            RunListPass(active, place, previousCount, [](Behaviour* behaviour) { behaviour->FixedUpdate(); });
        else if (pass == &Behaviour::LateUpdate)
            RunListPass(active, place, previousCount, [](Behaviour* behaviour) { behaviour->LateUpdate(); });
        else
            RunListPass(active, place, previousCount, [pass](Behaviour* behaviour) { (behaviour->*pass)(); });
    }
    m_HintCount = place < m_HintCapacity ? place : m_HintCapacity;
}
} // namespace Nuvra
