// The object model's two outward hooks, installed by the layers above it: the persistent manager
// of the serialization layer (loading objects from their files and converting persistent pointers
// between instance IDs and (file ID, path ID) pairs) and the scripting layer (the managed wrapper
// an engine object may cache). Until a hook table is installed the object model behaves as if no
// file and no script existed: unloaded IDs resolve to null, file identifiers are (0, 0), no GC
// handle is taken.
//
// Install during start-up on the main thread, before other threads look objects up; a table is
// copied, and a null member means "not provided". Reading the installed tables is lock-free.
#pragma once

#include <cstdint>
#include <string>

namespace Nuvra
{
class Object;
}

struct PersistentManagerHooks
{
    // Loads the object of a positive instance ID from its file on the main thread; null when it
    // cannot (or while a load is under way: the persistent manager reports that itself).
    Nuvra::Object* (*readObject)(int32_t instanceID);
    // The object a loading thread has produced for the ID and not yet integrated, else null.
    // Never loads.
    Nuvra::Object* (*findLoadedNotIntegrated)(int32_t instanceID);
    // Whether the ID maps to a loadable object of a file whose class is registered and concrete.
    bool (*isInstanceIDAvailable)(int32_t instanceID);
    // Forgets the file identity of the ID (mode 1 also drops its stored state in its file).
    void (*makeObjectUnpersistent)(int32_t instanceID, int mode);
    // (0, 0) for 0 or an ID without file mapping.
    void (*instanceIDToSerializedObjectIdentifier)(int32_t instanceID, int32_t& fileID,
                                                   int64_t& pathID);
    // 0 for (0, 0); may assign a new positive instance ID to an object not loaded yet.
    int32_t (*serializedObjectIdentifierToInstanceID)(int32_t fileID, int64_t pathID);
    // For reads on the loading path: the object of the ID in memory or waiting for integration,
    // else produced now (not read yet) when the ID maps to an object of an open-able file; null
    // otherwise. Lets references to objects later in the file being read resolve.
    Nuvra::Object* (*preallocateObject)(int32_t instanceID);
    // The data file (as a path a user finds) and path ID of a file object's ID; false for an ID
    // of no file, or while the files cannot be looked at without waiting on a load.
    bool (*dataFileOfInstanceID)(int32_t instanceID, std::string& path, int64_t& pathID);
};

struct ScriptingWrapperHooks
{
    // A strong GC handle that keeps the wrapper alive (0 when none could be taken).
    uint32_t (*acquireStrongHandle)(void* wrapper);
    void (*releaseHandle)(uint32_t handle);
    // Clears the wrapper's cached native-object pointer (the wrapper keeps its instance ID).
    void (*clearNativeObject)(void* wrapper);
};

// A null table removes the hooks.
void SetPersistentManagerHooks(const PersistentManagerHooks* hooks);
const PersistentManagerHooks& GetPersistentManagerHooks();
void SetScriptingWrapperHooks(const ScriptingWrapperHooks* hooks);
const ScriptingWrapperHooks& GetScriptingWrapperHooks();
