#include "game/features/scripts/ScriptFeatureActions.h"

#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/script/EventActionTable.h"
#include "game/script/EventConditionTable.h"
#include "game/script/EventScriptMgr.h"
#include "game/script/EventScriptRun.h"
#include "game/features/events/GameEventHub.h"
#include "game/script/GoToDestinationCall.h"
#include "game/script/OpenWindowCall.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/objectives/ObjectiveMgr.h"
#include "game/features/progress/ProgressListMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
using Values = System::ArrayOf<int32_t>;

constexpr int32_t kNoArg = EventActionTable::kAbsent;
constexpr int32_t kFinishedCode = 9;
constexpr uint32_t kDefaultTitle = 980006;
constexpr uint32_t kDefaultBody = 980007;
constexpr int32_t kDialogAlignment = 4;
constexpr int32_t kTipStyle = 7;
constexpr uint32_t kFlagClearText = 21751;

void End(EventScriptRun& run)
{
    run.result = EventScriptRun::kEnd;
}

// 199: the objective a1 (1-65535) after the script.
void ObjectiveAfterScript(EventActionTable&, EventScriptRun& run, Values* v)
{
    const uint32_t id = static_cast<uint32_t>(v->At(1));
    if (id < 1 || id > 65535)
    {
        End(run);
        return;
    }
    ObjectiveMgr::get_Instance()->pendingRequest = static_cast<uint16_t>(id);
}

// 298: the next objective after the script.
void NextObjectiveAfterScript(EventActionTable&, EventScriptRun&, Values*)
{
    ObjectiveMgr::get_Instance()->pendingRequest = ObjectiveMgr::kNextObjective;
}

System::String* TextOr(int32_t id, uint32_t fallback)
{
    System::String* text = id != kNoArg ? TextUtil::GetText(static_cast<uint32_t>(id)) : nullptr;
    return text != nullptr && text->GetLength() > 0 ? text : TextUtil::GetText(fallback);
}

// 216: a dialog with an action button (see the header).
void ActionDialog(EventActionTable& table, EventScriptRun& run, Values* v)
{
    if (v->At(1) == kNoArg || v->At(6) == kNoArg)
    {
        End(run);
        return;
    }
    const int32_t mode = v->At(6);
    if ((mode == 1 || mode == 2) && v->At(11) == kNoArg)
    {
        End(run);
        return;
    }
    DialogCallback* callback = nullptr;
    if (mode == 2)
    {
        callback = static_cast<DialogCallback*>(System::Delegate::Of<&GoToDestinationCall::OnPressed>(
            Runtime::ClassOf<DialogCallback>(), GoToDestinationCall::New(static_cast<uint16_t>(v->At(11)))));
    }
    else if (mode == 1)
    {
        Values* args = table.GetWindowArgs();
        for (int32_t i = 0; i < EventActionTable::kWindowArgCount; ++i)
            args->At(i) = v->At(12 + i);
        OpenWindowCall* call = OpenWindowCall::New(v->At(11), args);
        callback = static_cast<DialogCallback*>(
            System::Delegate::Of<&OpenWindowCall::OnPressed>(Runtime::ClassOf<DialogCallback>(), call));
    }
    else
    {
        return;
    }
    System::String* title = TextOr(v->At(2), kDefaultTitle);
    System::String* body = TextOr(v->At(3), kDefaultBody);
    System::String* labelA = TextOr(v->At(4), PromptMgr::kDefaultDialogLabel1);
    System::String* labelB = TextOr(v->At(5), PromptMgr::kDefaultDialogLabel2);
    PromptMgr* prompts = PromptMgr::get_Instance();
    if (v->At(1) == 1)
        prompts->ShowThreeButtonDialog(title, body, nullptr, 0, nullptr, 0, labelA, callback, 0, labelB,
                                       kDialogAlignment);
    else if (v->At(1) == 2)
        prompts->ShowTwoButtonDialog(title, body, nullptr, 0, callback, 0, labelA, kDialogAlignment);
}

// 273: audio a1, no loop, full volume.
void PlayAudio(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (v->At(1) == kNoArg)
    {
        End(run);
        return;
    }
    GameAudioMgr::get_Instance()->Play(v->At(1), false, 1.0f);
}
// 100: back to the main screen.
void ReturnToMainScreen(EventActionTable&, EventScriptRun&, Values*)
{
    SceneMgr::ReturnToMainScreen();
}

// 168: flag a2 of the player's third flag set is set (a1 must be 1, else the server decides);
// a clear flag shows its tip.
bool ThirdSetFlag(System::Object*, EventScriptRun& run, Values* v)
{
    if (v->At(1) != 1)
    {
        run.result = EventScriptRun::kHandOver;
        return false;
    }
    return !IsPlayerFlagClear(v->At(2), true);
}
// 130: up to five (index a(6+i) 1-10, operator a(11+i), wanted a(21+i)) against the upper 16 bits
// of the scene's packed values, ending at the first absent index; a1 1 evaluates here, 2 leaves
// it to the server, anything else (or an index outside 1-10) ends the script.
bool ScenePackedValues(System::Object*, EventScriptRun& run, Values* v)
{
    if (v->At(1) == 2)
    {
        run.result = EventScriptRun::kHandOver;
        return false;
    }
    if (v->At(1) != 1)
    {
        End(run);
        return false;
    }
    SceneMgr* scene = SceneMgr::get_Instance();
    for (int32_t i = 0; i < 5 && v->At(6 + i) != kNoArg; ++i)
    {
        const int32_t index = v->At(6 + i);
        if (index < 1 || index > SceneMgr::kPackedValueCount)
        {
            End(run);
            return false;
        }
        const int32_t upper = static_cast<int32_t>(static_cast<uint32_t>(scene->GetPackedValue(index)) >> 16);
        if (!EventConditionTable::CompareInt(upper, v->At(11 + i), v->At(21 + i)))
            return false;
    }
    return true;
}
// 108: progress values by id: nine (id, wanted) pairs, ids at values 2-5 and 11-15 with their
// wanted values five places on (7-10, 16-20); value 6 is the operator (1-6: every present pair
// must hold (value op wanted); 7: one pair holding "at least" suffices; other: the script ends).
// A pair with an absent id or wanted value is skipped. Value 1 other than 1: the server decides.
bool ProgressValues(System::Object*, EventScriptRun& run, Values* v)
{
    if (bool answer = false; !EventConditionTable::EvaluatedHere(run, v, answer, false))
        return answer;
    const int32_t op = v->At(6);
    if (op < 1 || op > 7)
    {
        End(run);
        return false;
    }
    constexpr int32_t kIdPlaces[] = {2, 3, 4, 5, 11, 12, 13, 14, 15};
    for (int32_t place : kIdPlaces)
    {
        const int32_t id = v->At(place);
        const int32_t wanted = v->At(place + 5);
        if (id == kNoArg || wanted == kNoArg)
            continue;
        const uint32_t value = QuantityById(static_cast<uint16_t>(id));
        if (op == 7 && EventConditionTable::CompareUInt(value, 1, wanted))
            return true;
        if (op != 7 && !EventConditionTable::CompareUInt(value, op, wanted))
            return false;
    }
    return op != 7;
}

// 166: two quantities by key, (a2's op a3 a4's); a1 must be 1.
bool KeyedQuantities(System::Object*, EventScriptRun&, Values* v)
{
    if (v->At(1) != 1 || v->At(2) == kNoArg || v->At(4) == kNoArg)
        return false;
    // Both are unsigned 32-bit: the sign of their difference is compared with 0.
    const int64_t difference = static_cast<int64_t>(QuantityByKey(static_cast<uint16_t>(v->At(2)))) -
                               static_cast<int64_t>(QuantityByKey(static_cast<uint16_t>(v->At(4))));
    return EventConditionTable::CompareInt((difference > 0) - (difference < 0), v->At(3), 0);
}

// 167: the player's number against the progress value of id a1, or the first progress value
// when only a2 is given.
bool PlayerNumberListed(System::Object*, EventScriptRun& run, Values* v)
{
    uint32_t listed = 0;
    if (v->At(1) != kNoArg)
        listed = QuantityById(static_cast<uint16_t>(v->At(1)));
    else if (v->At(2) != kNoArg)
        listed = QuantityFirst();
    else
    {
        End(run);
        return false;
    }
    return listed == PlayerDataMgr::get_Instance()->GetPlayerNumber();
}
} // namespace

uint32_t QuantityFirst()
{
    return ProgressListMgr::get_Instance()->GetFirstValue();
}

uint32_t QuantityByKey(uint16_t key)
{
    const ItemRow row = DataMgr::get_Instance()->GetItem(key);
    if (row.id == 0)
        return 0;
    if (row.value6 > 100)
        return QuantityById(row.value6);
    return PlayerDataMgr::get_Instance()->GetResourceAmount(static_cast<uint8_t>(row.value6));
}

uint32_t QuantityById(uint16_t id)
{
    return ProgressListMgr::get_Instance()->GetValue(id);
}

bool IsPlayerFlagClear(int32_t n, bool show)
{
    if (PlayerDataMgr::get_Instance()->IsFlagSet3(n))
        return false;
    if (show)
        PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(kFlagClearText));
    return true;
}

void OnScriptHubCode(int32_t code)
{
    if (code == kFinishedCode && ObjectiveMgr::HasInstance())
        ObjectiveMgr::get_Instance()->ApplyPendingRequest();
    // The windows and managers that follow the game's events (window 46's skip, window 52's bars)
    // hear the code on the hub before the run acts on it (a reset then finds the dialogue closed).
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(code));
    if (EventScriptMgr::HasInstance())
        EventScriptMgr::get_Instance()->OnHubCode(code);
}

void InstallScriptFeatureActions()
{
    static bool s_Installed = false;
    if (s_Installed)
        return;
    s_Installed = true;
    RegisterProgressClasses();
    // Links of type 2 start their script directly, of any kind.
    GameUtil::SetScriptStarter([](int32_t id) { EventScriptMgr::get_Instance()->Start(nullptr, id, 0, 0, 0); });
    EventActionTable::InstallHandler(100, &ReturnToMainScreen);
    EventActionTable::InstallHandler(199, &ObjectiveAfterScript);
    EventActionTable::InstallHandler(216, &ActionDialog);
    EventActionTable::InstallHandler(273, &PlayAudio);
    EventActionTable::InstallHandler(298, &NextObjectiveAfterScript);
    EventConditionTable::InstallHandler(108, &ProgressValues);
    EventConditionTable::InstallHandler(130, &ScenePackedValues);
    EventConditionTable::InstallHandler(168, &ThirdSetFlag);
    EventConditionTable::InstallHandler(166, &KeyedQuantities);
    EventConditionTable::InstallHandler(167, &PlayerNumberListed);
}
