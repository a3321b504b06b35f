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
// Passes prefetch when at least one behaviour in this many lies apart from the one before ...
constexpr size_t kScatteredShare = 4;
// ... or when they call more behaviours than this: the two lines a pass reads of each no longer
// stay in a first-level data cache (32 to 48 KiB) from one pass to the next, and a walk that waits
// for each node's line before it can read the next node's address runs at the speed of the cache
// behind it, however closely the behaviours lie.
constexpr size_t kCachedBehaviours = 256;
// Passes without adds between two notings of the table.
constexpr uint32_t kPassesBetweenRecords = 32;
} // namespace

// GCC may guess that a pass operation is the base's own (when it sees its empty body) and test
// for it before every call: a compare and a branch more a behaviour, and one register fewer for the
// walk. Nothing else in the pass depends on it.
#if defined(__GNUC__) && !defined(__clang__)
#define NUVRA_PASS_WALK_ATTRIBUTES __attribute__((noinline, optimize("no-devirtualize-speculatively")))
#else
#define NUVRA_PASS_WALK_ATTRIBUTES __attribute__((noinline))
#endif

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

// One pass over an execution order's active list, the pass operation inlined as `call`; returns
// `place`, which counts the behaviours called so far in this pass, advanced past this list's (a
// function of its own for each kind of pass, so that what the walk keeps across the calls stays
// in registers). `Prefetch`: ask for the lines of the behaviour some places ahead, from the first
// `hintCount` hints. `Record`: note where each behaviour lies, and count in `jumps` the behaviours
// that lie apart from the one before.
//
// The walk leaves the nodes in place (`BehaviourListNode::PassWalk`): calling the iteration list's
// first node and moving it to the end of the active list comes down to moving the walk's cursor
// onto it, and the moves are made at once, by one splice, when the walk ends or when a call
// changes or reads any list's links (the walk is then settled: its cursor is back at the
// iteration head, whose next node is the first one not yet called).
template <bool Prefetch, bool Record, class Call>
NUVRA_PASS_WALK_ATTRIBUTES size_t
BaseBehaviourManager::RunListPass(BehaviourListNode& active, size_t place, size_t hintCount, size_t& jumps, Call call)
{
    BehaviourListNode::PassWalk walk(active);
    BehaviourListNode* const end = &walk.m_Iteration;
    // The table's entries by address: the current place's, the last one read ahead and the end of
    // the table (as it stands: only an add grows it, and an add settles the walk, below).
    uintptr_t table = reinterpret_cast<uintptr_t>(m_Hints.data());
    const size_t readLimit = hintCount > kPrefetchDistance ? hintCount - kPrefetchDistance : 0;
    uintptr_t entry = table + place * sizeof(PassHint);
    uintptr_t readEnd = table + readLimit * sizeof(PassHint);
    uintptr_t tableEnd = table + m_HintCapacity * sizeof(PassHint);
    uintptr_t previous = 0;
    BehaviourListNode* node = end->m_Next;
    while (node != end)
    {
        // The node after this one: the next to call unless the call settles the walk.
        BehaviourListNode* next = node->m_Next;
        walk.m_Cursor = node;
        Behaviour* owner = node->m_Owner;
        if (Prefetch && entry < readEnd)
        {
            const PassHint& ahead = reinterpret_cast<const PassHint*>(entry)[kPrefetchDistance];
            // The behaviour's first two lines: the object header, the game object pointer and,
            // in the behaviours that are passed most, the list node.
            __builtin_prefetch(reinterpret_cast<const void*>(ahead.owner));
            __builtin_prefetch(reinterpret_cast<const void*>(ahead.owner + 64));
            // The game object's activity byte, which the pass operations test, lies in its second
            // line (noted as the behaviour itself when it has none).
            __builtin_prefetch(reinterpret_cast<const void*>(ahead.gameObject + 64));
        }
        if (Record && entry < tableEnd)
        {
            const uintptr_t at = reinterpret_cast<uintptr_t>(owner);
            const uintptr_t gameObject = reinterpret_cast<uintptr_t>(owner->GetGameObjectPtr());
            *reinterpret_cast<PassHint*>(entry) = PassHint{at, gameObject != 0 ? gameObject : at};
            jumps += at - previous + kNearBytes > 2 * kNearBytes;
            previous = at;
        }
        if (Prefetch || Record)
            entry += sizeof(PassHint);
        call(owner);
        // The cursor is reread: when the call changed or read links anywhere (an add among them)
        // the walk was settled and goes on from the iteration list's first node, with the table
        // as it is now. Otherwise nothing changed and the walk goes on from the copy read before
        // the call.
        BehaviourListNode* cursor = walk.m_Cursor;
        if (__builtin_expect(cursor != node, 0))
        {
            next = cursor->m_Next;
            const uintptr_t moved = reinterpret_cast<uintptr_t>(m_Hints.data());
            entry = moved + (entry - table);
            readEnd = moved + readLimit * sizeof(PassHint);
            tableEnd = moved + m_HintCapacity * sizeof(PassHint);
            table = moved;
        }
        node = next;
    }
    return (entry - table) / sizeof(PassHint);
}

template <bool Prefetch, bool Record>
void BaseBehaviourManager::RunPassAs(PassFunction pass, size_t hintCount, size_t& place, size_t& jumps)
{
    for (auto& entry : m_Lists)
    {
        BehaviourListNode& active = entry.second.active;
        if (pass == &Behaviour::Update)
            place = RunListPass<Prefetch, Record>(active, place, hintCount, jumps,
                                                  [](Behaviour* behaviour) { behaviour->Update(); });
        else if (pass == &Behaviour::FixedUpdate)
            place = RunListPass<Prefetch, Record>(active, place, hintCount, jumps,
                                                  [](Behaviour* behaviour) { behaviour->FixedUpdate(); });
        else if (pass == &Behaviour::LateUpdate)
            place = RunListPass<Prefetch, Record>(active, place, hintCount, jumps,
                                                  [](Behaviour* behaviour) { behaviour->LateUpdate(); });
        else
            place = RunListPass<Prefetch, Record>(active, place, hintCount, jumps,
                                                  [pass](Behaviour* behaviour) { (behaviour->*pass)(); });
    }
}

void BaseBehaviourManager::RunPass(PassFunction pass)
{
    IntegrateLists();
    // The table is noted again after adds (the list has new members) and now and then (removals
    // and moves leave it a little off); in between, passes only read it, and only while the last
    // noted pass found the behaviours scattered or more than the first-level cache keeps: a short
    // list of behaviours that lie one after another stays in the cache or is fetched ahead by the
    // processor itself.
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
        m_PrefetchHints = jumps * kScatteredShare > m_HintCount || m_HintCount > kCachedBehaviours;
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
