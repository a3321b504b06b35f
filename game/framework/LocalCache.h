// LocalCache: cache files the game writes to the device's local folder, queued until they are
// written out. Enqueue keeps a copy of the bytes for the file name (a later entry for the same name
// is written after the earlier one, so the last wins); FlushAll takes the entries oldest first,
// writes each to its file (ResPath::WriteBytes: created or truncated, kept out of backups) and
// removes it, then sets the pending counters
// (entries and bytes) to zero. An entry whose file cannot be written is dropped with one warning
// in the log: a flush always empties the queue. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class LocalCache
{
public:
    static void Enqueue(std::string name, std::vector<uint8_t> bytes);
    // The number of entries written by the last FlushAll.
    static int32_t FlushAll();
    static int32_t GetPendingCount();
    static int64_t GetPendingBytes();
};
