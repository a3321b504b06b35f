// Loading the managers of the manager context from the player data: the list of a file's global
// managers (every object whose class derives from GlobalGameManager, class 6), the preload of the
// six managers start-up needs before graphics exist, the load of all 21 global slots (creating a
// default manager from code for a class the file lacks), the validation that every slot holds
// exactly one live manager, the refresh after a scene load and the collection and destruction of
// the per-scene (level) managers.
//
// The managers belong to the object registry; the context only points at them. Main thread only.
// `ReadGlobalManagerList` holds the persistent manager's main lock while it lists the file.
// Every error is returned as text (empty on success); nothing here throws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PostLoadWakeQueue;

namespace Nuvra
{
class Object;
}

struct GlobalManagerEntry
{
    int32_t classID;
    int32_t instanceID;
};

// Sorted by class ID, one entry per global manager object of the file.
using GlobalManagerList = std::vector<GlobalManagerEntry>;

// Replaces `list` with the file's global managers (class ID, the instance ID the object has or
// will get). Nothing is loaded. Needs the persistent manager; without one the list is empty.
void ReadGlobalManagerList(const char* fileName, GlobalManagerList& list);
// The manager of exactly that class ID, loaded from its file when needed; null when the list has
// no entry for it or the object cannot be produced.
Nuvra::Object* FindGlobalManager(const GlobalManagerList& list, int32_t classID);

// Fills slots 0, 1, 10, 6, 11, 18 in that order. Stops at the first manager that is missing or
// of the wrong class (its slot stays null) with "Could..... not preload global game manager
// #<slot>   i=<position 0-5>".
std::string PreloadGlobalManagers(const char* fileName);
// Fills slots 0 to 20 (a class the file lacks is created from code and announced on the console),
// then validates all 25. On success tells the persistent manager the global managers are loaded
// (its instance-ID floors rise) and returns empty text; otherwise "PlayerLoadGlobalManagers: " and
// the validation errors, with the floors untouched.
std::string PlayerLoadGlobalManagers(const char* fileName);
// Sets every slot to the one live manager deriving from its class, or null. For slots 0-20 a class
// with no live instance appends " Missing <name>", one with several " Too many instances of
// <name>"; slots 21-24 stay silent.
std::string ValidateManagerContext();
// After a scene's objects are loaded: wakes the queue's game-manager bucket (mode 3) and clears
// it, then sets every slot to the live manager of exactly its class, creating one from code when
// there is none; of several, reports "Multiple managers are loaded of type: <name>" and keeps the
// lowest-addressed one.
void RefreshManagerContext(PostLoadWakeQueue& queue);

// Appends, in slot order, the instance IDs of the slots' managers that derive from
// LevelGameManager (class 3).
void CollectLevelManagerIDs(std::vector<int32_t>& instanceIDs);
// Destroys (high-level) every collected level manager still alive; their slots are cleared.
void DestroyLevelManagers();
