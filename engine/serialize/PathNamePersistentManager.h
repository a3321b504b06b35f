// `PathNamePersistentManager`: the player's persistent manager. Every serialized file is known by
// its name ("mainData", a level file, "library/nuvra default resources", "archive:/..." inside a
// bundle); stream indices are handed out in the order names are first seen and never reused.
// Names match case-insensitively over ASCII letters; `GetPathName` gives the name as it was first
// registered. External references map by path name alone (their GUID and type are ignored).
//
// Ownership: one instance, made by `CreatePathNamePersistentManager` during start-up and
// destroyed by `CleanupPersistentManager`. Threads: no lock of its own; called from the base's
// operations under the main lock, or during start-up.
#pragma once

#include "engine/serialize/PersistentManager.h"

#include <map>
#include <string>
#include <vector>

class PathNamePersistentManager : public PersistentManager
{
public:
    PathNamePersistentManager() = default;
    ~PathNamePersistentManager() override;

    int32_t InsertExternalReference(const ExternalReference& reference, bool create) override;
    int32_t InsertPathName(const char* name, bool create) override;
    EngineString GetPathName(int32_t streamIndex) override;
    ExternalReference GetExternalReference(int32_t streamIndex) override;

private:
    std::map<std::string, int32_t> m_NameIndex;
    std::vector<EngineString> m_Names;
};

// Creates the global persistent manager of the player (replacing none: the caller ensures there
// is no other).
PathNamePersistentManager* CreatePathNamePersistentManager();
