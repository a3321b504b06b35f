// ActivityFeatureHandler: window 88's handler of the activity features of kinds 1 to 7.
#include "game/features/activities/FeatureHandlers.h"

#include "game/features/activities/DualRewardActivity.h"
#include "game/features/activities/PackOfferActivity.h"
#include "game/features/activities/PrizeTrackActivity.h"
#include "game/features/activities/RewardRowActivity.h"
#include "game/features/activities/Window88Mgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"

// The feature is made before its handler, and a kind without a case returns before the handler is
// made, so no handler leaves here without a feature. The case labels are the features' own kKind
// constants; a new kind needs a case here, a factory in InstallFeatureHandlers and a place between
// kFirstKind and kLastKind, or OnClaimed will not search it.
ActivityFeatureHandler* ActivityFeatureHandler::New(int32_t kind)
{
    System::Object* feature = nullptr;
    switch (kind)
    {
    case LevelRewardActivity::kKind:
        feature = Runtime::New<LevelRewardActivity>();
        break;
    case ValueRewardActivity::kKind:
        feature = Runtime::New<ValueRewardActivity>();
        break;
    case FundActivity::kKind:
        feature = Runtime::New<FundActivity>();
        break;
    case PrizeTrackActivity::kKind:
        feature = Runtime::New<PrizeTrackActivity>();
        break;
    case TierPackActivity::kKind:
        feature = Runtime::New<TierPackActivity>();
        break;
    case DualRewardActivity::kKind:
        feature = Runtime::New<DualRewardActivity>();
        break;
    case LevelPackActivity::kKind:
        feature = Runtime::New<LevelPackActivity>();
        break;
    default:
        return nullptr;
    }
    ActivityFeatureHandler* handler = Runtime::New<ActivityFeatureHandler>();
    handler->kind = kind;
    handler->feature = feature;
    return handler;
}

int32_t ActivityFeatureHandler::GetState()
{
    // Four tests answer for all seven kinds: the reward rows share one base class (kinds 1 to 3)
    // and the two pack types another (5 and 7).
    if (auto* rows = dynamic_cast<RewardRowActivity*>(feature))
        return rows->GetState();
    if (auto* prize = dynamic_cast<PrizeTrackActivity*>(feature))
        return prize->GetState();
    if (auto* pack = dynamic_cast<PackOfferActivity*>(feature))
        return pack->GetState();
    if (auto* dual = dynamic_cast<DualRewardActivity*>(feature))
        return dual->GetState();
    // Without a feature every cast gives null, and the handler reports 0, the interface's state
    // for not set up.
    return 0;
}

void ActivityFeatureHandler::SetEntry(Window88Entry* entry)
{
    // The tier pack must be tested before PackOfferActivity, its base class. In the other order
    // the base test would match first and run plain Init, and the pack's endTime would not be
    // taken from the entry.
    if (auto* rows = dynamic_cast<RewardRowActivity*>(feature))
        rows->Init(entry);
    else if (auto* prize = dynamic_cast<PrizeTrackActivity*>(feature))
        prize->Init(entry);
    else if (auto* tier = dynamic_cast<TierPackActivity*>(feature))
        tier->InitTier(entry);
    else if (auto* pack = dynamic_cast<PackOfferActivity*>(feature))
        pack->Init(entry);
    else if (auto* dual = dynamic_cast<DualRewardActivity*>(feature))
        dual->Init(entry);
}

// The dual reward's timers and counters may answer later than the refresh.
void ActivityFeatureHandler::Refresh()
{
    // The concrete types are tested here, not the shared bases, because the two pack types each
    // evaluate their offers by different rules.
    if (auto* level = dynamic_cast<LevelRewardActivity*>(feature))
        level->Evaluate();
    else if (auto* value = dynamic_cast<ValueRewardActivity*>(feature))
        value->Evaluate();
    else if (auto* fund = dynamic_cast<FundActivity*>(feature))
        fund->Evaluate();
    else if (auto* prize = dynamic_cast<PrizeTrackActivity*>(feature))
        prize->Evaluate();
    else if (auto* tier = dynamic_cast<TierPackActivity*>(feature))
        tier->Evaluate();
    else if (auto* levelPack = dynamic_cast<LevelPackActivity*>(feature))
        levelPack->Evaluate();
    else if (auto* dual = dynamic_cast<DualRewardActivity*>(feature))
        dual->Evaluate();
}

void ActivityFeatureHandler::Show()
{
    if (auto* level = dynamic_cast<LevelRewardActivity*>(feature))
        level->Show();
    else if (auto* value = dynamic_cast<ValueRewardActivity*>(feature))
        value->Show();
    else if (auto* fund = dynamic_cast<FundActivity*>(feature))
        fund->Show();
    else if (auto* prize = dynamic_cast<PrizeTrackActivity*>(feature))
        prize->Show();
    else if (auto* tier = dynamic_cast<TierPackActivity*>(feature))
        tier->Show();
    else if (auto* dual = dynamic_cast<DualRewardActivity*>(feature))
        dual->Show();
    else if (auto* levelPack = dynamic_cast<LevelPackActivity*>(feature))
        levelPack->Show();
}

void ActivityFeatureHandler::Deactivate()
{
    // The other kinds fall through untouched, so a pack keeps its rows and its selected place
    // after the window leaves it.
    if (auto* fund = dynamic_cast<FundActivity*>(feature))
        fund->Close();
    else if (auto* prize = dynamic_cast<PrizeTrackActivity*>(feature))
        prize->Close();
    else if (auto* dual = dynamic_cast<DualRewardActivity*>(feature))
        dual->Close();
}

void ActivityFeatureHandler::UpdateTime()
{
    // The tier pack's tick is what notices the end time between two refreshes. The level packs
    // have no branch, so time passing changes nothing for them.
    if (auto* prize = dynamic_cast<PrizeTrackActivity*>(feature))
        prize->Tick();
    else if (auto* tier = dynamic_cast<TierPackActivity*>(feature))
        tier->Tick();
    else if (auto* dual = dynamic_cast<DualRewardActivity*>(feature))
        dual->Tick();
}

ActivityFeatureHandler* ActivityFeatureHandler::Current(int32_t kind)
{
    // The pointer starts as null so that a lookup that fills nothing in gives null. The cast also
    // gives null when the slot holds a handler of another class, so callers need only one check.
    IActivityHandler* handler = nullptr;
    Window88Mgr::get_Instance()->GetHandler(kind, handler);
    return dynamic_cast<ActivityFeatureHandler*>(handler);
}

void ActivityFeatureHandler::ShowGain(uint16_t rewardKind, uint32_t amount)
{
    if (s_GainListener != nullptr)
        s_GainListener(RewardEntry{rewardKind, amount});
}

void ActivityFeatureHandler::OnClaimed(int32_t activityId)
{
    // The claim names an activity id while handlers are kept by kind, so each kind's detail id is
    // compared until one matches. An id that matches none ends the loop without effect.
    for (int32_t kind = kFirstKind; kind <= kLastKind; ++kind)
    {
        if (Window88Mgr::GetDetailId(kind) != activityId)
            continue;
        ActivityFeatureHandler* handler = Current(kind);
        // Once the id has matched, a missing handler ends the search; later kinds are not tried.
        if (handler == nullptr)
            return;
        System::Object* feature = handler->feature;
        if (auto* fund = dynamic_cast<FundActivity*>(feature))
        {
            // For a fund that is not bought, OnClaimed is not called at all, so neither its result
            // nor anything else it does takes place.
            if (fund->IsBought())
                ShowGain(1, static_cast<uint32_t>(fund->OnClaimed()));
        }
        else if (auto* pack = dynamic_cast<PackOfferActivity*>(feature))
        {
            // The gain comes from the offer the pack returns, not from the message. Item id 0
            // means there is no item to show, so the listener is not called.
            const OfferRecord offer = pack->OnClaimed();
            if (offer.ItemId() != 0)
                ShowGain(offer.ItemId(), offer.ItemCount());
        }
        else if (auto* dual = dynamic_cast<DualRewardActivity*>(feature))
            ShowGain(1, static_cast<uint32_t>(dual->OnClaimed()));
        else if (auto* prize = dynamic_cast<PrizeTrackActivity*>(feature))
            prize->StartRun();
        // At most one kind is served per claim: the first whose detail id matches.
        return;
    }
}

void ActivityFeatureHandler::OnPrizeCredited()
{
    // This check has to come before Current, which goes straight to get_Instance. A prize credited
    // before the manager exists is ignored.
    if (!Window88Mgr::HasInstance())
        return;
    ActivityFeatureHandler* handler = Current(PrizeTrackActivity::kKind);
    if (handler == nullptr)
        return;
    if (auto* prize = dynamic_cast<PrizeTrackActivity*>(handler->feature))
        prize->OnPrizeCredited();
}

void ActivityFeatureHandler::RegisterClass(Runtime::ClassBuilder<ActivityFeatureHandler>& builder)
{
    builder.Field("kind", &ActivityFeatureHandler::kind);
    builder.Field("feature", &ActivityFeatureHandler::feature);
}

void InstallFeatureHandlers()
{
    // These numbers are kinds. Each lambda carries its kind as a literal and has to agree with the
    // slot it is set for, since New picks the feature from that literal alone.
    Window88Mgr::SetHandlerFactory(1, [] { return static_cast<IActivityHandler*>(ActivityFeatureHandler::New(1)); });
    Window88Mgr::SetHandlerFactory(2, [] { return static_cast<IActivityHandler*>(ActivityFeatureHandler::New(2)); });
    Window88Mgr::SetHandlerFactory(3, [] { return static_cast<IActivityHandler*>(ActivityFeatureHandler::New(3)); });
    Window88Mgr::SetHandlerFactory(4, [] { return static_cast<IActivityHandler*>(ActivityFeatureHandler::New(4)); });
    Window88Mgr::SetHandlerFactory(5, [] { return static_cast<IActivityHandler*>(ActivityFeatureHandler::New(5)); });
    Window88Mgr::SetHandlerFactory(6, [] { return static_cast<IActivityHandler*>(ActivityFeatureHandler::New(6)); });
    Window88Mgr::SetHandlerFactory(7, [] { return static_cast<IActivityHandler*>(ActivityFeatureHandler::New(7)); });
    // From here the numbers are activity ids, not kinds. OnClaimed turns them back into a kind
    // through the manager, so both arguments of a line must be the same id.
    Window88Mgr::SetEventFollowUp(9, [] { ActivityFeatureHandler::OnClaimed(9); });
    Window88Mgr::SetEventFollowUp(10, [] { ActivityFeatureHandler::OnClaimed(10); });
    Window88Mgr::SetEventFollowUp(13, [] { ActivityFeatureHandler::OnClaimed(13); });
    Window88Mgr::SetEventFollowUp(14, [] { ActivityFeatureHandler::OnClaimed(14); });
    Window88Mgr::SetEventFollowUp(15, [] { ActivityFeatureHandler::OnClaimed(15); });
}

void RegisterFeatureHandlerClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // The flag is set before the work, so a call made while registration is still running returns
    // at once as well.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The class is registered before the factories are installed, because the factories create
    // handlers of this class through Runtime::New.
    Runtime::RegisterClass<ActivityFeatureHandler, System::Object>(game, "", "ActivityFeatureHandler");
    InstallFeatureHandlers();
}
