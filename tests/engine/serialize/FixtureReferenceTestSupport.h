// Shared pieces of the tests that write fixture files before any persistent manager exists:
// references are written through made-up instance IDs standing for (file ID, path ID) pairs.
// Install FixtureIDToIdentifier as the persistent-manager hook while writing, and clear
// FixtureReferences() when the test ends. Main thread only.
#pragma once

#include "engine/serialize/LocalObjectIdentifier.h"

#include <cstdint>
#include <map>

// The made-up instance IDs handed out so far, with the reference each one stands for.
inline std::map<int32_t, LocalObjectIdentifier>& FixtureReferences()
{
    static std::map<int32_t, LocalObjectIdentifier> references;
    return references;
}

// The persistent-manager hook that writes a made-up ID as its (file ID, path ID); (0, 0) for
// any other ID.
inline void FixtureIDToIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    auto found = FixtureReferences().find(instanceID);
    fileID = found != FixtureReferences().end() ? found->second.fileID : 0;
    pathID = found != FixtureReferences().end() ? found->second.pathID : 0;
}

// A made-up ID whose reference is written as (fileID, pathID).
inline int32_t FixtureReference(int32_t fileID, int64_t pathID)
{
    const int32_t id = -200000 - int32_t(FixtureReferences().size()) * 2;
    LocalObjectIdentifier local;
    local.fileID = fileID;
    local.pathID = pathID;
    FixtureReferences()[id] = local;
    return id;
}
