// ProfileWindowMgr: the manager of the profile window (window 104), a plain singleton. Built so
// far: the profile's entries (a player id and the name shown for it, in the order added) and the
// name update from a player summary; redrawing window 104 comes with the window. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

struct PlayerSummary;

// One entry of the profile: the player's id and the name shown.
struct ProfileEntry
{
    int32_t id;
    System::String* name;

    bool Equals(const ProfileEntry& other) const { return id == other.id && name == other.name; }
    static void RegisterClass(Runtime::ClassBuilder<ProfileEntry>& builder);
};

class ProfileWindowMgr final : public Singleton<ProfileWindowMgr>
{
public:
    ProfileWindowMgr() {}

    void AddEntry(ProfileEntry entry);
    void ClearEntries();
    int32_t GetEntryCount() const;
    // A zero entry outside the list.
    ProfileEntry GetEntryAt(int32_t index) const;
    // The entry with the record's id takes the record's name; no such entry: nothing.
    void UpdateEntryName(const PlayerSummary& record);

    static void RegisterClass(Runtime::ClassBuilder<ProfileWindowMgr>& builder);

private:
    System::Collections::Generic::List<ProfileEntry>* entries = nullptr;
};
