// One job of a group: its function, user data, index word and owning group. Nodes are created
// by the scheduler under label "Thread", travel through the group chains, the ready-job stack
// and the free-job stack, and are freed only when the scheduler shuts down.
//
// The link must stay the first member: the stacks see a node through it. Only the link is ever
// read by a thread that does not own the node (a stale pop), so only the link is atomic.
#pragma once

#include "engine/core/Jobs/JobTypes.h"
#include "engine/core/Threads/AtomicNode.h"

#include <cstdint>

struct JobGroup;

struct alignas(16) JobNode
{
    enum : uint32_t
    {
        // Set in the index word: call the function with the index in bits 0-30.
        kIndexedBit = 0x80000000u,
        kIndexMask = 0x7FFFFFFFu,
        // Set instead: one runner of a parallel loop, owning the group's range slot in bits 0-29;
        // it runs the loop's iterations from its slot and then from the others' (the scheduler
        // runs it, not `Run`).
        kRangeRunnerBit = 0x40000000u,
        kRangeSlotMask = 0x3FFFFFFFu,
    };

    AtomicNode link;
    // The member in use follows the index word's bit 31.
    union
    {
        JobFunc function;
        JobForEachFunc forEachFunction;
    };
    void* userData;
    JobGroup* group;
    uint32_t index;

    static JobNode* FromLink(AtomicNode* node) { return reinterpret_cast<JobNode*>(node); }
    JobNode* Next() const { return FromLink(link.Next()); }

    bool IsRangeRunner() const { return (index & (kIndexedBit | kRangeRunnerBit)) == kRangeRunnerBit; }

    void Run() const
    {
        if (index & kIndexedBit)
            forEachFunction(userData, index & kIndexMask);
        else
            function(userData);
    }
};
