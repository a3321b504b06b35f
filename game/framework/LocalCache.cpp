/*
 * Holds file writes in one process-wide memory queue until FlushAll drains it through ResPath.
 * Enqueue adds to the byte counter and FlushAll resets it once the loop ends, so the two must
 * change it together. The entry count needs no such care, being read from the queue itself.
 */
#include "game/framework/LocalCache.h"

#include "engine/core/Logging/LogAssert.h"
#include "game/framework/update/ResPath.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <cstring>
#include <deque>
#include <utility>

namespace
{
struct PendingEntry
{
    std::string name;
    std::vector<uint8_t> bytes;
};

struct PendingQueue
{
    std::deque<PendingEntry> entries;
    int64_t bytes = 0;
};

PendingQueue& Pending()
{
    static PendingQueue queue;
    return queue;
}

bool WriteEntry(const PendingEntry& entry)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(entry.bytes.size()));
    // An empty vector's data() may be null, which memcpy does not allow; the write still goes
    // ahead with a zero-length array.
    if (!entry.bytes.empty())
        std::memcpy(bytes->Data(), entry.bytes.data(), entry.bytes.size());
    return ResPath::WriteBytes(bytes, System::String::NewUtf8(entry.name.c_str()));
}
} // namespace

void LocalCache::Enqueue(std::string name, std::vector<uint8_t> bytes)
{
    PendingQueue& queue = Pending();
    // The size is read before the move below empties the vector.
    queue.bytes += static_cast<int64_t>(bytes.size());
    queue.entries.push_back(PendingEntry{std::move(name), std::move(bytes)});
}

int32_t LocalCache::FlushAll()
{
    PendingQueue& queue = Pending();
    int32_t written = 0;
    while (!queue.entries.empty())
    {
        // Taken off the queue before the write, so a failed entry is not tried again.
        const PendingEntry entry = std::move(queue.entries.front());
        queue.entries.pop_front();
        if (WriteEntry(entry))
            ++written;
        else
            NUVRA_WARNING_MSG(("Local cache: could not write " + entry.name).c_str());
    }
    queue.bytes = 0;
    return written;
}

int32_t LocalCache::GetPendingCount()
{
    return static_cast<int32_t>(Pending().entries.size());
}

int64_t LocalCache::GetPendingBytes()
{
    return Pending().bytes;
}
