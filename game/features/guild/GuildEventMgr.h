// GuildEventMgr: the guild sign-up of window 118, a plain singleton: the targets (each with its
// name, id, owner and second texts and the id of the guild that owns it), the selected target,
// the target the guild signed up for (0: none), a state (negative: no data yet) and a counter.
// It asks for the list (15/29, empty), signs the guild up for the selected target (15/5 {id})
// and sends the selected target (15/30 {id}). Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

struct GuildEventTarget
{
    System::String* name;
    uint16_t id;
    System::String* ownerText;
    System::String* secondText;
    uint16_t ownerGuildId;

    static void RegisterClass(Runtime::ClassBuilder<GuildEventTarget>& builder);
};

class GuildEventMgr final : public Singleton<GuildEventMgr>
{
public:
    static constexpr uint8_t kGroup = 15;
    static constexpr uint8_t kSignUpSubtype = 5;
    static constexpr uint8_t kListSubtype = 29;
    static constexpr uint8_t kSelectSubtype = 30;

    GuildEventMgr() {}

    void SetTargets(System::ArrayOf<GuildEventTarget>* list) { targets = list; }
    int32_t TargetCount() const;
    // Null outside the list.
    const GuildEventTarget* GetTarget(int32_t index) const;
    const GuildEventTarget* GetSelected() const { return GetTarget(selectedIndex); }
    // Null for id 0 and ids not listed.
    const GuildEventTarget* FindTarget(uint16_t id) const;
    // The first target the guild owns (null for guild 0 or none).
    const GuildEventTarget* FindOwnedBy(uint16_t guildId) const;

    static void RequestList();
    // Nothing without a selected target.
    void SignUp() const;
    void SendSelected() const;

    int32_t selectedIndex = 0;
    uint16_t signedUpId = 0;
    int32_t state = -1;
    int32_t counter = 0;

    static void RegisterClass(Runtime::ClassBuilder<GuildEventMgr>& builder);

private:
    void SendSelectedAs(uint8_t subtype) const;

    System::ArrayOf<GuildEventTarget>* targets = nullptr;
};

// Registers the manager and window 118's class; later calls do nothing.
void RegisterGuildEventClasses();
