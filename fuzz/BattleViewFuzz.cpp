// The battle presented on no graphics device: an automatic fight of units the input describes,
// played frame by frame through the presentation (the unit views' action queues, their popups
// from the battle window's pool, the timed steps), with group-5 messages of arbitrary bodies
// (round replies among them) dispatched between its frames. Input: byte 0 gives the units a side
// (bits 0-1 and 2-3, one to four each); four
// bytes a unit (own side first: slot, hit points, attack, skill); then messages of a frame gap,
// a subtype selector (the group-5 harness's list), a length and that many body bytes. Frames are
// 0.5 s of game time on the harness's clock; the fight is watched for at most kWatchedRounds
// rounds. The rules bound a fight only by the hit points: every landed damage deals at least 1
// and a hit lands at least one time in five, so units of 5000 hit points and no attack fight for
// thousands of rounds, and rounds have no cap of their own.
// A finding: a crash, a hang, a sanitizer report, more live popups, markers or action queues
// than the views can have, a round of a fight without messages that has not ended within
// kRoundFrameLimit frames, or popups and markers left out of their pools after the battle's
// clean-up.
#include "BattleFuzzSetup.h"
#include "Group5Subtypes.h"

#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/views/BattleUnitCard.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/world/battle/BattleActionQueue.h"
#include "game/world/battle/BattlePopup.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tools/battle/BattleUnitWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace
{
constexpr uint16_t kSkills[] = {10, 128};
constexpr float kFrameSeconds = 0.5f;
constexpr int32_t kWatchedRounds = 48;
// A round presents at most one action a unit and a follow-up (a few seconds each), after its
// command phase's 16 s; the first round holds the opening as well.
constexpr int32_t kRoundFrameLimit = 240;
// A view shows at most a few popups an action and gives them back within seconds; a frame holds
// at most one queue a unit and side's action.
constexpr int32_t kPopupLimit = 256;
constexpr int32_t kQueueLimit = 64;

BattleWindow* g_Window = nullptr;

// The battle window with its card and popup pools, registered as window 11 (the classes get
// their scripts, so that their components survive the pools' cloning).
void MakeWindow(UIMgr* ui)
{
    Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<BattleUnitCard>());
    Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<BattlePopup>());
    auto* root = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("UI011"));
    g_Window = root->AddComponent<BattleWindow>();
    auto* card = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("card"));
    card->get_transform()->SetParent(root->get_transform(), false);
    card->AddComponent<BattleUnitCard>();
    g_Window->SetMarkerTemplate(card);
    auto* popup = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("popup"));
    popup->get_transform()->SetParent(root->get_transform(), false);
    popup->AddComponent<BattlePopup>();
    g_Window->SetPopupTemplate(popup, NuvraEngine::TypeOf<BattlePopup>());
    ui->RegisterWindow(BattleWindow::kWindowId, g_Window);
    // The screen hears the battle's flow for the harness's life, as the game's does from its set-up.
    BattleMgr::get_Instance()->ScreenChanges().AddListener(g_Window);
}

System::ArrayOf<NuvraEngine::Object*>* Queues()
{
    return NuvraEngine::Object::FindObjectsOfType(NuvraEngine::TypeOf<BattleActionQueue>());
}

int32_t StepQueues()
{
    System::ArrayOf<NuvraEngine::Object*>* queues = Queues();
    for (int32_t i = 0; i < queues->GetLength(); ++i)
        static_cast<BattleActionQueue*>((*queues)[i])->Update();
    return queues->GetLength();
}

// Units of one side from four bytes each; a slot already taken moves to the next free one.
BattleMgr::UnitRow* Side(uint8_t side, int32_t count, const uint8_t*& at, const uint8_t* end)
{
    BattleMgr::UnitRow* row = BattleMgr::UnitRow::New(BattleMgr::kSlotCount);
    bool taken[BattleMgr::kSlotCount] = {};
    for (int32_t i = 0; i < BattleMgr::kSlotCount; ++i)
    {
        row->Data()[i] = Runtime::New<BattleManData>();
        row->Data()[i]->ClearUnit();
    }
    for (int32_t u = 0; u < count && end - at >= 4; ++u, at += 4)
    {
        uint8_t slot = static_cast<uint8_t>(at[0] % BattleMgr::kSlotCount);
        while (taken[slot])
            slot = static_cast<uint8_t>((slot + 1) % BattleMgr::kSlotCount);
        taken[slot] = true;
        BattleUnitWriter writer(side, slot, static_cast<uint16_t>(1 + side * 9 + slot));
        writer.Hp(1u + at[1] * 20u).Attribute(6, at[2]).Attribute(11, 50u + at[3]);
        writer.Skill(BattleUnitWriter::Slot::Basic, kSkills[at[3] % std::size(kSkills)])
            .Skill(BattleUnitWriter::Slot::Fallback, 128);
        row->Data()[u]->FillFromRecord(writer.Record(), 0);
    }
    return row;
}

void CheckBounds(BattleMgr* mgr)
{
    if (g_Window->GetFloatingCount() > kPopupLimit || g_Window->GetMarkerCount() > BattleMgr::kSlotCount)
        std::abort();
    if (Queues()->GetLength() > kQueueLimit)
        std::abort();
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
        for (int32_t slot = 0; slot < BattleMgr::kSlotCount; ++slot)
        {
            const BattleManData* unit = mgr->GetFormationSlot(side, slot);
            if (unit == nullptr || (unit->GetUnitId() != 0 && (unit->GetSide() != side || unit->GetSlot() != slot)))
                std::abort();
        }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static UIMgr* const ui = BattleFuzz::Initialize("Battle View Fuzz Domain");
    if (g_Window == nullptr)
        MakeWindow(ui);
    if (size < 1 || size > 4096)
        return 0;
    BattleMgr* mgr = BattleMgr::get_Instance();
    BattleTurnMgr* turns = BattleTurnMgr::get_Instance();
    const uint8_t* at = data + 1;
    const uint8_t* end = data + size;
    // Auto compulsory: the fight plays itself.
    uint8_t kind[BattleMgr::kBattleKindBytes] = {};
    kind[BattleWindow::kAutoRuleByte] = 2;
    mgr->SetBattleKind(kind);
    mgr->ResetBattle();
    // A start reply of an earlier input may have left the rounds to the server.
    mgr->SetServerPaced(false);
    mgr->SetBattleMode(0);
    mgr->AddFormation(false, Side(0, 1 + (data[0] & 3), at, end));
    mgr->AddFormation(true, Side(1, 1 + ((data[0] >> 2) & 3), at, end));
    mgr->StartBattleInPlace();
    // Ended here, not by the server's result.
    mgr->SetScripted(true);
    mgr->SetStageId(0);
    bool messaged = false;
    int32_t wait = at < end ? *at++ : 0;
    bool stalled = false;
    uint8_t round = turns->GetRound();
    int32_t rounds = 0;
    for (int32_t frames = 0; rounds < kWatchedRounds && mgr->IsBattleStarted(); ++frames)
    {
        if (turns->GetRound() != round)
        {
            round = turns->GetRound();
            ++rounds;
            frames = 0;
        }
        if (frames >= kRoundFrameLimit)
        {
            stalled = true;
            break;
        }
        if (at < end && --wait <= 0)
        {
            if (end - at < 2)
                break;
            const uint8_t subtype = kGroup5Subtypes[at[0] % std::size(kGroup5Subtypes)];
            const size_t length = std::min<size_t>(at[1], static_cast<size_t>(end - at - 2));
            DispatchGameFuzzFrame(5, subtype, at + 2, length);
            messaged = true;
            at += 2 + length;
            wait = at < end ? *at++ : 0;
            // A start the message began plays to its end here.
            mgr->FinishStartInPlace();
        }
        BattleFuzz::RunDelayedCalls(kFrameSeconds);
        DG::Tweening::DOTween::ManualUpdate(kFrameSeconds);
        turns->Tick(kFrameSeconds);
        StepQueues();
        CheckBounds(mgr);
    }
    if (!messaged && stalled)
        std::abort();
    mgr->CleanUpBattle();
    if (g_Window->GetFloatingCount() != 0 || g_Window->GetMarkerCount() != 0)
        std::abort();
    // Queues the clean-up left go with their objects.
    System::ArrayOf<NuvraEngine::Object*>* left = Queues();
    for (int32_t i = 0; i < left->GetLength(); ++i)
        NuvraEngine::Object::DestroyImmediate(static_cast<BattleActionQueue*>((*left)[i])->get_gameObject());
    BattleFuzz::EndRoutines();
    if (CoroutineMgr::get_Count() > 0)
        std::abort();
    return 0;
}
