/*
 * Hands out instance IDs for stream and path ID pairs and translates them back. Two maps mirror
 * each other, so each change to a mapping touches both. The reserved range bypasses the maps and
 * is tested before them.
 */
#include "engine/serialize/InstanceIDRemapper.h"

namespace
{
// The instance-ID arithmetic wraps like the 32-bit values it models.
int32_t WrapAdd(int32_t start, int64_t pathID)
{
    // Unsigned steps avoid undefined signed overflow. A start of 102 and path ID 5 give 112.
    return int32_t(uint32_t(start) + uint32_t(uint64_t(pathID) * 2u));
}
} // namespace

int32_t InstanceIDRemapper::GetOrGenerateInstanceID(const SerializedObjectIdentifier& identifier)
{
    if (identifier.serializedFileIndex == -1)
        return 0;
    if (m_ReservedStream != -1 && identifier.serializedFileIndex == m_ReservedStream)
        return WrapAdd(m_ReservedStart, identifier.pathID);

    auto found = m_IdentifierToID.find(identifier);
    if (found != m_IdentifierToID.end())
        return found->second;

    // The counter moves first, so a fresh remapper's first ID is 2 and 0 stays free for the null
    // reference.
    m_HighestID = int32_t(uint32_t(m_HighestID) + 2u);
    const int32_t instanceID = m_HighestID;
    m_IdentifierToID.emplace(identifier, instanceID);
    m_IDToIdentifier[instanceID] = identifier;
    return instanceID;
}

bool InstanceIDRemapper::InstanceIDToSerializedObjectIdentifier(int32_t instanceID,
                                                                SerializedObjectIdentifier& identifier) const
{
    if (m_ReservedStream != -1 && instanceID >= m_ReservedStart && instanceID <= m_ReservedEnd)
    {
        // Reverses the computed form: start 102 and ID 112 give path ID 5. Both ends of the range
        // are included.
        identifier = SerializedObjectIdentifier(m_ReservedStream, (int64_t(instanceID) - m_ReservedStart) / 2);
        return true;
    }
    auto found = m_IDToIdentifier.find(instanceID);
    if (found == m_IDToIdentifier.end())
    {
        identifier = SerializedObjectIdentifier(-1, 0);
        return false;
    }
    identifier = found->second;
    return true;
}

bool InstanceIDRemapper::FindInstanceID(const SerializedObjectIdentifier& identifier, int32_t& instanceID) const
{
    auto found = m_IdentifierToID.find(identifier);
    if (found == m_IdentifierToID.end())
        return false;
    instanceID = found->second;
    return true;
}

void InstanceIDRemapper::RemoveInstanceID(int32_t instanceID)
{
    auto found = m_IDToIdentifier.find(instanceID);
    if (found == m_IDToIdentifier.end())
        return;
    // The forward entry goes first because its key is read from the reverse entry erased next.
    m_IdentifierToID.erase(found->second);
    m_IDToIdentifier.erase(found);
}

void InstanceIDRemapper::RemoveStream(int32_t streamIndex)
{
    // Starting at the lowest possible path ID brings in negative path IDs of the stream as well.
    auto first = m_IdentifierToID.lower_bound(SerializedObjectIdentifier(streamIndex, INT64_MIN));
    auto last = first;
    while (last != m_IdentifierToID.end() && last->first.serializedFileIndex == streamIndex)
    {
        // The reverse entries are erased while the forward ones still hold their IDs.
        m_IDToIdentifier.erase(last->second);
        ++last;
    }
    m_IdentifierToID.erase(first, last);
}

void InstanceIDRemapper::SetReservedRange(int32_t start, int32_t end, int32_t streamIndex)
{
    m_ReservedStart = start;
    m_ReservedEnd = end;
    m_ReservedStream = streamIndex;
}

void InstanceIDRemapper::ClearReservedRange()
{
    m_ReservedStart = 0;
    m_ReservedEnd = 0;
    m_ReservedStream = -1;
}
