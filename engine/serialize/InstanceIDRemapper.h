// `InstanceIDRemapper`: the persistent manager's two-way map between the global identifier of a
// file object (stream index, path ID) and its positive even instance ID. New IDs are handed out
// by raising the highest allocated ID by 2. While a reserved range is active for one stream (a
// scene read whole), that stream's IDs are computed as start + 2 x path ID without touching the
// maps, and IDs inside the range map back the same way.
//
// Ownership: owned by the `PersistentManager`. Threads: not synchronised; every call is made
// under the persistent manager's main lock (or during start-up).
#pragma once

#include "engine/serialize/SerializedObjectIdentifier.h"

#include <cstddef>
#include <cstdint>
#include <map>

class InstanceIDRemapper
{
public:
    InstanceIDRemapper() = default;

    // 0 for stream index -1. Inside an active reserved range for the stream the ID is computed;
    // otherwise the mapped ID, allocating the next one (highest + 2) when the pair is new.
    int32_t GetOrGenerateInstanceID(const SerializedObjectIdentifier& identifier);
    // False, and (-1, 0), when the ID has no identifier.
    bool InstanceIDToSerializedObjectIdentifier(int32_t instanceID, SerializedObjectIdentifier& identifier) const;
    // Whether the pair is mapped (never allocates); the ID is stored in `instanceID` when it is.
    bool FindInstanceID(const SerializedObjectIdentifier& identifier, int32_t& instanceID) const;

    // Both map entries of the ID go; nothing when it is not mapped.
    void RemoveInstanceID(int32_t instanceID);
    // Every mapping of the stream goes.
    void RemoveStream(int32_t streamIndex);
    // Calls `visit(instanceID)` for each mapping of the stream, in path-ID order.
    template <class Visit>
    void ForEachOfStream(int32_t streamIndex, Visit&& visit) const
    {
        for (auto it = m_IdentifierToID.lower_bound(SerializedObjectIdentifier(streamIndex, INT64_MIN));
             it != m_IdentifierToID.end() && it->first.serializedFileIndex == streamIndex; ++it)
            visit(it->second);
    }

    int32_t GetHighestAllocatedID() const { return m_HighestID; }
    // Never lowers the value.
    void RaiseHighestAllocatedID(int32_t atLeast)
    {
        if (m_HighestID < atLeast)
            m_HighestID = atLeast;
    }
    void SetHighestAllocatedID(int32_t value) { m_HighestID = value; }

    // [start, end] computes the IDs of `streamIndex` until `ClearReservedRange`.
    void SetReservedRange(int32_t start, int32_t end, int32_t streamIndex);
    void ClearReservedRange();
    bool HasReservedRange() const { return m_ReservedStream != -1; }

    size_t size() const { return m_IdentifierToID.size(); }

private:
    std::map<SerializedObjectIdentifier, int32_t> m_IdentifierToID;
    std::map<int32_t, SerializedObjectIdentifier> m_IDToIdentifier;
    int32_t m_HighestID = 0;
    int32_t m_ReservedStart = 0;
    int32_t m_ReservedEnd = 0;
    int32_t m_ReservedStream = -1;
};
