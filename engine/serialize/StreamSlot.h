// `StreamSlot`: the persistent manager's record of one stream index: the open serialized file
// (null while closed), the highest path ID seen in it, the path IDs of its objects destroyed at
// run time (made unloadable) and the outcome of the last attempt to open it (0 none, 1 format
// version too new, -1 other). Owned by the `PersistentManager`, guarded by its main lock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class SerializedFile;

struct StreamSlot
{
    SerializedFile* stream = nullptr;
    int64_t highestPathID = 0;
    // Created on first use.
    std::unique_ptr<std::vector<int64_t>> destroyedPathIDs;
    int32_t loadError = 0;

    bool IsDestroyed(int64_t pathID) const;
    bool HasDestroyedObjects() const { return destroyedPathIDs != nullptr && !destroyedPathIDs->empty(); }
};

inline bool StreamSlot::IsDestroyed(int64_t pathID) const
{
    if (destroyedPathIDs == nullptr)
        return false;
    for (int64_t destroyed : *destroyedPathIDs)
        if (destroyed == pathID)
            return true;
    return false;
}
