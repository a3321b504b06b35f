/*
 * Carries a priced travel request from the question to the answer. Each request makes a closure
 * object that keeps the caller's values, and delegates bound to that closure bring the later
 * button press or price back to them. The teleport dialog reads its price while it is being built;
 * the paid choice waits for the price to arrive and then hands the caller a request to choose
 * with. Performing and pricing both go through PaidActionMgr.
 */
#include "game/world/scene/TravelClosures.h"

#include "engine/scripting/api/events/EngineAction.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// The delegate is created with the runtime class of Delegate, which is what makes the cast to that
// type valid.
template <auto Method, class Delegate>
Delegate* ClosureCallback(System::Object* closure)
{
    return static_cast<Delegate*>(System::Delegate::Of<Method>(Runtime::ClassOf<Delegate>(), closure));
}

void RunAction(NuvraEngine::Events::EngineAction* action)
{
    if (action != nullptr)
        action->Invoke();
}
} // namespace

// The pre-teleport action runs before the paid action is asked for, so whatever it prepares is
// done by then.
void TeleportDialogClosure::OnTeleport(System::Object*, int32_t)
{
    RunAction(preTeleport);
    PaidActionMgr::get_Instance()->Perform(TravelRequests::kTeleportAction, nullptr, linkId);
}

void TeleportDialogClosure::OnCancel(System::Object*, int32_t)
{
    RunAction(cancel);
}

// The price is read from PaidActionMgr, not from the ids passed in. On failure the result callback
// is never invoked, so a caller must not wait for it.
void PaidChoiceClosure::OnPrice(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    request->cost = PaidActionMgr::get_Instance()->GetCostAmount(TravelRequests::kChoiceAction);
    if (result != nullptr)
        result->Invoke(static_cast<System::Object*>(request));
}

// The completion action runs as soon as the travel or the paid action has been asked for; nothing
// here waits for the outcome.
void PaidChoiceClosure::OnChoice(const PaidTravelChoice& choice, NuvraEngine::Events::EngineAction* done)
{
    if (choice.travel)
    {
        PlayerTravel::TravelToTarget(choice.target, true);
    }
    else
    {
        // The order of the writes is the layout of the payload: value, byte, second value.
        // DetachBody has to follow the last write and precede GetDetached, whose result is handed
        // on as the data.
        PacketCodec::WriteUInt16(choice.value);
        PacketCodec::WriteByte(choice.byteValue);
        PacketCodec::WriteUInt16(choice.secondValue);
        PacketCodec::DetachBody();
        PaidActionMgr::get_Instance()->PerformWithData(TravelRequests::kChoiceAction, PacketCodec::GetDetached(),
                                                       nullptr, 0);
    }
    RunAction(done);
}

// Send takes no payload argument, so the id has to be in the codec before the call.
void TravelRequests::SendInstanceRequest(uint16_t id)
{
    PacketCodec::WriteUInt16(id);
    NetClient::Send(kInstanceGroup, kInstanceSubtype, false);
}

bool TravelRequests::ShowTeleportDialog(uint16_t linkId, System::String* label, DialogCallback* middle,
                                        NuvraEngine::Events::EngineAction* preTeleport,
                                        NuvraEngine::Events::EngineAction* cancel)
{
    // The closure's class must be registered before an object of it is made.
    RegisterTravelClosureClasses();
    auto* closure = Runtime::New<TeleportDialogClosure>();
    closure->preTeleport = preTeleport;
    closure->cancel = cancel;
    closure->linkId = linkId;
    const bool withMiddle = middle != nullptr;
    System::String* title = TextUtil::GetText(withMiddle ? kTitleWithMiddleText : kTitleText);
    System::String* body = TextUtil::GetText(withMiddle ? kBodyWithMiddleText : kBodyText);
    // The price becomes text once, so this string does not follow a price that changes while the
    // dialog is open.
    const std::string cost = std::to_string(PaidActionMgr::get_Instance()->GetCostAmount(kTeleportAction));
    System::String* empty = TextUtil::GetEmptyText();
    return PromptMgr::get_Instance()->ShowRichDialog(
        title, body, TextUtil::GetText(kSecondText), UIMgr::GetCachedAsset(System::String::NewUtf8(kTeleportIcon)),
        System::String::NewUtf8(cost.c_str()), empty, nullptr, empty,
        ClosureCallback<&TeleportDialogClosure::OnCancel, DialogCallback>(closure), kCancelButton, middle,
        kMiddleButton, label, ClosureCallback<&TeleportDialogClosure::OnTeleport, DialogCallback>(closure),
        kTeleportButton, TextUtil::GetText(kTeleportLabel));
}

// Closure and request point at each other: OnPrice needs the request to fill in its cost, and
// Choose needs the closure to carry out the choice. Both links are set before the price is asked
// for, so they are there even if the callback runs within that call.
void TravelRequests::CreatePaidChoiceRequest(const PaidTravelChoice& choice, PaidChoiceCallback* result)
{
    RegisterTravelClosureClasses();
    auto* closure = Runtime::New<PaidChoiceClosure>();
    closure->result = result;
    closure->request = Runtime::New<PaidChoiceRequest>();
    closure->request->choice = choice;
    closure->request->closure = closure;
    PaidActionMgr::get_Instance()->RequestOne(kChoiceAction,
                                              ClosureCallback<&PaidChoiceClosure::OnPrice, IdsCallback>(closure), true, 0);
}

void TeleportDialogClosure::RegisterClass(Runtime::ClassBuilder<TeleportDialogClosure>& builder)
{
    builder.Field("preTeleport", &TeleportDialogClosure::preTeleport);
    builder.Field("cancel", &TeleportDialogClosure::cancel);
    builder.Field("linkId", &TeleportDialogClosure::linkId);
    builder.Method<&TeleportDialogClosure::OnTeleport>("OnTeleport");
    builder.Method<&TeleportDialogClosure::OnCancel>("OnCancel");
}

void PaidChoiceClosure::RegisterClass(Runtime::ClassBuilder<PaidChoiceClosure>& builder)
{
    builder.Field("result", &PaidChoiceClosure::result);
    builder.Field("request", &PaidChoiceClosure::request);
    builder.Method<&PaidChoiceClosure::OnPrice>("OnPrice");
}

void PaidChoiceRequest::RegisterClass(Runtime::ClassBuilder<PaidChoiceRequest>& builder)
{
    builder.Field("cost", &PaidChoiceRequest::cost);
    builder.Field("closure", &PaidChoiceRequest::closure);
    builder.Field("chosen", &PaidChoiceRequest::chosen);
}

void RegisterTravelClosureClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations below, so a nested call returns at once.
    s_Registered = true;
    RegisterPaidActionClasses();
    RegisterPromptViewClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TeleportDialogClosure, System::Object>(game, "", "TeleportDialogClosure");
    Runtime::RegisterClass<PaidChoiceClosure, System::Object>(game, "", "PaidChoiceClosure");
    Runtime::RegisterClass<PaidChoiceRequest, System::Object>(game, "", "PaidChoiceRequest");
    Runtime::RegisterClass<PaidChoiceCallback, System::MulticastDelegate>(game, "", "PaidChoiceCallback");
}
