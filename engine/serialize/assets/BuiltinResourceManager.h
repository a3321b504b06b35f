// `BuiltinResourceManager`: the table of the resources the engine itself needs (error, blit and
// GUI shaders, the default font, primitive meshes, the default GUI skin and its scripts) in the
// built-in resources file "Library/nuvra default resources", and the lookup that hands out the
// loaded object by class ID and name. Every entry gets its fixed instance ID from the persistent
// manager when the table is filled, before anything is loaded.
//
// One instance (`GetBuiltinResourceManager`), created on first use and destroyed by
// `DestroyBuiltinResourceManager` at process end; filled by `RegisterResources` when graphics
// initialise, emptied by `UnloadAll` when they shut down. Main thread only.
#pragma once

#include "engine/core/Strings/EngineString.h"

#include <cstdint>
#include <vector>

namespace Nuvra
{
class Object;
}

class BuiltinResourceManager
{
public:
    struct Resource
    {
        const char* name;
        int32_t classID;
        int64_t fileID;
        int32_t instanceID;
    };

    // Fills the table (sorted by name, then class ID) and marks it ready. Needs the persistent
    // manager.
    void RegisterResources();
    // The loaded object of (class ID, name) — loaded from the resource file when needed — when
    // its class derives from the asked one; otherwise logs "The resource <name> could not be loaded
    // from the resource file!" and answers null.
    Nuvra::Object* GetResource(int32_t classID, const char* name);
    // 0 when the pair is not in the table; no message, no loading.
    int32_t GetResourceInstanceID(int32_t classID, const char* name) const;
    // Destroys every loaded built-in resource and empties the table.
    void UnloadAll();

    bool IsReady() const { return m_Ready; }
    const EngineString& GetResourceFilePath() const { return m_ResourceFilePath; }
    const std::vector<Resource>& GetResources() const { return m_Resources; }

private:
    const Resource* Find(int32_t classID, const char* name) const;

    std::vector<Resource> m_Resources;
    EngineString m_ResourceFilePath;
    bool m_Ready = false;
};

BuiltinResourceManager& GetBuiltinResourceManager();
void DestroyBuiltinResourceManager();
