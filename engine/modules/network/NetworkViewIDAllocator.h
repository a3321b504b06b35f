// `NetworkViewIDAllocator`: who owns which batch of allocated view identifiers. The server keeps
// the owning player of every batch it handed out (batch number = position); a client keeps the
// batches it received and their identifier ranges {batch x size, size}. Scene identifiers belong to
// the server player. Main thread.
#pragma once

#include <cstdint>
#include <vector>

struct NetworkViewID;

class NetworkViewIDAllocator
{
public:
    struct Range
    {
        uint32_t first = 0;
        uint32_t count = 0;
    };

    NetworkViewIDAllocator() { Initialize(50, 100, 0, -1); }

    // Clears the lists and the pending requests.
    void Initialize(uint32_t batchSize, uint32_t minimumReserve, int32_t serverPlayer, int32_t ownPlayer);
    // Server side: the new batch's number.
    uint32_t AddBatchOwner(int32_t player);
    // Client side.
    void FeedAvailableBatch(uint32_t batch);
    // Client side: takes the next identifier of the received ranges (allocated 0 is the zero
    // identifier and is skipped); the zero identifier when every range is used up.
    NetworkViewID AllocateViewID();
    // The owning player; on the server -1 for a batch never handed out.
    int32_t FindOwner(const NetworkViewID& id) const;

    uint32_t GetBatchSize() const { return m_BatchSize; }
    uint32_t GetMinimumReserve() const { return m_MinimumReserve; }
    int32_t GetPendingRequests() const { return m_PendingRequests; }
    void SetPendingRequests(int32_t count) { m_PendingRequests = count; }
    int32_t GetOwnPlayer() const { return m_OwnPlayer; }
    int32_t GetServerPlayer() const { return m_ServerPlayer; }
    const std::vector<uint32_t>& GetBatchOwners() const { return m_BatchOwners; }
    const std::vector<uint32_t>& GetOwnBatches() const { return m_OwnBatches; }
    const std::vector<Range>& GetAvailableRanges() const { return m_AvailableRanges; }

private:
    std::vector<uint32_t> m_BatchOwners;
    std::vector<uint32_t> m_OwnBatches;
    std::vector<Range> m_AvailableRanges;
    uint32_t m_BatchSize = 50;
    uint32_t m_MinimumReserve = 100;
    int32_t m_PendingRequests = 0;
    int32_t m_OwnPlayer = -1;
    int32_t m_ServerPlayer = 0;
};
