/*
 * Takes the battle manager from prepared formations to a running fight through a numbered state
 * machine that can be spread over frames. MoveNext runs the current number through RunState, keeps
 * the answer in next, and moves on once any wait set by that state is over; a negative number ends
 * the sequence. Await hides the difference between the two ways of running: the routine manager
 * gets a handle to wait for, while RunInPlace has nested routines stepped on the spot. Finish does
 * the last state's work and passes control to the turn controller.
 */
#include "game/features/battle/BattleStartRoutine.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Time.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/PooledModelLoader.h"
#include "game/framework/update/LoadingStage.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleRoundEntry.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

namespace
{
// The battle kind's ninth byte.
constexpr int32_t kNoPreludeByte = 8;
constexpr int32_t kSideSlots = BattleMgr::kSlotCount;

void LogGaveUp(const char* what)
{
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
        (std::string("Battle start: ") + what + " did not finish within 10 s; going on without it").c_str()));
}
} // namespace

// The first call starts the load and answers true, so the starter waits for the handle in current;
// the second call answers false. A null load still costs that one step, with nothing to wait for.
bool LoadGroundRoutine::MoveNext()
{
    current = nullptr;
    if (state != 0)
        return false;
    state = 1;
    if (System::Collections::IEnumerator* load = owner->GetGroundEffects()->LoadRoutine())
        current = CoroutineMgr::StartRoutine(load)->get_Coroutine();
    return true;
}

void LoadGroundRoutine::RegisterClass(Runtime::ClassBuilder<LoadGroundRoutine>& builder)
{
    builder.Field("owner", &LoadGroundRoutine::owner);
    builder.Field("current", &LoadGroundRoutine::current);
    builder.Field("state", &LoadGroundRoutine::state);
}

// Read anew at each use: state 0 picks the way the loading screen is shown by it, state 4 the wait
// and Finish the way it is hidden. The byte must therefore not change while the sequence runs.
bool BattleStartRoutine::NoPrelude() const
{
    return owner->GetBattleKindByte(kNoPreludeByte) != 0;
}

// The model count is tested with <= 0, so a count taken below zero also ends the wait.
bool BattleStartRoutine::WaitOver() const
{
    switch (wait)
    {
    case kModelsLoaded: return owner->GetUnitsLoading() <= 0;
    case kScreenReady: return inPlace || s_ScreenBusy == nullptr || !s_ScreenBusy();
    default: return true;
    }
}

// In place only the routine's own MoveNext is called: what it yields in get_Current is not
// followed. That is why state 0 passes the ground's load itself when in place, as
// LoadGroundRoutine would hand that load to the routine manager. A null routine is nothing to wait
// for.
void BattleStartRoutine::Await(System::Collections::IEnumerator* routine)
{
    if (routine == nullptr)
        return;
    if (!inPlace)
    {
        current = CoroutineMgr::StartRoutine(routine)->get_Coroutine();
        return;
    }
    for (int32_t step = 0; step < kInPlaceSteps && routine->MoveNext(); ++step)
    {
    }
}

// The caller must already have counted this unit in unitsLoading: a unit with the id 0 takes its
// one off here, while for a real load nothing in this method lowers the count.
void BattleStartRoutine::LoadUnitModel(BattleMgr* owner, BattleManData* unit)
{
    const BattleStartServices& services = s_Services;
    // A model the unit's view still holds goes first.
    if (BattleMgr::GetModelHooks().release != nullptr)
        BattleMgr::GetModelHooks().release(unit);
    if (unit->GetUnitId() == 0)
    {
        owner->SetUnitsLoading(owner->GetUnitsLoading() - 1);
        return;
    }
    float valueA = 0.0f;
    float valueB = 0.0f;
    // Slots run from 0 to 8, so ten keys a side cannot collide: side 0 slot 8 gives 8, side 1 slot
    // 0 gives 10.
    const int32_t key = unit->GetSide() * 10 + unit->GetSlot();
    System::Object* request = services.describeModel != nullptr ? services.describeModel(unit, key, valueA, valueB) : nullptr;
    owner->GetModelLoader()->Load(kUnitModelKind, request, unit, true, NuvraEngine::Vector3{0.0f, 0.0f, 0.0f},
                                  NuvraEngine::Quaternion{0.0f, 0.0f, 0.0f, 1.0f}, valueA, valueB);
}

// Answers the next number without storing it. MoveNext needs state unchanged while a wait set here
// is still open.
int32_t BattleStartRoutine::RunState(int32_t number)
{
    BattleTurnMgr* turns = BattleTurnMgr::get_Instance();
    switch (number)
    {
    case 0:
    {
        owner->SetLoading(true);
        // State 1 is also what lets TryBattleScript through its guard in the next step without a
        // separate request.
        turns->SetState(1);
        BattleMgr::CloseOverlayWindows();
        if (NoPrelude())
        {
            LoadingStage::Set(kStageBattle);
            owner->SetLoadProgress(0.0f);
            RequestWaitMgr::ShowLoadingScreen();
        }
        else
            RequestWaitMgr::ShowLoadingScreenFlagged();
        BattleMgr::List<BattleRoundEntry>* entries = owner->GetRoundEntries();
        owner->SetRoundEntryCount(static_cast<uint8_t>(entries->GetCount()));
        // The index is 1 although entry 0 is read below; being non-zero, it makes TryBattleScript
        // take its script id from the second side's tactic.
        owner->SetRoundEntryIndex(1);
        // Without entries a blank one stands in. Each byte falls back by itself: sceneA 5 with
        // sceneB 0 keeps the 5 and takes only defaultSceneB.
        const BattleRoundEntry first = entries->GetCount() > 0 ? (*entries)[0] : BattleRoundEntry{};
        sceneA = first.sceneA != 0 ? first.sceneA : s_Services.defaultSceneA;
        sceneB = first.sceneB != 0 ? first.sceneB : s_Services.defaultSceneB;
        // In place the ground's own load is stepped here.
        Await(inPlace ? owner->GetGroundEffects()->LoadRoutine() : owner->CreateLoadRoutine());
        return 1;
    }
    case 1:
    {
        owner->SetLoadProgress(0.3f);
        owner->GetGroundEffects()->SetVisible(true);
        owner->GetGroundEffects()->HideMarkers();
        turns->Init();
        // The turn controller is in its script step (state 1) here: the battle script is tried.
        turns->TryBattleScript();
        BattleMgr::List<BattleMgr::UnitRow*>* own = owner->GetFormations(false);
        BattleMgr::List<BattleMgr::UnitRow*>* enemy = owner->GetFormations(true);
        // The full total is set before the first request, because empty slots lower it inside the
        // loop. One formation a side gives 9 x 2 = 18; with three empty slots 15 loads are left to
        // wait for.
        owner->SetUnitsLoading(kSideSlots * (own->GetCount() + enemy->GetCount()));
        for (BattleMgr::List<BattleMgr::UnitRow*>* formations : {own, enemy})
            for (int32_t f = 0; f < formations->GetCount(); ++f)
            {
                BattleMgr::UnitRow* row = (*formations)[f];
                for (int32_t slot = 0; slot < kSideSlots; ++slot)
                {
                    // A missing row and a short row both read as empty slots: a row of six units
                    // gives null for the slots 6 to 8, and each of them lowers the count.
                    BattleManData* unit = row != nullptr && slot < row->GetLength() ? row->Data()[slot] : nullptr;
                    if (unit != nullptr)
                        LoadUnitModel(owner, unit);
                    else
                        owner->SetUnitsLoading(owner->GetUnitsLoading() - 1);
                }
            }
        wait = kModelsLoaded;
        return 2;
    }
    case 2:
        owner->SetLoadProgress(0.7f);
        if (s_Services.preloadEffect != nullptr)
            Await(s_Services.preloadEffect(0, kPreloadedEffect));
        return 3;
    case 3:
        if (s_Services.loadBattleScene != nullptr)
            Await(s_Services.loadBattleScene(sceneA, sceneB));
        return 4;
    case 4:
        if (!NoPrelude())
            wait = kScreenReady;
        return 5;
    case 5:
        Finish();
        return -1;
    default:
        return -1;
    }
}

// The order matters: the wave records are loaded before the sides are rebuilt from them, and each
// pass covers both sides before the next one starts, so the ally pass at the end finds both sides
// complete.
void BattleStartRoutine::Finish()
{
    if (UIMgr::HasInstance() && NuvraEngine::Object::op_Implicit(UIMgr::get_Instance()))
        UIMgr::get_Instance()->OpenWindow(kBattleWindowId, System::ArrayOf<int32_t>::New(0));
    owner->ScreenChanges().Fire(BattleScreenChange{BattleScreenChange::Kind::ClearBattleObjects});
    owner->LoadWaveRecords();
    // The player's units joining the field each get their marker (RebuildSide hands them over).
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
        owner->RebuildSide(side);
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
        owner->SumLivingMaxHp(side);
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
        owner->CountLiving(side);
    // An empty place is expected to be a unit whose id is 0, not a null pointer.
    for (int32_t slot = 0; slot < kSideSlots; ++slot)
        for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
            if (BattleManData* unit = owner->GetFormationSlot(side, slot); unit->GetUnitId() != 0)
            {
                unit->ComputeAllyAffinity();
                unit->ApplyAllyBonus();
            }
    owner->SetLoadProgress(1.0f);
    LoadingStage::Set(kStageInWorld);
    owner->ApplyBattleOptions();
    BattleTurnMgr* turns = BattleTurnMgr::get_Instance();
    // Setting the factor to its own value is not idle: SetTimeFactor also applies the animator
    // speed, which now reaches the units just placed.
    turns->SetTimeFactor(turns->GetTimeFactor());
    RequestWaitMgr::HideLoadingScreen(NoPrelude());
    if (SceneMgr::HasInstance() && SceneMgr::get_Instance()->get_SceneKind() != kBattleViewKind)
        SceneMgr::get_Instance()->SetSceneKind(kBattleViewKind, false);
    owner->SetLoading(false);
    owner->SetStartRoutine(nullptr);
    // Tested before StartBattle, which resets the controller's state and would wipe out an end
    // reached while loading.
    if (turns->GetState() == BattleTurnMgr::kBattleOver)
        owner->EndBattle();
    else
        turns->StartBattle();
}

bool BattleStartRoutine::MoveNext()
{
    current = nullptr;
    while (state >= 0)
    {
        if (wait != kNoWait)
        {
            if (!WaitOver())
            {
                // A negative waitStart means the clock is not running; it starts at the first poll
                // that finds the wait still open.
                const float now = NuvraEngine::Time::get_time();
                if (waitStart < 0.0f)
                    waitStart = now;
                // One call in place cannot rely on game time moving on, so polls are counted
                // instead: the 999th open poll still holds, the 1000th gives up.
                if (inPlace ? ++waitPolls < kInPlaceSteps : now - waitStart < kWaitLimit)
                    return true;
                LogGaveUp(wait == kModelsLoaded ? "the unit models' load" : "the loading screen");
            }
            // Clearing the clock and the poll count gives the next wait its full limit. The loop
            // then runs the next state in this same call.
            wait = kNoWait;
            waitStart = -1.0f;
            waitPolls = 0;
            state = next;
            continue;
        }
        next = RunState(state);
        // A wait just set is polled at once, so one that is already over costs no frame.
        if (wait != kNoWait)
            continue;
        state = next;
        // Under the routine manager one state a frame (a started routine is waited for).
        if (!inPlace)
            return state >= 0;
    }
    return false;
}

bool BattleStartRoutine::RunInPlace()
{
    inPlace = true;
    // In place MoveNext answers true only while a wait is open. Stepping the loader between those
    // polls gives the model requests their chance to finish.
    while (MoveNext())
        owner->GetModelLoader()->Step();
    return state < 0;
}

void BattleStartRoutine::RegisterClass(Runtime::ClassBuilder<BattleStartRoutine>& builder)
{
    builder.Field("owner", &BattleStartRoutine::owner);
    builder.Field("current", &BattleStartRoutine::current);
    builder.Field("state", &BattleStartRoutine::state);
    builder.Field("sceneA", &BattleStartRoutine::sceneA);
    builder.Field("sceneB", &BattleStartRoutine::sceneB);
}
