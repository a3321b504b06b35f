// The shapes of work handed to the job scheduler: the job function types, the scheduling flags
// and the {function, user data} pairs of a job array. Plain declarations, usable from any thread.
#pragma once

// A job: called once with its user data.
using JobFunc = void (*)(void* userData);
// One iteration of a parallel loop: called with the loop's user data and the iteration index.
using JobForEachFunc = void (*)(void* userData, unsigned index);

enum JobScheduleFlags : int
{
    kJobFlagNone = 0,
    // Put the jobs on the ready stack at once instead of queueing the group for a worker.
    kJobFlagDispatchImmediately = 1,
    // Without a dependency fence, depend on nothing instead of on the scheduler's default group.
    kJobFlagNoDefaultDependency = 2,
};

struct JobArrayEntry
{
    JobFunc function;
    void* userData;
};
