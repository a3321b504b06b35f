// The battle manager's part of the battle's flow: the start and end of a battle and of its waves,
// the command input of a round, the server's round actions and the group-5 requests. It drives
// the turn controller, so it is built with it, above the rules.
#include "engine/scripting/api/core/GameObject.h"
#include "game/data/DataMgr.h"
#include "game/framework/PooledModelLoader.h"
#include "game/data/records/StageRow.h"
#include "game/framework/GameLog.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/framework/CoroutineMgr.h"
#include "game/features/battle/BattleStartRoutine.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/ScriptTweenPlayer.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/guide/GuideMgr.h"
#include "platform/runtime/Boxing.h"
#include "game/features/battle/rules/BattleRecordStore.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/battle/rules/RoundCommandList.h"
#include "game/features/battleresult/BattleResultMgr.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

namespace
{
using Screen = BattleScreenChange::Kind;

constexpr uint8_t kGroup = 5;
constexpr uint32_t kImplausibleTimeText = 21115;

// The end of the input: the command panel to the battle's off-screen position (a slide already
// on its way there goes on) and the sub-panel hidden.
BattleScreenChange PanelOut(NuvraEngine::Vector2 hidden)
{
    BattleScreenChange out{Screen::PanelOut};
    out.to = hidden;
    return out;
}
// The event the hub hears when a script starts a battle.
constexpr int32_t kScriptedBattleEvent = 3;

BattleTurnMgr* Turns()
{
    return BattleTurnMgr::get_Instance();
}

// The target side as the server numbers it, + 1.
uint8_t WireTargetSide(uint8_t targetSide, bool sideSwap)
{
    return static_cast<uint8_t>((sideSwap ? targetSide : 1 - (targetSide & 1)) + 1);
}

// The play time is plausible when it is a real, non-negative number of seconds.
bool PlayTimePlausible(float seconds)
{
    return std::isfinite(seconds) && seconds >= 0.0f;
}

// The index of the formation's unit standing in the slot; -1 when none does.
int32_t FindUnitInSlot(const BattleMgr::UnitRow* formation, uint8_t slot)
{
    for (int32_t k = 0; k < formation->GetLength(); ++k)
        if (const BattleManData* unit = formation->Data()[k]; unit->GetUnitId() != 0 && unit->GetSlot() == slot)
            return k;
    return -1;
}

// The unit in mainSlot becomes the own leader at position 0, the one in secondSlot moves to 1.
void PlaceLeaders(BattleMgr::UnitRow* formation, uint8_t mainSlot, uint8_t secondSlot)
{
    BattleManData** units = formation->Data();
    if (const int32_t main = FindUnitInSlot(formation, mainSlot); main >= 0)
    {
        BattleUnitState record = units[main]->GetRecord();
        record.flag1 = true;
        units[main]->SetRecord(record);
        std::swap(units[0], units[main]);
    }
    if (const int32_t second = FindUnitInSlot(formation, secondSlot); second >= 0 && formation->GetLength() > 1)
        std::swap(units[1], units[second]);
}
// The tutorial guide's word on a target: its code side x 10 + slot + 11 (25 for side 1, slot 4).
// Without a guide every target may be chosen.
bool GuideAllowsTarget(const BattleManData& target)
{
    if (!GuideMgr::HasInstance())
        return true;
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = Runtime::Box<int32_t>(target.GetSide() * 10 + target.GetSlot() + 11);
    return GuideMgr::get_Instance()->CheckBattleAction(args);
}
} // namespace

void BattleMgr::SetBattleKind(const uint8_t (&bytes)[kBattleKindBytes])
{
    std::memcpy(battleKind, bytes, sizeof battleKind);
}

void BattleMgr::SetBattleKind(const BattleModeRecord& mode)
{
    static_assert(BattleModeRecord::kSize <= kBattleKindBytes);
    std::fill(std::begin(battleKind), std::end(battleKind), uint8_t{0});
    std::memcpy(battleKind, mode.bytes, sizeof mode.bytes);
}

// ---- Start, waves and end ----

void BattleMgr::StartScriptedBattle(const uint8_t (&kindRecord)[8], uint16_t kindExtra, uint8_t mainSlot,
                                    uint8_t secondSlot, int32_t ownId, const System::ArrayOf<int32_t>* enemyIds)
{
    if (GameEventHub::HasInstance())
        GameEventHub::get_Instance()->RaiseSceneEvent(kScriptedBattleEvent);
    scripted = true;
    std::memcpy(battleKind, kindRecord, sizeof kindRecord);
    battleKind[8] = static_cast<uint8_t>(kindExtra & 0xFF);
    battleKind[9] = static_cast<uint8_t>(kindExtra >> 8);
    ResetBattle();
    // The pacing and the mode belong to a server's start reply: an earlier one's would leave this
    // battle waiting for server rounds that never come.
    serverPaced = false;
    battleMode = 0;
    PlayerDataMgr::get_Instance()->SetBattleSeed(BattleSeedState{});
    SetDefaultOwnRange();
    System::ArrayOf<int32_t>* own = System::ArrayOf<int32_t>::New(1);
    own->Data()[0] = ownId;
    SetupScripted(0, own);
    SetupScripted(1, enemyIds);
    if (ownFormations->GetCount() > 0)
        PlaceLeaders((*ownFormations)[0], mainSlot, secondSlot);
    StartBattleRoutine();
}

BattleStartRoutine* BattleMgr::BeginStartSequence()
{
    battleStarted = true;
    SetInBattle(true);
    SetBusy(true);
    StartTimer();
    StopBattleRoutine();
    BattleStartRoutine* sequence = Runtime::New<BattleStartRoutine>(this);
    startSequence = sequence;
    return sequence;
}

void BattleMgr::StartBattleRoutine()
{
    BattleStartRoutine* sequence = BeginStartSequence();
    // The sequence is its record's context: a stop finds the record by it, never a pooled record
    // another routine took over.
    CoroutineEx* record = CoroutineMgr::StartRoutine(sequence, nullptr, sequence);
    // A sequence that ended in its first step (a battle ended at once) has cleared the field.
    if (!sequence->IsFinished())
        startRoutine = record;
}

bool BattleMgr::StartBattleInPlace()
{
    return BeginStartSequence()->RunInPlace();
}

void BattleMgr::StopBattleRoutine()
{
    if (startSequence != nullptr)
        CoroutineMgr::StopByContext(startSequence);
    startRoutine = nullptr;
    startSequence = nullptr;
}

System::Collections::IEnumerator* BattleMgr::CreateLoadRoutine()
{
    return Runtime::New<LoadGroundRoutine>(this);
}

bool BattleMgr::FinishStartInPlace()
{
    auto* sequence = static_cast<BattleStartRoutine*>(startSequence);
    if (sequence == nullptr || sequence->IsFinished())
        return false;
    // The manager's record stops at its next step; the sequence goes on here.
    CoroutineMgr::StopByContext(sequence);
    startRoutine = nullptr;
    return sequence->RunInPlace();
}

void BattleMgr::OnBattleRequested(int32_t kind)
{
    if (kind != 3)
        requestPending = true;
    SetWinTitle();
    stageId = 0;
}

void BattleMgr::BeginRoundForAll()
{
    for (int32_t side = 0; side < kSideCount; ++side)
        for (int32_t slot = 0; slot < kSlotCount; ++slot)
            if (BattleManData* unit = Cell(side, slot); unit->IsAlive())
                unit->TickTurn();
}

bool BattleMgr::PassesPriorityTest(const BattleManData* unit) const
{
    return unit->IsAlive() && unit->CanAct();
}

void BattleMgr::OnWaveCleared()
{
    if (scripted)
        OnWaveFinished();
    else
        SendBattleResult();
}

void BattleMgr::NextWave()
{
    roundEntryIndex = static_cast<uint8_t>(roundEntryIndex + 1);
    LoadWaveRecords();
    RebuildSide(1);
    SumLivingMaxHp(1);
    CountLiving(1);
    // The screen's banner names the new stage.
    stageNumber = static_cast<uint8_t>(stageNumber + 1);
    screenChanges.Fire(BattleScreenChange{Screen::StageBanner});
    BattleTurnMgr* turns = Turns();
    turns->ClearLists();
    turns->StartBattle();
}

void BattleMgr::ForceEnd(uint8_t result, int32_t state)
{
    Turns()->SetState(BattleTurnMgr::kBattleOver);
    battleResult = result;
    resultState = state;
    if (ScriptTweenPlayer::HasInstance())
        ScriptTweenPlayer::get_Instance()->Cancel();
}

void BattleMgr::EndBattle()
{
    if (loading)
    {
        Turns()->SetState(BattleTurnMgr::kBattleOver);
        return;
    }
    const std::string line = "Battle: stage " + std::to_string(stageId) + " result " + std::to_string(battleResult) +
                             " rounds " + std::to_string(Turns()->GetRound()) + " elapsed " +
                             std::to_string(ElapsedReport(elapsedSeconds));
    lastResultLine = System::String::NewUtf8(line.c_str());
    if (s_BattleEndSink != nullptr)
        s_BattleEndSink(lastResultLine);
    CleanUpBattle();
    // The result decides what follows: the result window, or back to the world.
    BattleResultMgr::get_Instance()->OnBattleEnd();
}

void BattleMgr::CloseOverlayWindows()
{
    // Window 108's hide waits for the feature record that asks for it.
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->IsWindowVisible(BattleResultMgr::kWindowId))
        return;
    // The result manager agrees when window 34 is loaded; leaving it is its window's own leave.
    BattleResultMgr::get_Instance()->LeaveResultWindow();
}

void BattleMgr::ExitBattleUi()
{
    screenChanges.Fire(BattleScreenChange{Screen::Speed, 1});
    screenChanges.Fire(BattleScreenChange{Screen::Auto});
    CleanUpBattle();
}

void BattleMgr::CleanUpBattle()
{
    if (ScriptTweenPlayer::HasInstance())
        ScriptTweenPlayer::get_Instance()->Cancel();
    // Before the cells let go of their units: a battle left during the input keeps no marks.
    ClearUnitMarks();
    opponentName = System::String::GetEmpty();
    stageId = 0;
    scripted = false;
    battleStarted = false;
    modeFlag3 = false;
    roundEntries->Clear();
    // The round objects go back with the scene; loads still pending are dropped.
    GetEffectLoader()->Release();
    for (int32_t i = roundObjects->GetCount() - 1; i >= 0; --i)
        if (NuvraEngine::GameObject* object = (*roundObjects)[i]; NuvraEngine::Object::op_Implicit(object))
            NuvraEngine::Object::Destroy(object);
    roundObjects->Clear();
    roundObjectTags->Clear();
    for (int32_t i = 0; i < kSideCount * kSlotCount; ++i)
        slots->Data()[i]->ClearUnit();
    for (List<UnitRow*>* formations : {ownFormations, enemyFormations})
    {
        for (int32_t f = 0; f < formations->GetCount(); ++f)
            if (UnitRow* row = (*formations)[f]; row != nullptr)
                for (int32_t s = 0; s < row->GetLength(); ++s)
                    if (row->Data()[s] != nullptr)
                        row->Data()[s]->ClearUnit();
        formations->Clear();
    }
    ClearCommands();
    StopBattleRoutine();
    GetModelLoader()->Release();
    screenChanges.Fire(BattleScreenChange{Screen::ClearBattleObjects});
    commandCallback = nullptr;
    BattleTurnMgr* turns = Turns();
    turns->ClearLists();
    turns->DropUnitMoves();
    turns->Reset();
    CleanUp();
}

// ---- Command input ----

void BattleMgr::BeginCommandPhase()
{
    screenChanges.Fire(BattleScreenChange{Screen::HideBanner});
    screenChanges.Fire(BattleScreenChange{Screen::HighlightMarker, -1});
    screenChanges.Fire(BattleScreenChange{Screen::ShowAllMarkers});
    screenChanges.Fire(BattleScreenChange{Screen::AutoLook, 0, 0, Turns()->GetAutoCommand()});
    screenChanges.Fire(BattleScreenChange{Screen::PlannedSkills, 0, 0, true});
    commandCursor = ownUnitFirst;
    SelectNextActor();
    if (Turns()->GetAutoCommand())
        FinishCommandInput();
}

void BattleMgr::EndCommandPhase()
{
    if (serverPaced)
    {
        SendRoundCommands();
        return;
    }
    if (Turns()->GetState() == BattleTurnMgr::kCommandPhase)
        FinishCommandInput();
}

void BattleMgr::SelectNextActor()
{
    BattleTurnMgr* turns = Turns();
    if (turns->GetAutoCommand())
        return;
    while (true)
    {
        pendingCommand = PendingCommand{};
        turns->ResetCamera();
        selectedTargetId = 0;
        ClearUnitMarks();
        // The screen begins the panel's slide (to the hidden position first unless it stands
        // there) when it has a command panel.
        screenChanges.Fire(BattleScreenChange{Screen::CommandTitle, static_cast<int32_t>(kCommandTitleText)});
        BattleScreenChange begin{Screen::PanelBegin};
        begin.to = panelHiddenPos;
        screenChanges.Fire(begin);
        if (commandCursor < ownUnitFirst)
        {
            screenChanges.Fire(BattleScreenChange{Screen::PanelStop});
            commandCursor = ownUnitFirst;
            return;
        }
        // Past the last own unit, or no own unit at all (the first is -1 then): nothing to ask.
        if (commandCursor > ownUnitLast || commandCursor < 0 || commandCursor >= kOwnUnitCount)
        {
            screenChanges.Fire(BattleScreenChange{Screen::PanelStop});
            FinishCommandInput();
            return;
        }
        BattleManData* unit = FindUnitById(ownUnitSerials[commandCursor]);
        ++commandCursor;
        if (unit != nullptr && unit->CanAct())
        {
            // The slide ends on the unit's skills; a screen without one shows them at once
            // (ShowSkillPanel), as does the flow without a screen.
            if (screenChanges.GetListenerCount() == 0)
            {
                ShowSkillPanel(unit);
                return;
            }
            BattleScreenChange toUnit{Screen::PanelToUnit};
            toUnit.unit = unit;
            toUnit.to = panelShownPos;
            screenChanges.Fire(toUnit);
            return;
        }
        screenChanges.Fire(BattleScreenChange{Screen::PanelStop});
    }
}

void BattleMgr::ShowSkillPanel(BattleManData* unit)
{
    if (GuideMgr::HasInstance())
        GuideMgr::get_Instance()->OnBattleNotice();
    if (unit != nullptr)
    {
        BattleScreenChange panel{Screen::SkillPanel, unit->GetSerial()};
        panel.unit = unit;
        screenChanges.Fire(panel);
    }
}

void BattleMgr::MarkUnit(BattleManData* unit, BattleUnitMarks marks)
{
    const BattleManData::ViewHooks& hooks = BattleManData::GetViewHooks();
    if (unit != nullptr && unit->GetView() != nullptr && hooks.marks != nullptr)
        hooks.marks(unit, marks);
}

void BattleMgr::ClearUnitMarks()
{
    // Without the views' marks hook no cell has marks to clear.
    if (BattleManData::GetViewHooks().marks == nullptr)
        return;
    for (int32_t side = 0; side < kSideCount; ++side)
        for (int32_t slot = 0; slot < kSlotCount; ++slot)
            MarkUnit(Cell(side, slot), BattleUnitMarks::Cleared);
}

void BattleMgr::ReleasePanelTween()
{
    screenChanges.Fire(BattleScreenChange{Screen::PanelRelease});
}

void BattleMgr::ReselectActor()
{
    --commandCursor;
    SelectNextActor();
}

bool BattleMgr::OnSkillChosen(uint16_t skillId, uint8_t actorSlot)
{
    if (skillId == 0)
        return false;
    BattleManData* actor = GetFormationSlot(0, actorSlot);
    if (actor == nullptr)
        return false;
    const SkillRow skill = BattleRules::FindSkill(skillId);
    List<BattleManData*>* targets = BattleRules::CandidateTargets(actor, skill);
    if (skillId == kOrderAllSkill && targets != nullptr)
        for (int32_t i = targets->GetCount() - 1; i >= 0; --i)
            if ((*targets)[i]->GetKillChance() == 0)
                targets->RemoveAt(i);
    if (targets == nullptr || targets->GetCount() == 0)
    {
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kNoTargetsText));
        return false;
    }
    pendingCommand = PendingCommand{};
    pendingCommand.skillId = skillId;
    pendingCommand.actorSlot = actorSlot;
    ClearUnitMarks();
    // The side the targets stand on comes into view: target kinds 0, 2 and 9 or more the enemy's.
    const uint8_t kind = static_cast<uint8_t>(skill.value10);
    const bool enemySide = kind == 0 || kind == 2 || kind >= 9;
    const float offset = enemySide ? kEnemySideCameraOffset : kOwnSideCameraOffset;
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        if (BattleManData* unit = Cell(enemySide ? 1 : 0, slot); unit != nullptr && unit->IsAlive())
            MarkUnit(unit, BattleUnitMarks::SideShown);
    for (int32_t i = 0; i < targets->GetCount(); ++i)
        MarkUnit((*targets)[i], BattleUnitMarks::Target);
    Turns()->MoveCamera(arenaOrigin.x, arenaOrigin.y, arenaOrigin.z + offset);
    return true;
}

void BattleMgr::OnTargetChosen(int32_t targetId)
{
    if (pendingCommand.skillId == 0)
        return;
    BattleManData* actor = GetFormationSlot(0, pendingCommand.actorSlot);
    if (actor == nullptr)
        return;
    selectedTargetId = targetId;
    BattleManData* target = FindUnitById(targetId);
    const SkillRow skill = BattleRules::FindSkill(pendingCommand.skillId);
    List<BattleManData*>* targets = BattleRules::CandidateTargets(actor, skill);
    if (target == nullptr || targets == nullptr || !targets->Contains(target))
        return;
    if (!GuideAllowsTarget(*target))
        return;
    RecordCommand(0, pendingCommand.actorSlot, pendingCommand.skillId, target);
    screenChanges.Fire(BattleScreenChange{Screen::CommandChosen});
    // Target type 1: the skill acts on the actor alone.
    if (skill.value10 == 1)
        Turns()->AddCounter(actor);
    else if (pendingCommand.skillId == kOrderAllSkill)
    {
        for (int32_t slot = 0; slot < kSlotCount; ++slot)
        {
            BattleManData* unit = Cell(0, slot);
            if (unit == actor || !unit->IsAlive() || !unit->IsOwn())
                continue;
            const uint16_t ordered = unit->GetRecord().effects.effectC.id;
            RecordCommand(0, static_cast<uint8_t>(slot), ordered, nullptr);
            screenChanges.Fire(BattleScreenChange{Screen::UnitSkill, unit->GetSerial(), ordered, true});
        }
        FinishCommandInput();
        return;
    }
    MarkUnit(target, BattleUnitMarks::Flashed);
    SelectNextActor();
}

void BattleMgr::RecordCommand(uint8_t side, uint8_t actorSlot, uint16_t skillId, const BattleManData* target)
{
    RoundCommand command;
    command.side = side;
    command.slot = actorSlot;
    command.skillId = skillId;
    if (target != nullptr)
    {
        command.targetSide = target->GetSide();
        command.targetSlot = target->GetSlot();
    }
    const uint8_t round = Turns()->GetRound();
    RoundCommandList* list = nullptr;
    if (roundCommands->TryGetValue(round, list) && list != nullptr)
    {
        list->commands->Add(command);
        return;
    }
    list = Runtime::New<RoundCommandList>();
    list->round = round;
    list->commands->Add(command);
    roundCommands->Set(round, list);
}

void BattleMgr::FinishCommandInput()
{
    ClearUnitMarks();
    Turns()->ResetCamera();
    screenChanges.Fire(PanelOut(panelHiddenPos));
    if (!serverPaced)
    {
        CommitRound();
        return;
    }
    titleText = TextUtil::GetText(kWaitingTitleText);
    screenChanges.Fire(BattleScreenChange{Screen::CommandTitle, static_cast<int32_t>(kWaitingTitleText)});
    SendRoundCommands();
}

void BattleMgr::CommitRound()
{
    commandCursor = ownUnitLast;
    BattleTurnMgr* turns = Turns();
    // A round the server starts during the input finds a skill's marks still up.
    ClearUnitMarks();
    // The input is over: no card is the commanded one or carries the acting frame, every card
    // shows, and the auto look is the controller's.
    screenChanges.Fire(PanelOut(panelHiddenPos));
    screenChanges.Fire(BattleScreenChange{Screen::ParkActingFrame});
    screenChanges.Fire(BattleScreenChange{Screen::HighlightMarker, -1});
    screenChanges.Fire(BattleScreenChange{Screen::ShowAllMarkers});
    screenChanges.Fire(BattleScreenChange{Screen::AutoLook, 0, 0, turns->GetAutoCommand()});
    turns->PromotePriorityActors();
    turns->SetState(BattleTurnMgr::kResolving);
}

void BattleMgr::SkipToEnd()
{
    commandCursor = ownUnitLast;
    SelectNextActor();
    if (Turns()->GetAutoCommand())
        FinishCommandInput();
}

void BattleMgr::ClearCommands()
{
    roundCommands->Clear();
}

void BattleMgr::ApplyBattleOptions()
{
    BattleTurnMgr* turns = Turns();
    if (battleKind[6] == 0)
        turns->SetAutoCommand(false);
    else if (battleKind[6] == 2)
        turns->SetAutoCommand(true);
    static constexpr float kFactors[] = {0.8f, 0.66f, 0.5f};
    if (battleKind[5] >= 1 && battleKind[5] <= 3)
        turns->SetTimeFactor(kFactors[battleKind[5] - 1]);
    // The battle screen shows the options: the auto look, the speed label.
    screenChanges.Fire(BattleScreenChange{Screen::Auto, 0, 0, turns->GetAutoCommand()});
    screenChanges.Fire(BattleScreenChange{Screen::Speed, battleKind[5]});
}

void BattleMgr::SetCommandCallback(CommandCallback callback)
{
    Turns()->SetHasCommandCallback(true);
    commandCallback = callback;
}

void BattleMgr::RunCommandCallback()
{
    if (commandCallback == nullptr)
        return;
    Turns()->SetPresenting(true);
    const CommandCallback callback = commandCallback;
    commandCallback = nullptr;
    callback();
}

void BattleMgr::ClearCommandCallbackFlags()
{
    BattleTurnMgr* turns = Turns();
    turns->SetHasCommandCallback(false);
    turns->SetPresenting(false);
}

void BattleMgr::AddRoundAction(uint8_t side, uint8_t slot, uint16_t skillId, uint8_t targetSide, uint8_t targetSlot)
{
    RecordCommand(side, slot, skillId, nullptr);
    RoundCommandList* list = roundCommands->Get(Turns()->GetRound());
    RoundCommand& command = (*list->commands)[list->commands->GetCount() - 1];
    command.targetSide = targetSide;
    command.targetSlot = targetSlot;
}

void BattleMgr::PlayRound()
{
    resultSent = false;
    BattleTurnMgr* turns = Turns();
    // Waiting after a round's actions: the server opens the next round.
    if (turns->GetState() == BattleTurnMgr::kWaitingForServer && turns->GetPreviousState() == BattleTurnMgr::kResolving)
    {
        turns->StartNextRound();
        return;
    }
    // A round the server sends while the controller still counts down or waits is played now.
    if (turns->GetState() == BattleTurnMgr::kCommandPhase || turns->GetState() == BattleTurnMgr::kWaitingForServer)
        CommitRound();
}

// ---- Requests ----

void BattleMgr::SendBattleRequest(uint32_t stageId)
{
    if (stageId == 0)
        return;
    titleText = TextUtil::GetText(DataMgr::get_Instance()->GetStage(stageId).nameText);
    PacketCodec::WriteUInt32(stageId);
    NetClient::Send(kGroup, 1, false);
    NetClient::SetStateFlag(1);
    this->stageId = static_cast<int32_t>(stageId);
}

void BattleMgr::SendBattleRequestById(uint32_t value)
{
    titleText = TextUtil::GetText(kRequestByIdTitleText);
    PacketCodec::WriteUInt32(value);
    NetClient::Send(kGroup, 3, false);
    NetClient::SetStateFlag(1);
}

void BattleMgr::SendWaveRequest(uint16_t value)
{
    SetWaveTitle();
    PacketCodec::WriteUInt16(value);
    NetClient::Send(kGroup, 4, false);
    NetClient::SetStateFlag(1);
}

void BattleMgr::SendBattleNotice(uint16_t value)
{
    PacketCodec::WriteUInt16(value);
    NetClient::Send(kGroup, 9, false);
}

void BattleMgr::SendRoundCommands()
{
    if (resultSent)
        return;
    resultSent = true;
    const uint8_t round = Turns()->GetRound();
    RoundCommandList* list = nullptr;
    if (roundCommands->TryGetValue(round, list) && list != nullptr)
    {
        uint8_t own = 0;
        for (int32_t i = 0; i < list->commands->GetCount(); ++i)
            own = static_cast<uint8_t>(own + ((*list->commands)[i].side == 0 ? 1 : 0));
        PacketCodec::WriteByte(own);
        for (int32_t i = 0; i < list->commands->GetCount(); ++i)
        {
            const RoundCommand command = (*list->commands)[i];
            if (command.side == 1)
                continue;
            PacketCodec::WriteByte(static_cast<uint8_t>(command.slot + 1));
            PacketCodec::WriteUInt16(command.skillId);
            PacketCodec::WriteByte(WireTargetSide(command.targetSide, sideSwap));
            PacketCodec::WriteByte(static_cast<uint8_t>(command.targetSlot + 1));
        }
        roundCommands->Remove(round);
    }
    else
    {
        // An automatic round: the battle screen shows the skill each living own unit will use.
        PacketCodec::WriteSByte(0);
        ShowAutomaticSkills();
    }
    NetClient::Send(kGroup, 22, false);
}

void BattleMgr::ShowAutomaticSkills()
{
    if (screenChanges.GetListenerCount() == 0)
        return;
    for (int32_t i = std::max(ownUnitFirst, 0); i <= ownUnitLast && i < kOwnUnitCount; ++i)
    {
        BattleManData* unit = FindUnitById(ownUnitSerials[i]);
        if (unit != nullptr && unit->IsAlive())
            screenChanges.Fire(
                BattleScreenChange{Screen::UnitSkill, unit->GetSerial(), BattleRules::PreviewSkill(waveRecordB, unit).id, true});
    }
}

void BattleMgr::SendBattleResult()
{
    if (!battleStarted)
        return;
    if (resultState == 2)
    {
        NetClient::Send(kGroup, 6, false);
        return;
    }
    if (!PlayTimePlausible(elapsedSeconds))
    {
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kImplausibleTimeText));
        resultState = 2;
        NetClient::Send(kGroup, 6, false);
        return;
    }
    if (!serverPaced)
    {
        int32_t count = 0;
        System::ArrayOf<uint8_t>* keys = roundCommands->GetKeys();
        for (int32_t k = 0; k < keys->GetLength(); ++k)
            count += roundCommands->Get(keys->Data()[k])->commands->GetCount();
        PacketCodec::WriteByte(static_cast<uint8_t>(count));
        for (int32_t k = 0; k < keys->GetLength(); ++k)
        {
            const RoundCommandList* list = roundCommands->Get(keys->Data()[k]);
            for (int32_t i = 0; i < list->commands->GetCount(); ++i)
            {
                const RoundCommand command = (*list->commands)[i];
                if (command.side != 0)
                    continue;
                PacketCodec::WriteByte(static_cast<uint8_t>(command.slot + 1));
                PacketCodec::WriteByte(list->round);
                PacketCodec::WriteUInt16(command.skillId);
                PacketCodec::WriteByte(WireTargetSide(command.targetSide, sideSwap));
                PacketCodec::WriteByte(static_cast<uint8_t>(command.targetSlot + 1));
            }
        }
    }
    if (resultState == 1)
        NetClient::Send(kGroup, 5, false);
    else if (serverPaced)
        SendRoundDone();
    else
        SendElapsedTime();
}

void BattleMgr::ApplyExitMode()
{
    if (battleStarted && serverPaced && (resultState == 1 || resultState == 2))
        SendBattleResult();
}

void BattleMgr::SendRoundDone()
{
    Turns()->SetState(BattleTurnMgr::kWaitingForServer);
    NetClient::Send(kGroup, 21, false);
    logText = System::String::GetEmpty();
}

uint16_t BattleMgr::ElapsedReport(float seconds)
{
    if (!(seconds > 0.0f))
        return 0;
    return static_cast<uint16_t>(std::min(std::floor(seconds), static_cast<float>(kElapsedLimit)));
}

void BattleMgr::SendElapsedTime()
{
    PacketCodec::WriteUInt16(ElapsedReport(elapsedSeconds));
    NetClient::Send(kGroup, 2, false);
}

void BattleMgr::OnWaveFinished()
{
    if (BattleRecordStore::HasInstance())
        BattleRecordStore::get_Instance()->ClearAll();
    if (battleResult == 1 && roundEntryIndex < roundEntryCount)
        NextWave();
    else
        Turns()->Quit();
}

float BattleMgr::AnimatorSpeed()
{
    return 0.5f / BattleTurnMgr::CurrentTimeFactor();
}

void BattleMgr::ApplyAnimatorSpeed() const
{
    if (s_ViewSpeedSetter == nullptr)
        return;
    const float speed = AnimatorSpeed();
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t slot = 0; slot < BattleManData::kSlotCount; ++slot)
        {
            BattleManData* unit = GetFormationSlot(side, slot);
            if (unit != nullptr && unit->GetUnitId() != 0 && unit->GetView() != nullptr)
                s_ViewSpeedSetter(unit->GetView(), speed);
        }
}

PooledLoad* BattleMgr::LoadSceneModel(int32_t tag, uint16_t modelId)
{
    const ModelDefRow row = DataMgr::get_Instance()->GetModelDef(modelId);
    if (row.modelId == 0)
        return nullptr;
    const BattleStartServices& services = BattleStartRoutine::GetServices();
    System::Object* request =
        services.describeModelRow != nullptr ? services.describeModelRow(row.modelId, row.variant, tag) : nullptr;
    return GetEffectLoader()->Load(BattleStartRoutine::kUnitModelKind, request, nullptr, true,
                                   NuvraEngine::Vector3{0.0f, 0.0f, 0.0f}, NuvraEngine::Quaternion{0.0f, 0.0f, 0.0f, 1.0f},
                                   static_cast<float>(tag));
}

void BattleMgr::ChangeUnitModel(int32_t side, int32_t slot, uint16_t modelId, uint16_t formId)
{
    BattleManData* unit = side >= 0 && side < kSideCount && slot >= 0 && slot < kSlotCount ? GetFormationSlot(side, slot)
                                                                                             : nullptr;
    if (unit == nullptr || unit->GetUnitId() == 0)
        return;
    // A missing row would zero the unit id, and a unit without one is out of the fight.
    const ModelDefRow row = DataMgr::get_Instance()->GetModelDef(modelId);
    if (row.modelId == 0)
        return;
    BattleUnitState record = unit->GetRecord();
    record.word1 = row.modelId;
    record.word2 = row.variant;
    record.word3 = modelId;
    record.word5 = formId;
    unit->SetRecord(record);
    // OnModelLoaded counts the load off again.
    ++unitsLoading;
    BattleStartRoutine::LoadUnitModel(this, unit);
}
