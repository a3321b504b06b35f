// A handle on scheduled work: the group a scheduling call returned and the version that group's
// tag reaches when that work has finished. An empty fence (no group) stands for nothing to wait
// for. Fences are plain values owned by their callers; copying one copies the handle, not the
// work. A fence stays valid for waiting forever: the group may be reused for later work, under
// later tags, without making an old fence wait.
#pragma once

#include <cstdint>

struct JobGroup;

struct JobFence
{
    JobGroup* group = nullptr;
    uint32_t version = 0;

    bool HasGroup() const { return group != nullptr; }
    // Forgets the work without waiting for it.
    void Clear()
    {
        group = nullptr;
        version = 0;
    }
};
