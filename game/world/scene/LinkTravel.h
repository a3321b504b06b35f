// LinkTravel: the player's travel over a travel link (DataMgr::GetLinkRecord: its kind, two places
// and a target), by the link's kind. A walk is the pending travel to a map's point with the link's
// target (PlayerTravel::TravelToTarget); an instance request is TravelRequests::
// SendInstanceRequest with the link id; a teleport is priced action 136 with the link id.
// - CreateLinkTravelOption: the link's TravelOption, whose go callback acts by the kind chosen at
//   creation: 0 walks to the first place; 1 and 3 ask for the instance; 2 walks to the first place
//   when its map is the current scene, else asks for the instance; 4 walks to the first place when
//   the player's side (ByteB of the base record) is 1 and the first map is the current scene, to
//   the second place when the side is 2 and the second map is the current scene, else asks for
//   the instance. These are handed to the result callback at once. The priced kinds wait for the
//   price of action 136 (forced, parameter the link id) and then hand the option over with that
//   cost (a failed ask hands nothing over): 5 teleports; 6 walks to the first place when the walk
//   flag is set, else teleports when the choice's second half is not 0, else walks to the first
//   map at (0, 0) (the player data keeps no group map, so the group-map teleport never applies);
//   7 goes the same way to the return map of the map the player is on (the map row's value6),
//   and gives no option when that map has none. Kinds 8 and above give null at once. Every go
//   callback runs its travel, then the completion action when it is set.
// - TravelToLinkConfirmed: the direct kinds (0 to 4) run the pre-teleport action and travel as
//   their option would; the priced kinds (5 to 7) ask the price of action 136 and then show the
//   teleport dialog (a failed ask runs the cancel action): kind 5 without a middle button, kinds
//   6 and 7 with the walk (text 21697) as middle button, which runs the pre-teleport action and
//   walks to the first place (6) or to the return map at (0, 0) (7; nothing without one). Kinds 8
//   and above do nothing.
// - StartLink: the travel of a link as the player starts it: the priced kinds confirm first
//   (TravelToLinkConfirmed with the completion as pre-teleport action, no cancel action); the
//   direct kinds go at once through their option (CreateLinkTravelOption; choice 0, no walk
//   flag, the completion).
// - InstallWorldMapTravel: the world map's travel button (window 41) starts its point's link, the
//   window going back once the travel has started.
// Main thread.
#pragma once

#include "game/data/records/ArrivalPoint.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

namespace NuvraEngine::Events
{
class EngineAction;
}

namespace System
{
template <class T>
class ArrayOf;
}

// (int32_t choiceLow, int32_t choiceHigh, bool walk, EngineAction* done): a travel option's go.
class TravelGoCallback final : public System::MulticastDelegate
{
};

class TravelOption final : public System::Object
{
public:
    TravelGoCallback* go = nullptr;
    uint16_t linkId = 0;
    int32_t cost = 0;

    void Go(int32_t choiceLow, int32_t choiceHigh, bool walk, NuvraEngine::Events::EngineAction* done);

    static void RegisterClass(Runtime::ClassBuilder<TravelOption>& builder);
};

// (TravelOption* option): the option of a link, null when the link gives none.
class TravelOptionCallback final : public System::MulticastDelegate
{
};

class LinkTravelClosure final : public System::Object
{
public:
    ArrivalPoint link{};
    uint16_t linkId = 0;
    uint16_t returnMap = 0;
    TravelOption* option = nullptr;
    TravelOptionCallback* result = nullptr;
    NuvraEngine::Events::EngineAction* preTeleport = nullptr;
    NuvraEngine::Events::EngineAction* cancel = nullptr;

    void GoFirstPlace(int32_t choiceLow, int32_t choiceHigh, bool walk, NuvraEngine::Events::EngineAction* done);
    void GoSecondPlace(int32_t choiceLow, int32_t choiceHigh, bool walk, NuvraEngine::Events::EngineAction* done);
    void GoInstance(int32_t choiceLow, int32_t choiceHigh, bool walk, NuvraEngine::Events::EngineAction* done);
    void GoTeleport(int32_t choiceLow, int32_t choiceHigh, bool walk, NuvraEngine::Events::EngineAction* done);
    void GoFirstMap(int32_t choiceLow, int32_t choiceHigh, bool walk, NuvraEngine::Events::EngineAction* done);
    void GoReturnMap(int32_t choiceLow, int32_t choiceHigh, bool walk, NuvraEngine::Events::EngineAction* done);
    // The price of action 136 arrived (ok) or could not be had.
    void OnPrice(bool ok, System::ArrayOf<int32_t>* ids);
    // The confirming travel's price: the dialog, or the cancel action.
    void OnConfirmPrice(bool ok, System::ArrayOf<int32_t>* ids);
    // The dialog's middle button: the pre-teleport action, then the walk.
    void OnWalkFirstPlace(System::Object* dialog, int32_t value);
    void OnWalkReturnMap(System::Object* dialog, int32_t value);

    static void RegisterClass(Runtime::ClassBuilder<LinkTravelClosure>& builder);
};

class LinkTravel
{
public:
    static constexpr uint32_t kWalkLabelText = 21697;
    static constexpr uint8_t kFirstPricedKind = 5;
    static constexpr uint8_t kKindCount = 8;

    static void CreateLinkTravelOption(uint16_t linkId, TravelOptionCallback* result);
    static void TravelToLinkConfirmed(uint16_t linkId, NuvraEngine::Events::EngineAction* preTeleport,
                                      NuvraEngine::Events::EngineAction* cancel);
    static void StartLink(uint16_t linkId, NuvraEngine::Events::EngineAction* done);
    static void InstallWorldMapTravel();
};

// Registers the link travel's classes in the game's assembly; later calls do nothing.
void RegisterLinkTravelClasses();
