// PlayerInfoMgr: the other player that the player-info window (108) shows, a plain singleton:
// looking at another player picked in the scene or in the chat. RequestBrief asks the server for
// the player's summary (1/5, reply kind 108; nothing for 0 or the player's own id); the reply's
// summary is kept here (SetPlayer), and the chat's handling of it stores it for inspection
// (StoreInspected, mode 1 only: the inspect flag set, the chat's partner kept as the shown id).
// Two text helpers give the window's title of a value and a name, with text 21461 for none. The
// handler slot is set from outside. A player's actor picked in the scene (PickedTarget, set by
// the scene's target selection) is looked at through InspectTarget (mode 2) or a scene-object
// event 2 (OnSceneObjectEvent): the player id its actor carries is asked for, read through the
// lookup the world installs with its actor component (without one, or for an object that carries
// no player actor, nothing is asked). Main thread.
// Block 3 of the game's features.
#pragma once

#include "game/data/records/PlayerSummary.h"
#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
class String;
}
namespace NuvraEngine
{
class GameObject;
}
class SceneTarget;

// A handler object and whether it is active; a new or cleared slot has none and is inactive.
class HandlerSlot final : public System::Object
{
public:
    System::Object* GetHandler() const { return handler; }
    void SetHandler(System::Object* value) { handler = value; }
    bool IsActive() const { return active; }
    void SetActive(bool value) { active = value; }
    void Clear()
    {
        handler = nullptr;
        active = false;
    }
    static void RegisterClass(Runtime::ClassBuilder<HandlerSlot>& builder);

private:
    System::Object* handler = nullptr;
    bool active = false;
};

// What the player card window answers: closing the card (the window it closes from), the
// relation list and the chat's block list changed (the player concerned).
struct PlayerCardHooks
{
    void (*closeCard)(uint8_t fromWindow) = nullptr;
    void (*relationChanged)() = nullptr;
    void (*blockChanged)(uint32_t playerId) = nullptr;
};

class PlayerInfoMgr final : public Singleton<PlayerInfoMgr>
{
public:
    static constexpr uint32_t kNoneText = 21461;
    static constexpr uint32_t kFirstValueText = 20947;
    static constexpr int8_t kReplyKind = 108;

    PlayerInfoMgr();

    void SetPlayer(const PlayerSummary& summary) { player = summary; }
    const PlayerSummary& GetPlayer() const { return player; }
    // Mode 1: the summary is stored for inspection with the chat's partner as the shown id;
    // other modes change nothing.
    void StoreInspected(int32_t mode, const PlayerSummary& summary, uint32_t partnerId);
    uint32_t GetShownPlayerId() const { return shownPlayerId; }
    static bool IsInspectActive() { return s_InspectActive; }
    static void SetInspectActive(bool value) { s_InspectActive = value; }
    // The card's private chat was opened: the chat panel opens on the private tab next time.
    bool IsPrivateChatOpened() const { return privateChatOpened; }
    void SetPrivateChatOpened(bool value) { privateChatOpened = value; }
    // The card of window 108: the target's id, the window it returns to, whether it shows, and
    // the opener (source) and the card's mode (0 general, 1 guild member, 2 with the rank
    // selector).
    uint32_t GetTargetId() const { return targetId; }
    void SetTargetId(uint32_t value) { targetId = value; }
    int32_t GetReturnWindow() const { return returnWindow; }
    void SetReturnWindow(int32_t value) { returnWindow = value; }
    bool IsCardOpen() const { return cardOpen; }
    void SetCardOpen(bool value) { cardOpen = value; }
    static uint8_t GetSource() { return s_Source; }
    static void SetSource(uint8_t value) { s_Source = value; }
    static uint8_t GetMode() { return s_Mode; }
    static void SetMode(uint8_t value) { s_Mode = value; }
    // The card window's answers to the guild, contact and chat managers, which sit below it: the
    // card installs them when its class registers; without them nothing happens.
    using CardHooks = PlayerCardHooks;
    static void SetCardHooks(const CardHooks& hooks) { s_CardHooks = hooks; }
    static void CloseCard(uint8_t fromWindow)
    {
        if (s_CardHooks.closeCard != nullptr)
            s_CardHooks.closeCard(fromWindow);
    }
    static void OnRelationsChanged()
    {
        if (s_CardHooks.relationChanged != nullptr)
            s_CardHooks.relationChanged();
    }
    static void OnBlockListChanged(uint32_t playerId)
    {
        if (s_CardHooks.blockChanged != nullptr)
            s_CardHooks.blockChanged(playerId);
    }
    HandlerSlot* GetSlot() const { return slot; }
    void SetSlot(HandlerSlot* value) { slot = value; }

    static void RequestBrief(uint32_t id);

    // The player id of the actor a scene object carries: false when it carries no player actor
    // component or no actor; the id is 0 for an actor without player data.
    using ActorPlayerIdLookup = bool (*)(NuvraEngine::GameObject* object, uint32_t& playerId);
    static void SetActorPlayerIdLookup(ActorPlayerIdLookup lookup) { s_ActorPlayerId = lookup; }
    // Mode 2 and a live target: its actor's player is asked for; anything else does nothing.
    static void InspectTarget(int32_t mode, NuvraEngine::GameObject* target);
    // Event 2 on a live object: as InspectTarget.
    static void OnSceneObjectEvent(int32_t event, NuvraEngine::GameObject* object);
    SceneTarget* GetPickedTarget() const { return pickedTarget; }
    void SetPickedTarget(SceneTarget* target) { pickedTarget = target; }
    // Text 21461 for 0, else the text of 20947 + value.
    static System::String* ValueText(uint32_t value);
    // The name without its fixed-field padding; text 21461 when nothing is left.
    static System::String* NameOrDefault(System::String* text);

    static void RegisterClass(Runtime::ClassBuilder<PlayerInfoMgr>& builder);

private:
    static void RequestActorPlayer(NuvraEngine::GameObject* object);

    SceneTarget* pickedTarget;
    HandlerSlot* slot;
    PlayerSummary player;
    uint32_t shownPlayerId = 0;
    bool privateChatOpened = false;
    uint32_t targetId = 0;
    int32_t returnWindow = 0;
    bool cardOpen = false;
    static inline uint8_t s_Source = 0;
    static inline uint8_t s_Mode = 0;
    static inline CardHooks s_CardHooks{};
    static inline bool s_InspectActive = false;
    static inline ActorPlayerIdLookup s_ActorPlayerId = nullptr;
};

// Registers the player info's classes in the game's assembly; later calls do nothing.
void RegisterPlayerInfoClasses();
