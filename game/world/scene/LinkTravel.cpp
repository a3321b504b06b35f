/*
 * Turns a travel link's record into a walk, an instance request or a teleport. Each travel gets
 * its own LinkTravelClosure, which holds the record, and the callbacks bound to it carry the
 * travel through any wait for a price or a dialog answer. StartLink is the entry that splits by
 * kind: direct kinds pass through an option and go in the same call, priced kinds go through the
 * price request and the dialog. The classes must be registered before the first closure is made,
 * so the entry paths call RegisterLinkTravelClasses themselves.
 */
#include "game/world/scene/LinkTravel.h"

#include "engine/scripting/api/events/EngineAction.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/MapRow.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/worldmap/WorldMapMgr.h"
#include "game/world/scene/PlayerTravel.h"
#include "game/world/scene/TravelClosures.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"

using NuvraEngine::Events::EngineAction;

namespace
{
constexpr uint8_t kWalkLink = 0;
constexpr uint8_t kInstanceLink = 1;
constexpr uint8_t kSceneOrInstanceLink = 2;
constexpr uint8_t kInstanceOnlyLink = 3;
constexpr uint8_t kSideLink = 4;
constexpr uint8_t kTeleportLink = 5;
constexpr uint8_t kWalkOrTeleportLink = 6;
constexpr uint8_t kReturnMapLink = 7;

// Binds a member function, fixed at compile time, to a target object. The cast holds because the
// delegate is created with the class of the same Delegate type it is cast to.
template <auto Method, class Delegate>
Delegate* Bound(System::Object* target)
{
    return static_cast<Delegate*>(System::Delegate::Of<Method>(Runtime::ClassOf<Delegate>(), target));
}

void RunIfSet(EngineAction* action)
{
    if (action != nullptr)
        action->Invoke();
}

uint16_t CurrentScene()
{
    // Without a scene manager the scene counts as 0, so the comparisons in DirectGo still have a
    // value to work with.
    return SceneMgr::HasInstance() ? SceneMgr::get_Instance()->GetSceneValue() : 0;
}

// The return map of the map the player stands on; 0 without one (or before the map table).
uint16_t ReturnMapOfCurrentMap()
{
    DataMgr* data = DataMgr::get_Instance();
    // The table is checked first because FindMapRow needs it; the resulting 0 makes a kind 7 link
    // yield a null option.
    if (data->GetMapTable() == nullptr)
        return 0;
    return data->FindMapRow(PlayerDataMgr::get_Instance()->GetMapId()).value6;
}

// The player data keeps no group map: no map is the player's group map.
bool IsPlayerGroupMap(uint16_t)
{
    return false;
}

void WalkTo(uint16_t map, float x, float z, uint8_t targetKind, uint16_t targetId)
{
    // Kind and id share one 32-bit value: the kind in the low bits, the id from bit 16 up. Kind 3
    // with id 5 gives 0x00050003. Both are widened before the shift so that the id's high bits
    // survive.
    PlayerTravel::TravelToTarget(
        TravelTargetValue{map, x, z, static_cast<uint32_t>(targetKind) | (static_cast<uint32_t>(targetId) << 16)}, true);
}

void Teleport(uint16_t linkId)
{
    PaidActionMgr::get_Instance()->Perform(TravelRequests::kTeleportAction, nullptr, linkId);
}

// The go callback of a direct kind (0 to 4), chosen now.
TravelGoCallback* DirectGo(LinkTravelClosure* closure)
{
    const ArrivalPoint& link = closure->link;
    // The scene is read when the callback is chosen, not when it runs, so an option kept across a
    // scene change still acts on the earlier choice.
    const uint16_t scene = CurrentScene();
    switch (link.kind)
    {
    case kWalkLink:
        return Bound<&LinkTravelClosure::GoFirstPlace, TravelGoCallback>(closure);
    case kSceneOrInstanceLink:
        if (link.mapId == scene)
            return Bound<&LinkTravelClosure::GoFirstPlace, TravelGoCallback>(closure);
        break;
    case kSideLink:
    {
        // Each side may walk only to its own place. With first map 10, second map 20 and scene 20,
        // side 2 gets GoSecondPlace, while side 1 falls through to the instance request, as does
        // any other side value.
        const uint8_t side = PlayerDataMgr::get_Instance()->GetBaseRecord().byte4;
        if (side == 1 && link.mapId == scene)
            return Bound<&LinkTravelClosure::GoFirstPlace, TravelGoCallback>(closure);
        if (side == 2 && link.value5 == scene)
            return Bound<&LinkTravelClosure::GoSecondPlace, TravelGoCallback>(closure);
        break;
    }
    default:
        break;
    }
    // Kinds 1 and 3 arrive here through the default case, kinds 2 and 4 when their map is not the
    // current scene.
    return Bound<&LinkTravelClosure::GoInstance, TravelGoCallback>(closure);
}

LinkTravelClosure* NewClosure(uint16_t linkId)
{
    // Registration comes before New, which needs the class; the delegate classes used by Bound are
    // registered in the same call.
    RegisterLinkTravelClasses();
    auto* closure = Runtime::New<LinkTravelClosure>();
    closure->linkId = linkId;
    // The record is stored by value, so the callbacks that run after the price or the dialog read
    // the link as it was at this moment.
    closure->link = DataMgr::get_Instance()->GetLinkRecord(linkId);
    return closure;
}

TravelOption* NewOption(TravelGoCallback* go, uint16_t linkId)
{
    auto* option = Runtime::New<TravelOption>();
    option->go = go;
    option->linkId = linkId;
    return option;
}

void AskTeleportPrice(LinkTravelClosure* closure, IdsCallback* callback)
{
    // The answer comes back through the callback, OnPrice for an option or OnConfirmPrice for a
    // confirmed travel. Both are bound to this closure, so its fields must be filled in before
    // this call.
    PaidActionMgr::get_Instance()->RequestOne(TravelRequests::kTeleportAction, callback, true, closure->linkId);
}

// The completion the world map's travel hands over, as an action.
class LinkDoneCall final : public System::Object
{
public:
    void (*done)() = nullptr;
    void Run()
    {
        if (done != nullptr)
            done();
    }
    static void RegisterClass(Runtime::ClassBuilder<LinkDoneCall>& builder)
    {
        builder.Method<&LinkDoneCall::Run>("Run");
    }
};

// A direct link's option as StartLink receives it: it goes at once (choice 0, no walk flag).
class LinkStartCall final : public System::Object
{
public:
    EngineAction* done = nullptr;
    void OnOption(TravelOption* option)
    {
        // A link without an option arrives as null; then neither the travel nor the completion
        // runs.
        if (option != nullptr)
            option->Go(0, 0, false, done);
    }
    static void RegisterClass(Runtime::ClassBuilder<LinkStartCall>& builder)
    {
        builder.Field("done", &LinkStartCall::done);
        builder.Method<&LinkStartCall::OnOption>("OnOption");
    }
};
} // namespace

void TravelOption::Go(int32_t choiceLow, int32_t choiceHigh, bool walk, EngineAction* done)
{
    // The completion is run by the go callback itself, so an option without one also leaves done
    // uncalled.
    if (go != nullptr)
        go->Invoke(choiceLow, choiceHigh, walk, done);
}

void LinkTravelClosure::GoFirstPlace(int32_t, int32_t, bool, EngineAction* done)
{
    WalkTo(link.mapId, link.offsetX, link.offsetZ, link.value9, link.value10);
    // The completion follows the travel call directly; nothing here waits for the player to
    // arrive.
    RunIfSet(done);
}

void LinkTravelClosure::GoSecondPlace(int32_t, int32_t, bool, EngineAction* done)
{
    // The second place has its own map and coordinates (value5 to value7) but shares the target,
    // value9 and value10, with the first.
    WalkTo(link.value5, link.value6, link.value7, link.value9, link.value10);
    RunIfSet(done);
}

void LinkTravelClosure::GoInstance(int32_t, int32_t, bool, EngineAction* done)
{
    TravelRequests::SendInstanceRequest(linkId);
    RunIfSet(done);
}

void LinkTravelClosure::GoTeleport(int32_t, int32_t, bool, EngineAction* done)
{
    Teleport(linkId);
    RunIfSet(done);
}

void LinkTravelClosure::GoFirstMap(int32_t, int32_t choiceHigh, bool walk, EngineAction* done)
{
    // The walk flag wins over the choice. With walk false, choiceHigh 1 teleports and choiceHigh 0
    // walks to the map's (0, 0) without a target; with walk true, even choiceHigh 1 walks to the
    // link's exact place and target.
    if (walk)
        WalkTo(link.mapId, link.offsetX, link.offsetZ, link.value9, link.value10);
    else if (choiceHigh != 0 ||
             (IsPlayerGroupMap(link.mapId) && PlayerDataMgr::get_Instance()->GetMapId() != link.mapId))
        Teleport(linkId);
    else
        WalkTo(link.mapId, 0.0f, 0.0f, 0, 0);
    RunIfSet(done);
}

void LinkTravelClosure::GoReturnMap(int32_t, int32_t choiceHigh, bool walk, EngineAction* done)
{
    // Unlike GoFirstMap, both walking cases end at the same point, so the walk flag only rules out
    // the teleport. returnMap is the one stored when the option was created and is not 0, since no
    // callback is bound for 0.
    if (!walk && (choiceHigh != 0 ||
                  (IsPlayerGroupMap(returnMap) && PlayerDataMgr::get_Instance()->GetMapId() != returnMap)))
        Teleport(linkId);
    else
        WalkTo(returnMap, 0.0f, 0.0f, 0, 0);
    RunIfSet(done);
}

void LinkTravelClosure::OnPrice(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    // The cost is filled in before the option is handed over, so the receiver never sees a priced
    // option without its price step done. The option already exists because CreateLinkTravelOption
    // sets it before asking.
    option->cost = PaidActionMgr::get_Instance()->GetCostAmount(TravelRequests::kTeleportAction);
    if (result != nullptr)
        result->Invoke(static_cast<TravelOption*>(option));
}

void LinkTravelClosure::OnConfirmPrice(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
    {
        RunIfSet(cancel);
        return;
    }
    if (link.kind == kTeleportLink)
    {
        TravelRequests::ShowTeleportDialog(linkId, TextUtil::GetEmptyText(), nullptr, preTeleport, cancel);
        return;
    }
    // Only kinds 5 to 7 ask for this price and 5 has returned above, so the second branch means
    // kind 7.
    DialogCallback* walk = link.kind == kWalkOrTeleportLink
                               ? Bound<&LinkTravelClosure::OnWalkFirstPlace, DialogCallback>(this)
                               : Bound<&LinkTravelClosure::OnWalkReturnMap, DialogCallback>(this);
    TravelRequests::ShowTeleportDialog(linkId, TextUtil::GetText(LinkTravel::kWalkLabelText), walk, preTeleport,
                                       cancel);
}

void LinkTravelClosure::OnWalkFirstPlace(System::Object*, int32_t)
{
    RunIfSet(preTeleport);
    WalkTo(link.mapId, link.offsetX, link.offsetZ, link.value9, link.value10);
}

void LinkTravelClosure::OnWalkReturnMap(System::Object*, int32_t)
{
    RunIfSet(preTeleport);
    // The return map is looked up at the click, not taken from the returnMap field, which the
    // confirming path leaves at 0. It therefore follows the map the player is on when answering.
    const uint16_t map = ReturnMapOfCurrentMap();
    if (map != 0)
        WalkTo(map, 0.0f, 0.0f, 0, 0);
}

void LinkTravel::CreateLinkTravelOption(uint16_t linkId, TravelOptionCallback* result)
{
    LinkTravelClosure* closure = NewClosure(linkId);
    closure->result = result;
    const auto hand = [result](TravelOption* option) {
        if (result != nullptr)
            result->Invoke(option);
    };
    // Direct kinds need no price, so the result callback runs before this function returns.
    if (closure->link.kind < kFirstPricedKind)
    {
        closure->option = NewOption(DirectGo(closure), linkId);
        hand(closure->option);
        return;
    }
    TravelGoCallback* go = nullptr;
    switch (closure->link.kind)
    {
    case kTeleportLink:
        go = Bound<&LinkTravelClosure::GoTeleport, TravelGoCallback>(closure);
        break;
    case kWalkOrTeleportLink:
        go = Bound<&LinkTravelClosure::GoFirstMap, TravelGoCallback>(closure);
        break;
    case kReturnMapLink:
        closure->returnMap = ReturnMapOfCurrentMap();
        if (closure->returnMap != 0)
            go = Bound<&LinkTravelClosure::GoReturnMap, TravelGoCallback>(closure);
        break;
    default:
        break;
    }
    // Reached with no callback for kind 7 without a return map and for kinds 8 and above; the
    // caller gets null now and no price is asked.
    if (go == nullptr)
    {
        hand(nullptr);
        return;
    }
    closure->option = NewOption(go, linkId);
    AskTeleportPrice(closure, Bound<&LinkTravelClosure::OnPrice, IdsCallback>(closure));
}

void LinkTravel::TravelToLinkConfirmed(uint16_t linkId, EngineAction* preTeleport, EngineAction* cancel)
{
    LinkTravelClosure* closure = NewClosure(linkId);
    closure->preTeleport = preTeleport;
    closure->cancel = cancel;
    // Kinds 8 and above end here with neither preTeleport nor cancel run.
    if (closure->link.kind >= kKindCount)
        return;
    if (closure->link.kind < kFirstPricedKind)
    {
        RunIfSet(preTeleport);
        // The completion is null because preTeleport has already run; passing it on would run it
        // twice.
        DirectGo(closure)->Invoke(0, 0, false, static_cast<EngineAction*>(nullptr));
        return;
    }
    AskTeleportPrice(closure, Bound<&LinkTravelClosure::OnConfirmPrice, IdsCallback>(closure));
}

void LinkTravel::StartLink(uint16_t linkId, EngineAction* done)
{
    const uint8_t kind = DataMgr::get_Instance()->GetLinkRecord(linkId).kind;
    if (kind >= kFirstPricedKind && kind < kKindCount)
    {
        // Here done runs when the player picks an answer that travels, before the travel; for
        // direct kinds it runs after the travel call.
        TravelToLinkConfirmed(linkId, done, nullptr);
        return;
    }
    if (kind >= kKindCount)
        return;
    // LinkStartCall is created before any closure, so registration cannot be left to NewClosure.
    RegisterLinkTravelClasses();
    auto* start = Runtime::New<LinkStartCall>();
    start->done = done;
    CreateLinkTravelOption(linkId, Bound<&LinkStartCall::OnOption, TravelOptionCallback>(start));
}

void LinkTravel::InstallWorldMapTravel()
{
    // The current hooks are read, one is replaced and the whole set is written back, which keeps
    // the other hooks as they were.
    WorldMapMgr::Hooks hooks = WorldMapMgr::GetHooks();
    hooks.walkTo = [](uint16_t linkId, void (*started)()) {
        RegisterLinkTravelClasses();
        // The started callback is a plain function pointer, while StartLink takes an action bound
        // to an object; this object bridges the two.
        auto* call = Runtime::New<LinkDoneCall>();
        call->done = started;
        StartLink(linkId, Bound<&LinkDoneCall::Run, EngineAction>(call));
    };
    WorldMapMgr::SetHooks(hooks);
}

void TravelOption::RegisterClass(Runtime::ClassBuilder<TravelOption>& builder)
{
    builder.Field("go", &TravelOption::go);
    builder.Field("linkId", &TravelOption::linkId);
    builder.Field("cost", &TravelOption::cost);
}

void LinkTravelClosure::RegisterClass(Runtime::ClassBuilder<LinkTravelClosure>& builder)
{
    builder.Field("linkId", &LinkTravelClosure::linkId);
    builder.Field("returnMap", &LinkTravelClosure::returnMap);
    builder.Field("option", &LinkTravelClosure::option);
    builder.Field("result", &LinkTravelClosure::result);
    builder.Field("preTeleport", &LinkTravelClosure::preTeleport);
    builder.Field("cancel", &LinkTravelClosure::cancel);
    builder.Method<&LinkTravelClosure::OnPrice>("OnPrice");
    builder.Method<&LinkTravelClosure::OnConfirmPrice>("OnConfirmPrice");
}

void RegisterLinkTravelClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // The flag is set before the work, so a nested call during registration returns at once.
    s_Registered = true;
    RegisterTravelClosureClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TravelOption, System::Object>(game, "", "TravelOption");
    Runtime::RegisterClass<LinkTravelClosure, System::Object>(game, "", "LinkTravelClosure");
    Runtime::RegisterClass<LinkDoneCall, System::Object>(game, "", "LinkDoneCall");
    Runtime::RegisterClass<LinkStartCall, System::Object>(game, "", "LinkStartCall");
    Runtime::RegisterClass<TravelGoCallback, System::MulticastDelegate>(game, "", "TravelGoCallback");
    Runtime::RegisterClass<TravelOptionCallback, System::MulticastDelegate>(game, "", "TravelOptionCallback");
}
