// The staged scene's actions, stored in the event scripts' action table at start: each turns its
// arguments into steps appended to the script manager's sequence (StepBuilder names the fields),
// and 313 plays the sequence behind window 52 while the run waits: 301 (a stored step sequence),
// 302 (one free step played at once), 305 (objects appear, turn and move), 306 (objects animate), 307-319 (the main actor's animation,
// effects, walks, turns, speech, pauses, the camera's shake, moves and turns, colour fades). aN
// is argument N; absent is 2147483647; ranges are tested unsigned; "end" sets result 255 before
// anything is appended; a default is given as (d).
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/DataMgr.h"
#include "game/data/records/MapSequence.h"
#include "game/script/ActionArgs.h"
#include "game/script/EventActionTable.h"
#include "game/script/EventScriptMgr.h"
#include "game/script/EventScriptRun.h"
#include "game/script/SequencePlayer.h"
#include "game/script/SequenceStep.h"
#include "game/script/StagedSteps.h"
#include "game/ui/UIMgr.h"
#include "game/features/scene/SceneSkipState.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "game/world/scene/StagedSceneActions.h"

namespace
{
using namespace ActionArgs;

constexpr int32_t kDefaultWait = 100;
constexpr int32_t kStageWindow = 52;
constexpr int32_t kCurtainWindow = 8;
constexpr int32_t kMainWindow = 2;
constexpr int32_t kMaxHeadingMilli = 360000;

EventScriptMgr* Scripts(EventActionTable& table)
{
    return table.GetOwner();
}

void Append(EventActionTable& table, const StepBuilder& step)
{
    Scripts(table)->AppendStep(step.Get());
}

void AppendWait(EventActionTable& table, StepBuilder& step, int32_t ms)
{
    Append(table, step.Wait(ms));
}

// A scene object's ground position in thousandths (truncated); false when it is missing.
bool ObjectPoint(Values* v, int32_t n, int32_t& x, int32_t& z, bool needActive)
{
    SceneObject* object = SceneObjectMgr::get_Instance()->Find(static_cast<uint16_t>(v->At(n)));
    if (object == nullptr || (needActive && !object->IsActive()))
        return false;
    x = static_cast<int32_t>(object->GetX() * 1000.0f);
    z = static_cast<int32_t>(object->GetZ() * 1000.0f);
    return true;
}

// 301: the stored step sequence a1 (DataTable43), unless the scene is skipped.
void StoredSequence(EventActionTable& table, EventScriptRun& run, Values* v)
{
    if (SceneSkipState::IsSkipSet())
        return;
    if (v->At(1) < 0)
    {
        End(run);
        return;
    }
    const MapSequence sequence = DataMgr::get_Instance()->GetDataTable43Record(static_cast<uint16_t>(v->At(1)));
    if (sequence.id == 0)
    {
        End(run);
        return;
    }
    Scripts(table)->AppendSteps(sequence.steps);
}

// 305: objects a6.. appear (value a1..), then turn to a21.. and move to (a11.., a16..) together.
void ObjectsAppearTurnAndMove(EventActionTable& table, EventScriptRun& run, Values* v)
{
    if (!Within(v->At(6), 1, 65535) && static_cast<uint32_t>(v->At(1)) > 1)
    {
        End(run);
        return;
    }
    StepBuilder step;
    int32_t n = 0;
    for (; n < 5; ++n)
    {
        if (!Within(v->At(6 + n), 1, 65535) && static_cast<uint32_t>(v->At(1 + n)) > 1)
            break;
        Append(table, step.TargetKind(2).TargetId(v->At(6 + n)).TargetId2(v->At(1 + n)).Command(9).Chain(1));
    }
    Append(table, step.TargetKind(1).Duration(100).Motion(7));
    step.TargetKind(2).Command(0).Motion(2).Chain(2);
    for (int32_t k = 0; k < n; ++k)
        if (Present(v, 21 + k))
            Append(table, step.TargetId(v->At(6 + k)).Duration(0).VectorA(0, v->At(21 + k), 0));
    step.Motion(1);
    for (int32_t k = 0; k < n; ++k)
        if (Present(v, 11 + k) && Present(v, 16 + k))
            Append(table, step.TargetId(v->At(6 + k)).Duration(0).VectorA(v->At(11 + k), 0, v->At(16 + k)));
    Append(table, step.TargetKind(1).Duration(Or(v, 26, kDefaultWait)).Motion(7).Chain(1));
}

// 306: objects a1.. play animations a6.. (extra[6] a12 (1)), then a pause of a11 (100).
void ObjectsAnimate(EventActionTable& table, EventScriptRun& run, Values* v)
{
    if (!Within(v->At(1), 1, 65535) && static_cast<uint32_t>(v->At(6)) > 15)
    {
        End(run);
        return;
    }
    StepBuilder step;
    const int32_t extra = Or(v, 12, 1);
    for (int32_t i = 0; i < 5; ++i)
    {
        if (!Within(v->At(1 + i), 1, 65535) && static_cast<uint32_t>(v->At(6 + i)) > 15)
            break;
        Append(table,
               step.TargetKind(2).TargetId(v->At(1 + i)).TargetId2(v->At(6 + i)).Command(3).Chain(1).Extra(6, extra));
    }
    Append(table, step.TargetKind(1).Duration(Or(v, 11, kDefaultWait)).Motion(7).Chain(1));
}

// 302: one free step played at once in a sequence of its own; each field only when its argument
// is present and passes its test. The run is not touched.
void FreeStep(EventActionTable&, EventScriptRun&, Values* v)
{
    StepBuilder step;
    if (Within(v->At(1), 0, 65535))
        step.TargetId(v->At(1));
    if (Within(v->At(2), 0, 65535))
        step.TargetId2(v->At(2));
    if (Present(v, 3))
        step.Duration(v->At(3));
    if (Present(v, 4) && Present(v, 5) && Present(v, 6))
        step.VectorA(v->At(4), v->At(5), v->At(6));
    if (Present(v, 7) && Present(v, 8) && Present(v, 9))
        step.VectorB(v->At(7), v->At(8), v->At(9));
    if (Within(v->At(10), 0, 4))
        step.TargetKind(v->At(10));
    if (Within(v->At(11), 0, 4))
        step.TargetKind2(v->At(11));
    if (Within(v->At(12), 0, 5))
        step.Motion(v->At(12));
    if (Within(v->At(13), 0, 7))
        step.Command(v->At(13));
    if (Within(v->At(14), 1, 2))
        step.Chain(v->At(14));
    for (int32_t i = 0; i < 5; ++i)
        if (Present(v, 15 + i))
            step.Extra(i, v->At(15 + i));
    SequencePlayer::PlayNow(step.Get());
}

// 307: the main actor (id a1) plays animation a2; wait a3.
void MainActorAnimation(EventActionTable& table, EventScriptRun& run, Values* v)
{
    if (!Within(v->At(1), 1, 65535) || !Within(v->At(2), 0, 16))
    {
        End(run);
        return;
    }
    StepBuilder step;
    Append(table, step.TargetKind(1).TargetId(v->At(1)).TargetId2(v->At(2)).Command(3).Chain(1).Extra(6, Or(v, 4, 1)));
    AppendWait(table, step, Or(v, 3, kDefaultWait));
}

// 308: effect a7 on the main actor (a1 1), object a2 (2) or the scene (3).
void Effect(EventActionTable& table, EventScriptRun& run, Values* v)
{
    const bool target = Within(v->At(1), 1, 3);
    if (!target && !Within(v->At(6), 1, 2) && !Present(v, 7))
    {
        End(run);
        return;
    }
    if (!target)
        return;
    StepBuilder step;
    step.Command(2).Chain(1).TargetId2(v->At(7)).Extra(0, v->At(6)).Duration(Or(v, 9, 1000));
    if (Present(v, 11) && Present(v, 12) && Present(v, 13))
        step.VectorA(v->At(11), v->At(12), v->At(13));
    step.VectorB(0, Or(v, 8, 0), 0);
    if (v->At(1) == 1)
        step.TargetKind(1);
    else if (v->At(1) == 2)
        step.TargetKind(2).TargetId(v->At(2));
    else
        step.TargetKind(0);
    Append(table, step);
    AppendWait(table, step, Or(v, 10, kDefaultWait));
}

// 309: walkers a6.. to (a16.., a21..) (mode 1) or to objects a11.. (mode 2); the last walker's
// arrival holds the sequence (extra[0] a27 (1)).
void StagedWalkObjects(EventActionTable& table, EventScriptRun& run, Values* v)
{
    const int32_t mode = v->At(2);
    const bool mode1Short = mode == 1 && (!Present(v, 6) || !Present(v, 16) || !Present(v, 21));
    const bool mode2Short = mode == 2 && (!Present(v, 6) || !Present(v, 11));
    if (!Within(mode, 1, 3) || !Present(v, 3) || mode1Short || mode2Short)
    {
        End(run);
        return;
    }
    if (mode == 3)
        return;
    StepBuilder step;
    step.TargetKind(2).Command(14).Chain(1).Duration(v->At(3)).Extra(5, Or(v, 5, -1)).Extra(6, Or(v, 26, 1));
    int32_t n = 0;
    while (n < 5 && Present(v, 6 + n) && (mode == 2 ? Present(v, 11 + n) : Present(v, 16 + n) && Present(v, 21 + n)))
        ++n;
    for (int32_t j = 0; j < n; ++j)
    {
        step.TargetId(v->At(6 + j));
        int32_t x = v->At(16 + j);
        int32_t z = v->At(21 + j);
        // A destination object that is missing ends the script; the steps appended stay.
        if (mode == 2 && !ObjectPoint(v, 11 + j, x, z, false))
        {
            End(run);
            return;
        }
        step.VectorA(x, 0, z).Extra(0, j == n - 1 ? Or(v, 27, 1) : 0);
        Append(table, step);
    }
    AppendWait(table, step, Or(v, 4, kDefaultWait));
}

// 310: the main actor turns to a11 (mode 1), or objects a6.. turn to a11.. together (mode 2).
void TurnToHeading(EventActionTable& table, EventScriptRun& run, Values* v)
{
    const int32_t mode = v->At(1);
    if (!Within(mode, 1, 2) || !Present(v, 3) || !Present(v, 11) || (mode == 2 && !Present(v, 6)))
    {
        End(run);
        return;
    }
    StepBuilder step;
    if (mode == 1)
    {
        Append(table, step.TargetKind(1).Duration(v->At(3)).Motion(2).Chain(1).VectorA(0, v->At(11), 0));
    }
    else
    {
        Append(table, step.TargetKind(1).Duration(100).Motion(7).Chain(0));
        for (int32_t i = 0; i < 5 && Present(v, 6 + i) && Present(v, 11 + i); ++i)
            Append(table, step.TargetKind(2)
                              .TargetId(v->At(6 + i))
                              .Duration(v->At(3))
                              .Motion(2)
                              .Chain(2)
                              .VectorA(0, v->At(11 + i), 0));
    }
    AppendWait(table, step, Or(v, 4, kDefaultWait));
}

// 311: text a2 for a3 ms over the main actor (mode 1) or objects a6-a9 (mode 2).
void SpeechText(EventActionTable& table, EventScriptRun& run, Values* v)
{
    if (!Within(v->At(1), 1, 2) || !Present(v, 2) || !Present(v, 3))
    {
        End(run);
        return;
    }
    StepBuilder step;
    step.Command(1).Chain(1).Extra(0, v->At(2)).Duration(v->At(3));
    if (v->At(1) == 1)
        Append(table, step.TargetKind(1));
    else
        for (int32_t i = 0; i < 4 && Present(v, 6 + i); ++i)
            Append(table, step.TargetKind(2).TargetId(v->At(6 + i)));
    AppendWait(table, step, Or(v, 4, kDefaultWait));
}

// 312: a pause of a1 ms.
void PauseStep(EventActionTable& table, EventScriptRun& run, Values* v)
{
    if (!Present(v, 1))
    {
        End(run);
        return;
    }
    StepBuilder step;
    Append(table, step.TargetKind(1).Duration(v->At(1)).Motion(3).Chain(1));
}

// 313: plays the staged scene behind window 52 (see StagedSceneActions.h).
void PlayStagedScene(EventActionTable& table, EventScriptRun& run, Values* v)
{
    EventScriptMgr* scripts = Scripts(table);
    SequencePlayer* sequence = scripts->GetSequence();
    if (!sequence->IsActive())
        return;
    if (SceneSkipState::IsSkipSet())
    {
        sequence->KillAndComplete();
        return;
    }
    SceneActor* actor = SceneActorMgr::HasInstance() ? SceneActorMgr::get_Instance()->GetMainActor() : nullptr;
    if (actor != nullptr && Present(v, 3) && Present(v, 4))
        actor->PlaceAt(static_cast<float>(v->At(3)) / 1000.0f, static_cast<float>(v->At(4)) / 1000.0f);
    if (actor != nullptr && Within(v->At(5), 0, kMaxHeadingMilli))
        actor->SetHeading(v->At(5) / 1000);
    scripts->AddSequenceCompletion();
    run.result = EventScriptRun::kWaiting;
    run.awaitedWindow = kStageWindow;
    if (v->At(2) != 2)
    {
        sequence->PrependInterval(1.0f);
        sequence->AppendInterval(2.0f);
    }
    if (!UIMgr::HasInstance())
        return;
    UIMgr* ui = UIMgr::get_Instance();
    ui->BackToMain();
    ui->HideWindow(kMainWindow, true);
    ui->ShowWindow(kCurtainWindow, Values::New(0));
    Values* args = Values::New(2);
    args->At(0) = v->At(6);
    args->At(1) = v->At(2);
    ui->ShowWindow(kStageWindow, args);
}

// 314: the camera shakes (vibrations a1, randomness a2, strength a6-a8) for a3 ms.
void CameraShake(EventActionTable& table, EventScriptRun& run, Values* v)
{
    if (!Within(v->At(1), 1, 50) || !Within(v->At(2), 0, 180) || !Present(v, 6) || !Present(v, 7) || !Present(v, 8))
    {
        End(run);
        return;
    }
    StepBuilder step;
    Append(table, step.TargetKind(3).Command(5).Chain(1));
    Append(table, step.Motion(5)
                      .Command(0)
                      .Duration(v->At(3))
                      .VectorB(v->At(6), v->At(7), v->At(8))
                      .Extra(0, v->At(1))
                      .Extra(1, v->At(2))
                      .Extra(6, Or(v, 5, 1)));
    AppendWait(table, step, Or(v, 4, kDefaultWait));
}

// 315: the main actor walks to (a7, a8) (mode 1) or to the active object a6 (mode 2, a2 = 2).
void StagedWalkMainActor(EventActionTable& table, EventScriptRun& run, Values* v)
{
    const int32_t mode = v->At(1);
    if (!Within(mode, 1, 2) || (mode == 1 && (!Present(v, 7) || !Present(v, 8))))
    {
        End(run);
        return;
    }
    int32_t x = v->At(7);
    int32_t z = v->At(8);
    if (mode == 2)
    {
        if (v->At(2) != 2)
            return;
        if (!Present(v, 6) || !ObjectPoint(v, 6, x, z, true))
        {
            End(run);
            return;
        }
    }
    StepBuilder step;
    Append(table, step.TargetKind(1)
                      .Command(14)
                      .Chain(1)
                      .VectorA(x, 0, z)
                      .Extra(0, Or(v, 9, 1))
                      .Extra(5, Or(v, 4, -1))
                      .Extra(6, Or(v, 5, 1)));
    AppendWait(table, step, Or(v, 3, kDefaultWait));
}

// 316: the main actor moves to (a6, a7, a8) over a1 ms (1000).
void MoveMainActor(EventActionTable& table, EventScriptRun& run, Values* v)
{
    if (!Present(v, 6) || !Present(v, 7) || !Present(v, 8))
    {
        End(run);
        return;
    }
    StepBuilder step;
    Append(table,
           step.TargetKind(1).Motion(1).Chain(1).VectorA(v->At(6), v->At(7), v->At(8)).Duration(Or(v, 1, 1000)));
    AppendWait(table, step, Or(v, 2, kDefaultWait));
}

// 317: a colour fade (StagedSteps), then a wait of a4.
void ColourFade(EventActionTable& table, EventScriptRun& run, Values* v)
{
    if (!AppendColourFadeSteps(*Scripts(table)->GetSequence(), v, 4))
        End(run);
}

// 318: the camera is set at (a11-a13) and moves to (a16-a18), relative to a second target
// (a1 0 main actor, 1 object a2, 2 the fourth kind) or absolutely (a1 3 and above).
void CameraMove(EventActionTable& table, EventScriptRun&, Values* v)
{
    StepBuilder step;
    Append(table, step.TargetKind(3).Command(5).Chain(1));
    step.Command(0).Motion(1).Duration(0).VectorA(0, 0, 0);
    ReplacePresentVectorA(step, v, 11);
    Append(table, step);
    const int32_t mode = v->At(1);
    const bool relative = Within(mode, 0, 2);
    static const int32_t kSecondKinds[] = {1, 2, 4};
    step.Motion(relative ? 6 : 1).TargetKind2(relative ? kSecondKinds[mode] : 0);
    if (Present(v, 2))
        step.TargetId2(v->At(2));
    ReplacePresentVectorA(step, v, 16);
    Append(table, step.Extra(7, v->At(5)).Extra(6, v->At(6)).Duration(Or(v, 3, 100)));
    AppendWait(table, step, Or(v, 4, kDefaultWait));
}

// 319: the camera turn (StagedSteps).
void CameraTurn(EventActionTable& table, EventScriptRun&, Values* v)
{
    AppendCameraTurnSteps(*Scripts(table)->GetSequence(), v);
}
} // namespace

void InstallStagedSceneActions()
{
    static bool s_Installed = false;
    if (s_Installed)
        return;
    s_Installed = true;
    const EventActionSlot slots[] = {
        {301, &StoredSequence}, {302, &FreeStep}, {305, &ObjectsAppearTurnAndMove}, {306, &ObjectsAnimate}, {307, &MainActorAnimation},
        {308, &Effect},         {309, &StagedWalkObjects},              {310, &TurnToHeading},  {311, &SpeechText},
        {312, &PauseStep},      {313, &PlayStagedScene},          {314, &CameraShake},    {315, &StagedWalkMainActor},
        {316, &MoveMainActor},  {317, &ColourFade},               {318, &CameraMove},     {319, &CameraTurn},
    };
    for (const EventActionSlot& slot : slots)
        EventActionTable::InstallHandler(slot.slot, slot.handler);
}
