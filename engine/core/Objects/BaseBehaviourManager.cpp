#include "engine/core/Objects/BaseBehaviourManager.h"

#include "engine/core/Objects/Behaviour.h"

namespace Nuvra
{
namespace
{
// How many places ahead a pass asks for a behaviour's lines: far enough for a line from memory to
// arrive while the calls in between run.
constexpr size_t kPrefetchDistance = 32;
// The hint table stops growing here (16 bytes an entry, 16 MiB in all); behaviours further on run
// unhinted, which costs them several times the time of a hinted one once they no longer fit the
// caches (at 65,536 entries a pass of 100,000 behaviours took about six times its time per
// behaviour at 30,000).
constexpr size_t kMaxHints = size_t(1) << 20;
// A behaviour lies apart from the one before when their starts are more than this far apart.
constexpr uintptr_t kNearBytes = 256;
// Passes prefetch when at least one behaviour in this many lies apart from the one before.
constexpr size_t kScatteredShare = 4;
// Passes without adds between two notings of the table.
constexpr uint32_t kPassesBetweenRecords = 32;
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
    const size_t wanted = m_LastPassLength + m_AddsSincePass;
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
// counts the behaviours called so far in this pass. `Prefetch`: ask for the lines of the behaviour
// some places ahead, from the first `hintCount` hints. `Record`: note where each behaviour lies,
// and count in `jumps` the behaviours that lie apart from the one before.
//
// The walk leaves the nodes in place (`BehaviourListNode::PassWalk`): calling the iteration list's
// first node and moving it to the end of the active list comes down to moving the walk's cursor
// onto it, and the moves are made at once, by one splice, when the walk ends or when a call
// changes or reads any list's links (the walk is then settled: its cursor is back at the
// iteration head, whose next node is the first one not yet called).
template <bool Prefetch, bool Record, class Call>
__attribute__((always_inline)) inline void BaseBehaviourManager::RunListPass(BehaviourListNode& active, size_t& place,
                                                                           size_t hintCount, size_t& jumps, Call call)
{
    BehaviourListNode::PassWalk walk(active);
    BehaviourListNode* const end = &walk.m_Iteration;
    uintptr_t previous = 0;
    BehaviourListNode* node = end->m_Next;
    while (node != end)
    {
        // The node after this one: the next to call unless the call settles the walk.
        BehaviourListNode* next = node->m_Next;
        walk.m_Cursor = node;
        Behaviour* owner = node->m_Owner;
        // The table is reread each time: an add made by a call may have grown it.
        if (Prefetch && place + kPrefetchDistance < hintCount)
        {
            const PassHint& ahead = m_Hints[place + kPrefetchDistance];
            // The behaviour's first two lines: the object header, the game object pointer and,
            // in the behaviours that are passed most, the list node.
            __builtin_prefetch(reinterpret_cast<const void*>(ahead.owner));
            __builtin_prefetch(reinterpret_cast<const void*>(ahead.owner + 64));
            // The game object's activity byte, which the pass operations test, lies in its second
            // line (a behaviour without a game object asks for a line at 64: prefetches never fault).
            __builtin_prefetch(reinterpret_cast<const void*>(ahead.gameObject + 64));
        }
        if (Record && place < m_HintCapacity)
        {
            const uintptr_t at = reinterpret_cast<uintptr_t>(owner);
            m_Hints[place] = PassHint{at, reinterpret_cast<uintptr_t>(owner->GetGameObjectPtr())};
            jumps += at - previous + kNearBytes > 2 * kNearBytes;
            previous = at;
        }
        if (Prefetch || Record)
            ++place;
        call(owner);
        // The cursor is reread (the call may have settled the walk). When it still stands on this
        // node, no link changed and the walk goes on from the copy read before the call: the
        // compare and branch are written out so that the compiler cannot make the next step wait
        // for the reread.
        BehaviourListNode* cursor = walk.m_Cursor;
#if defined(__x86_64__)
        asm("cmp %[cursor], %[node]\n\t"
            "je 1f\n\t"
            "mov %[cursorNext], %[next]\n"
            "1:"
            : [next] "+r"(next)
            : [cursor] "r"(cursor), [node] "r"(node), [cursorNext] "m"(cursor->m_Next)
            : "cc");
#else
        if (cursor != node)
            next = cursor->m_Next;
#endif
        node = next;
    }
}

template <bool Prefetch, bool Record>
void BaseBehaviourManager::RunPassAs(PassFunction pass, size_t hintCount, size_t& place, size_t& jumps)
{
    for (auto& entry : m_Lists)
    {
        BehaviourListNode& active = entry.second.active;
        if (pass == &Behaviour::Update)
            RunListPass<Prefetch, Record>(active, place, hintCount, jumps,
                                          [](Behaviour* behaviour) { behaviour->Update(); });
        else if (pass == &Behaviour::FixedUpdate)
            RunListPass<Prefetch, Record>(active, place, hintCount, jumps,
                                          [](Behaviour* behaviour) { behaviour->FixedUpdate(); });
        else if (pass == &Behaviour::LateUpdate)
            RunListPass<Prefetch, Record>(active, place, hintCount, jumps,
                                          [](Behaviour* behaviour) { behaviour->LateUpdate(); });
        else
            RunListPass<Prefetch, Record>(active, place, hintCount, jumps,
                                          [pass](Behaviour* behaviour) { (behaviour->*pass)(); });
    }
}

void BaseBehaviourManager::RunPass(PassFunction pass)
{
    IntegrateLists();
    // The table is noted again after adds (the list has new members) and now and then (removals
    // and moves leave it a little off); in between, passes only read it, and only while the last
    // noted pass found the behaviours scattered: behaviours that lie one after another in memory
    // are fetched ahead by the processor itself.
    const bool record = m_AddsSincePass != 0 || ++m_PassesSinceRecord >= kPassesBetweenRecords;
    const bool prefetch = m_PrefetchHints;
    const size_t hintCount = m_HintCount;
    m_AddsSincePass = 0;
    size_t place = 0;
    size_t jumps = 0;
    if (record)
    {
        if (prefetch)
            RunPassAs<true, true>(pass, hintCount, place, jumps);
        else
            RunPassAs<false, true>(pass, hintCount, place, jumps);
        m_HintCount = place < m_HintCapacity ? place : m_HintCapacity;
        m_PrefetchHints = jumps * kScatteredShare > m_HintCount;
        m_PassesSinceRecord = 0;
    }
    else if (prefetch)
        RunPassAs<true, false>(pass, hintCount, place, jumps);
    else
        RunPassAs<false, false>(pass, hintCount, place, jumps);
    // A pass that neither notes nor reads the table does not count its behaviours: it follows a
    // pass without adds since, so the last length counted still bounds the list's.
    if (record || prefetch)
        m_LastPassLength = place;
}
} // namespace Nuvra
