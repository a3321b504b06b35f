// The player's priced travel: the instance-entry request, the teleport dialog and the paid travel
// choice, each a small closure object holding what its callbacks need.
// - SendInstanceRequest: 2/27 with the 16-bit id.
// - ShowTeleportDialog: the rich dialog of window 1 with the price of action 136 for the link;
//   buttons: left the cancel (10, the captured cancel action when set), middle the caller's
//   callback (11, the caller's label; none hides the button), right the teleport (999, text
//   20674: the captured pre-teleport action when set, then action 136 with the link id). Titles
//   21700 and 21698 with a middle button, else 21702 and 21701; second text 21699; the icon the
//   cached UI sprite kTeleportIcon. False when the dialog window is not there.
// - CreatePaidChoiceRequest: asks the price of action 139 (forced, parameter 0); once it is known
//   the request, its cost set to that price, goes to the result callback (a failed ask: nothing).
//   The request's Choose travels to the choice's target (no arrival callback, pending) when the
//   choice travels, else performs action 139 with the choice's value, byte and second value as
//   payload; then the completion action runs when set. A request is chosen once: a second Choose
//   does nothing (the action is not paid for twice).
// Main thread.
#pragma once

#include "game/world/scene/PlayerTravel.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

class DialogCallback;

namespace NuvraEngine::Events
{
class EngineAction;
}

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

// One priced choice: travel to the target, or hand the three values to action 139.
struct PaidTravelChoice
{
    bool travel = false;
    TravelTargetValue target{};
    uint16_t value = 0;
    uint8_t byteValue = 0;
    uint16_t secondValue = 0;
};

class PaidChoiceRequest;

// (PaidChoiceRequest* request): the priced request, once its cost is known.
class PaidChoiceCallback final : public System::MulticastDelegate
{
};

class TeleportDialogClosure final : public System::Object
{
public:
    NuvraEngine::Events::EngineAction* preTeleport = nullptr;
    NuvraEngine::Events::EngineAction* cancel = nullptr;
    uint16_t linkId = 0;

    void OnTeleport(System::Object* dialog, int32_t value);
    void OnCancel(System::Object* dialog, int32_t value);

    static void RegisterClass(Runtime::ClassBuilder<TeleportDialogClosure>& builder);
};

class PaidChoiceClosure final : public System::Object
{
public:
    PaidChoiceCallback* result = nullptr;
    PaidChoiceRequest* request = nullptr;

    // The price of action 139 arrived (ok) or could not be had.
    void OnPrice(bool ok, System::ArrayOf<int32_t>* ids);
    void OnChoice(const PaidTravelChoice& choice, NuvraEngine::Events::EngineAction* done);

    static void RegisterClass(Runtime::ClassBuilder<PaidChoiceClosure>& builder);
};

class PaidChoiceRequest final : public System::Object
{
public:
    PaidTravelChoice choice{};
    int32_t cost = 0;
    PaidChoiceClosure* closure = nullptr;
    bool chosen = false;

    void Choose(NuvraEngine::Events::EngineAction* done)
    {
        if (chosen)
            return;
        chosen = true;
        closure->OnChoice(choice, done);
    }

    static void RegisterClass(Runtime::ClassBuilder<PaidChoiceRequest>& builder);
};

class TravelRequests
{
public:
    static constexpr uint8_t kInstanceGroup = 2;
    static constexpr uint8_t kInstanceSubtype = 27;
    static constexpr int32_t kTeleportAction = 136;
    static constexpr int32_t kChoiceAction = 139;
    static constexpr uint32_t kTitleText = 21702;
    static constexpr uint32_t kBodyText = 21701;
    static constexpr uint32_t kTitleWithMiddleText = 21700;
    static constexpr uint32_t kBodyWithMiddleText = 21698;
    static constexpr uint32_t kSecondText = 21699;
    static constexpr uint32_t kTeleportLabel = 20674;
    static constexpr int32_t kCancelButton = 10;
    static constexpr int32_t kMiddleButton = 11;
    static constexpr int32_t kTeleportButton = 999;
    static constexpr const char* kTeleportIcon = "icon_teleport";

    static void SendInstanceRequest(uint16_t id);
    static bool ShowTeleportDialog(uint16_t linkId, System::String* label, DialogCallback* middle,
                                   NuvraEngine::Events::EngineAction* preTeleport,
                                   NuvraEngine::Events::EngineAction* cancel);
    static void CreatePaidChoiceRequest(const PaidTravelChoice& choice, PaidChoiceCallback* result);
};

// Registers the closures' classes in the game's assembly; later calls do nothing.
void RegisterTravelClosureClasses();
