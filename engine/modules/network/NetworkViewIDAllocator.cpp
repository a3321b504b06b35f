/*
 * Cuts the identifier space into equal batches, so dividing an identifier by the batch size tells
 * which batch it lies in, and the batch lists then give the player. Initialize has to set the size
 * before batches are fed, since each range is computed from it at that moment.
 */
#include "engine/modules/network/NetworkViewIDAllocator.h"

#include "engine/modules/network/NetworkViewID.h"

#include <algorithm>

void NetworkViewIDAllocator::Initialize(uint32_t batchSize, uint32_t minimumReserve, int32_t serverPlayer,
                                        int32_t ownPlayer)
{
    m_BatchOwners.clear();
    m_OwnBatches.clear();
    m_AvailableRanges.clear();
    m_BatchSize = batchSize;
    m_MinimumReserve = minimumReserve;
    m_ServerPlayer = serverPlayer;
    m_OwnPlayer = ownPlayer;
    m_PendingRequests = 0;
}

uint32_t NetworkViewIDAllocator::AddBatchOwner(int32_t player)
{
    m_BatchOwners.push_back(uint32_t(player));
    return uint32_t(m_BatchOwners.size() - 1);
}

void NetworkViewIDAllocator::FeedAvailableBatch(uint32_t batch)
{
    m_OwnBatches.push_back(batch);
    m_AvailableRanges.push_back(Range{batch * m_BatchSize, m_BatchSize});
}

int32_t NetworkViewIDAllocator::FindOwner(const NetworkViewID& id) const
{
    if (id.m_Type == 1)
        return m_ServerPlayer;
    // With a batch size of 50, identifier 120 falls in batch 2, which covers 100 to 149. A size of
    // zero maps everything to batch 0 instead of dividing by zero.
    const uint32_t batch = m_BatchSize != 0 ? id.m_ID / m_BatchSize : 0;
    if (m_OwnBatches.empty())
        return batch < m_BatchOwners.size() ? int32_t(m_BatchOwners[batch]) : -1;
    return std::find(m_OwnBatches.begin(), m_OwnBatches.end(), batch) != m_OwnBatches.end() ? m_OwnPlayer
                                                                                            : m_ServerPlayer;
}

NetworkViewID NetworkViewIDAllocator::AllocateViewID()
{
    for (Range& range : m_AvailableRanges)
    {
        while (range.count > 0)
        {
            // Ranges are consumed in place, and used-up ones stay in the list with a count of 0.
            // With size 50, batch 0 yields 49 identifiers, 1 to 49.
            const uint32_t id = range.first++;
            --range.count;
            if (id != 0)
                return NetworkViewID::Allocated(id);
        }
    }
    return NetworkViewID{};
}
