#include "game/features/battle/BattleStagedActions.h"

#include "engine/scripting/api/core/Object.h"
#include "game/framework/TextUtil.h"
#include "game/script/ActionArgs.h"
#include "game/script/EventActionTable.h"
#include "game/script/SequencePlayer.h"
#include "game/script/SequenceStep.h"
#include "game/script/StagedSteps.h"
#include "game/features/battle/BattleSequence.h"
#include "game/script/EventScriptRun.h"
#include "game/script/WindowStep.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/objectives/ObjectiveMgr.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/scene/SceneSkipState.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

namespace
{
using ActionArgs::End;
using ActionArgs::Or;
using ActionArgs::Present;
using ActionArgs::Within;
using Values = System::ArrayOf<int32_t>;

constexpr int32_t kFieldKind = 5;
constexpr int32_t kDefaultWait = 100;
constexpr int32_t kBattleWindow = 46;
constexpr int32_t kBattleWindowWait = 500;

SequencePlayer& Battle()
{
    return *BattleSequence::get_Instance()->GetSequence();
}

void Append(const StepBuilder& step)
{
    Battle().AppendStep(step.Get());
}

void AppendWait(StepBuilder& step, int32_t ms)
{
    Append(step.Wait(ms));
}

// Not in a battle: the script ends and the action does nothing else.
bool RefusedOutsideBattle(EventScriptRun& run)
{
    if (BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsInBattle())
        return false;
    End(run);
    return true;
}

int32_t SideOf(int32_t flag)
{
    return flag == 2 ? 1 : 0;
}

int32_t UnitKindOf(int32_t flag)
{
    return flag == 2 ? 7 : 6;
}

// The slots (0-8) of the side's units with the key; by the second key when byKey2.
template <class Visit>
int32_t ForEachSlot(int32_t sideFlag, int32_t key, bool byKey2, Visit visit)
{
    if (!Within(key, 1, 65535))
        return 0;
    BattleMgr* battle = BattleMgr::get_Instance();
    System::Collections::Generic::List<int32_t>* slots =
        byKey2 ? battle->FindSlotsByForm(SideOf(sideFlag), static_cast<uint16_t>(key))
               : battle->FindSlotsByTemplate(SideOf(sideFlag), static_cast<uint16_t>(key));
    const int32_t count = slots == nullptr ? 0 : slots->GetCount();
    for (int32_t i = 0; i < count; ++i)
        visit(slots->Get(i) - 1);
    return count;
}

// 502: text a2 for a3 ms over the field (mode 3) or the units of keys a6-a12 (side a1).
void UnitSpeech(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (SceneSkipState::IsSkipSet() || RefusedOutsideBattle(run))
        return;
    const int32_t mode = v->At(1);
    System::String* text = Present(v, 2) ? TextUtil::GetText(static_cast<uint32_t>(v->At(2))) : nullptr;
    if (!Within(mode, 1, 3) || text == nullptr || text->GetLength() == 0 || !Within(v->At(3), 1, 30000) ||
        (mode == 3 && !BattleSequence::get_Instance()->HasFieldObject()))
    {
        End(run);
        return;
    }
    StepBuilder step;
    step.Command(1).Chain(1).Duration(v->At(3)).Extra(0, v->At(2));
    if (mode == 3)
    {
        Append(step.TargetKind(kFieldKind));
        AppendWait(step, v->At(3));
        return;
    }
    int32_t appended = 0;
    for (int32_t n = 6; n <= 12; ++n)
        if (Present(v, n))
            appended += ForEachSlot(mode, v->At(n), false,
                                    [&](int32_t slot) { Append(step.TargetKind(UnitKindOf(mode)).TargetId(slot)); });
    if (appended > 0)
        AppendWait(step, v->At(3));
}

// 510: only in a battle.
void RequireBattle(EventActionTable&, EventScriptRun& run, Values*)
{
    RefusedOutsideBattle(run);
}

// 511: effect a3 (variant a2: 3 stops the units' effect) on the field (mode 3) or the units of
// keys a6-a12 (side a1), then a wait of a15.
void UnitEffect(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (RefusedOutsideBattle(run))
        return;
    const int32_t mode = v->At(1);
    const int32_t variant = v->At(2);
    if (!Within(mode, 1, 3) || !Within(variant, 1, 3) || !Present(v, 3) ||
        (mode == 3 && !BattleSequence::get_Instance()->HasFieldObject()))
    {
        End(run);
        return;
    }
    StepBuilder step;
    if (v->At(5) == 2)
        step.Extra(2, 1);
    step.TargetId2(v->At(3)).Duration(Or(v, 4, kDefaultWait)).Chain(1);
    if (variant == 2)
        step.Extra(1, 1);
    if (mode == 3)
    {
        Append(step.TargetKind(kFieldKind).Command(2).Extra(0, v->At(5) == 2 ? 2 : 1));
    }
    else
    {
        int32_t appended = 0;
        for (int32_t n = 6; n <= 12; ++n)
            if (Present(v, n))
                appended += ForEachSlot(mode, v->At(n), false, [&](int32_t slot) {
                    Append(step.TargetKind(UnitKindOf(mode)).TargetId(slot).Command(variant == 3 ? 10 : 2).Extra(0, 1));
                });
        if (appended == 0)
            return;
    }
    AppendWait(step, Or(v, 15, kDefaultWait));
}

// 512: animation a21 on the field (mode 3), or animations a21-a27 on the units of keys a11-a17.
void UnitAnimation(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (RefusedOutsideBattle(run))
        return;
    const int32_t mode = v->At(1);
    const int32_t duration = Or(v, 4, kDefaultWait);
    if (!Within(mode, 1, 3) ||
        (mode == 3 && (!Within(v->At(21), 0, 15) || !BattleSequence::get_Instance()->HasFieldObject())))
    {
        End(run);
        return;
    }
    StepBuilder step;
    if (mode == 3)
    {
        Append(step.TargetKind(kFieldKind).Command(3).Chain(1).TargetId2(v->At(21)).Duration(duration));
        AppendWait(step, duration);
        return;
    }
    int32_t appended = 0;
    for (int32_t n = 11; n <= 17; ++n)
    {
        if (!Present(v, n) || !Within(v->At(n + 10), 0, 15))
            continue;
        appended += ForEachSlot(mode, v->At(n), false, [&](int32_t slot) {
            Append(step.TargetKind(UnitKindOf(mode))
                       .TargetId(slot)
                       .Command(3)
                       .Chain(1)
                       .TargetId2(v->At(n + 10))
                       .Duration(duration));
        });
    }
    if (appended > 0)
        AppendWait(step, duration);
}

// 518: the colour fade, waiting its own duration.
void BattleColourFade(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (RefusedOutsideBattle(run))
        return;
    if (!AppendColourFadeSteps(Battle(), v, 1))
        End(run);
}

// 519: operation (a4, a5) on the first unit of (side a1, key a3; by the second key when a2).
void UnitOperation(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (RefusedOutsideBattle(run))
        return;
    if (!Present(v, 3) || !Present(v, 4) || !Present(v, 5))
    {
        End(run);
        return;
    }
    int32_t first = -1;
    ForEachSlot(v->At(1), v->At(3), v->At(2) != 0, [&](int32_t slot) {
        if (first < 0)
            first = slot;
    });
    if (first < 0)
        return;
    const int32_t duration = Or(v, 6, 1000);
    StepBuilder step;
    Append(step.TargetKind(0)
               .Command(16)
               .Extra(0, SideOf(v->At(1)))
               .Extra(1, first)
               .Extra(2, v->At(4))
               .Extra(3, v->At(5))
               .Duration(duration));
    AppendWait(step, duration);
}

// 521: the battle presentation's mode a1 over a2 ms (1000); also outside a battle.
void PresentationMode(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (!Within(v->At(1), 1, 3))
    {
        End(run);
        return;
    }
    StepBuilder step;
    Append(step.TargetKind(0).Command(17).Extra(0, v->At(1)).Duration(Or(v, 2, 1000)));
    AppendWait(step, kDefaultWait);
}

// 522: a staged spawn (side a1, slot a2, kind a3, id a4); also outside a battle.
void StagedSpawn(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (!Within(v->At(1), 1, 2) || !Within(v->At(2), 1, 9) || !Within(v->At(3), 0, 2) || !Present(v, 4))
    {
        End(run);
        return;
    }
    StepBuilder step;
    Append(step.TargetKind(0)
               .Command(18)
               .Chain(1)
               .Extra(0, v->At(1) - 1)
               .Extra(1, v->At(2) - 1)
               .Extra(2, v->At(3))
               .Extra(3, v->At(4))
               .Duration(Or(v, 5, 1000)));
    AppendWait(step, Or(v, 6, kDefaultWait));
}

// 523: the units of (side a4, key a5) move to (a6, a7, a8) over a1 ms (100).
void UnitsMove(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (RefusedOutsideBattle(run))
        return;
    if (!Present(v, 5) || !Within(v->At(4), 1, 2))
    {
        End(run);
        return;
    }
    StepBuilder step;
    step.TargetKind(UnitKindOf(v->At(4)))
        .Motion(1)
        .Chain(1)
        .Duration(Or(v, 1, kDefaultWait))
        .VectorA(Or(v, 6, 0), Or(v, 7, 0), Or(v, 8, 0));
    if (ForEachSlot(v->At(4), v->At(5), false, [&](int32_t slot) { Append(step.TargetId(slot)); }) == 0)
        return;
    AppendWait(step, Or(v, 2, kDefaultWait));
}

// 501: window 46 opens with the call's values as the battle's sequence reaches it (a wait of
// 500 ms after it); the run then ends without its completion report. Nothing while scenes are
// skipped, nor for a player in a party it does not lead unless a23 is 1.
void BattleWindow46(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (SceneSkipState::IsSkipSet() || RefusedOutsideBattle(run))
        return;
    if (v->At(23) != 1 && PartyMgr::get_Instance()->IsGrouped() && !PartyMgr::get_Instance()->IsPlayerFirst())
        return;
    StepBuilder step;
    BattleSequence::get_Instance()->AppendWindowStep(WindowStep::New(step.Command(13).Get(), kBattleWindow, v));
    StepBuilder wait;
    AppendWait(wait, kBattleWindowWait);
    run.state = EventScriptRun::kStateSilent;
}

// 513 and 515 refuse a side flag outside 1-2 and a missing first pair (a(first), a(second)).
bool RefusedLineUp(EventScriptRun& run, Values* v, int32_t first, int32_t second)
{
    if (RefusedOutsideBattle(run))
        return true;
    if (Within(v->At(1), 1, 2) && Present(v, first) && Present(v, second))
        return false;
    End(run);
    return true;
}

// The fixed callback (command 11 or 12) that ends a line-up change, then a wait of a4 (100).
void AppendLineUpCallback(int32_t command, Values* v)
{
    StepBuilder step;
    Append(step.Command(command));
    AppendWait(step, Or(v, 4, kDefaultWait));
}

// 513: up to five units (id a(11+i) 0-65535, slot a(16+i) 0-255, a(21+i), a(26+i)) placed on
// side a1; when any was placed, fixed callback 11 and a wait of a4.
void PlaceUnits(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (RefusedLineUp(run, v, 11, 16))
        return;
    bool placed = false;
    for (int32_t i = 0; i < 5; ++i)
    {
        if (!Within(v->At(11 + i), 0, 65535) || !Within(v->At(16 + i), 0, 255))
            continue;
        const int32_t value = Within(v->At(21 + i), 0, 255) ? v->At(21 + i) : 0;
        BattleMgr::get_Instance()->PlaceUnit(v->At(1) == 2, static_cast<uint16_t>(v->At(11 + i)),
                                             static_cast<uint8_t>(v->At(16 + i)), static_cast<uint8_t>(value),
                                             Or(v, 26 + i, 0));
        placed = true;
    }
    if (placed)
        AppendLineUpCallback(11, v);
}

// 514: the unit pairs (a(11+i), a(1+i)), i 0-9, both 0-65535; nothing appended.
void UnitPairs(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (RefusedOutsideBattle(run))
        return;
    for (int32_t i = 0; i < 10; ++i)
        if (Within(v->At(1 + i), 0, 65535) && Within(v->At(11 + i), 0, 65535))
            BattleMgr::get_Instance()->ApplyUnitPair(static_cast<uint16_t>(v->At(11 + i)),
                                                     static_cast<uint16_t>(v->At(1 + i)));
}

// 515: the slot pairs (a(6+i) 0-65535, a(11+i) 0-255), i 0-4, of side a1; when one changed
// something, fixed callback 12 and a wait of a4.
void SlotPairs(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (RefusedLineUp(run, v, 6, 11))
        return;
    bool changed = false;
    for (int32_t i = 0; i < 5; ++i)
        if (Within(v->At(6 + i), 0, 65535) && Within(v->At(11 + i), 0, 255))
            changed = BattleMgr::get_Instance()->ApplySlotPair(v->At(1) == 2, static_cast<uint16_t>(v->At(6 + i)),
                                                               static_cast<uint8_t>(v->At(11 + i))) ||
                      changed;
    if (changed)
        AppendLineUpCallback(12, v);
}

// 516: the battle's mode a1 (1-3; other values do nothing).
void BattleMode(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (RefusedOutsideBattle(run))
        return;
    if (Within(v->At(1), 1, 3))
        BattleMgr::get_Instance()->SetMode(v->At(1), 0, 0);
}

// 517: values i 0-3 (a(6+i) 16-bit, a(11+i) 8-bit, while both are present) into every slot of
// the units of (side a1, key a3; by the second key when a2 is not 0).
void SlotValues(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (RefusedOutsideBattle(run))
        return;
    if (!Present(v, 3) || !Present(v, 6) || !Present(v, 11))
    {
        End(run);
        return;
    }
    for (int32_t i = 0; i < 4 && Present(v, 6 + i) && Present(v, 11 + i); ++i)
        ForEachSlot(v->At(1), v->At(3), v->At(2) != 0, [&](int32_t slot) {
            BattleMgr::get_Instance()->SetSlotValue(v->At(1) == 2, static_cast<uint8_t>(slot), static_cast<uint8_t>(i),
                                                    static_cast<uint16_t>(v->At(6 + i)),
                                                    static_cast<uint8_t>(v->At(11 + i)));
        });
}

// 520: the battle's one-shot hook: when the battle fires it with (value, sender), the objective
// is chosen by that value.
void OnBattleHook(int32_t value, System::Object* sender)
{
    ObjectiveMgr::get_Instance()->Select(value, 0, Runtime::As<System::Delegate>(sender));
}

void BattleHook(EventActionTable&, EventScriptRun& run, Values*)
{
    if (RefusedOutsideBattle(run))
        return;
    BattleMgr::get_Instance()->SetPendingHook({1, &OnBattleHook});
}

// 524: the camera turn into the battle's sequence.
void BattleCameraTurn(EventActionTable&, EventScriptRun&, Values* v)
{
    AppendCameraTurnSteps(Battle(), v);
}

// 525: the camera shows layer a5 only; 526: the object moves to layer a5.
void CameraLayer(EventActionTable&, EventScriptRun&, Values* v)
{
    StepBuilder step;
    Append(step.TargetKind(3).Command(7).Chain(1).Extra(0, v->At(5)).Duration(100));
}

void ObjectLayer(EventActionTable&, EventScriptRun&, Values* v)
{
    StepBuilder step;
    Append(step.TargetKind(2).TargetId(0).Command(19).Chain(1).Extra(0, v->At(5)).Duration(100));
}
} // namespace

void BattleSequence::OnInit()
{
    sequence = Runtime::New<SequencePlayer>();
}

bool BattleSequence::HasFieldObject() const
{
    return NuvraEngine::Object::op_Implicit(fieldObject);
}

void BattleSequence::AppendWindowStep(WindowStep* step)
{
    sequence->AppendWindowStep(step);
}

void BattleSequence::RegisterClass(Runtime::ClassBuilder<BattleSequence>& builder)
{
    builder.Field("sequence", &BattleSequence::sequence);
    builder.Field("fieldObject", &BattleSequence::fieldObject);
}

void InstallBattleStagedActions()
{
    static bool s_Installed = false;
    if (s_Installed)
        return;
    s_Installed = true;
    const EventActionSlot slots[] = {
        {501, &BattleWindow46},      {513, &PlaceUnits},    {514, &UnitPairs},   {515, &SlotPairs},
        {516, &BattleMode},          {517, &SlotValues},    {520, &BattleHook},
        {502, &UnitSpeech},          {510, &RequireBattle}, {511, &UnitEffect},  {512, &UnitAnimation},
        {518, &BattleColourFade},    {519, &UnitOperation}, {521, &PresentationMode}, {522, &StagedSpawn},
        {523, &UnitsMove},           {524, &BattleCameraTurn}, {525, &CameraLayer}, {526, &ObjectLayer},
    };
    for (const EventActionSlot& slot : slots)
        EventActionTable::InstallHandler(slot.slot, slot.handler);
}
