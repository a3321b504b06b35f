// The actions of event scripts that put something on the screen, change the player's data or
// start a battle at the script's end: slots 200, 201, 205, 263, 266, 272, 296, 297 and 299. aN is
// argument N of the call; absent is 2147483647; "end" sets result 255.
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/script/EventActionTable.h"
#include "game/script/EventScriptHost.h"
#include "game/script/EventScriptMgr.h"
#include "game/script/EventScriptRun.h"
#include "game/script/PlayerScriptOps.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/String.h"

namespace
{
using Values = System::ArrayOf<int32_t>;

constexpr int32_t kNoArg = EventActionTable::kAbsent;
constexpr int32_t kFadeWindow = 65;
constexpr int32_t kScriptWindow = 46;
constexpr int32_t kTargetChanged = 1;
constexpr int32_t kFirstLink = 20826;
constexpr int32_t kSecondLink = 20244;
constexpr int32_t kLastFlag = 7520;
// The unit ids of a battle request take a16 onwards; the call holds 30 arguments.
constexpr int32_t kMaxBattleIds = 15;

bool Present(Values* v, int32_t n)
{
    return v->At(n) != kNoArg;
}

// Within low..high, compared as unsigned (an absent or negative value fails).
bool Within(int32_t value, uint32_t low, uint32_t high)
{
    const uint32_t u = static_cast<uint32_t>(value);
    return u >= low && u <= high;
}

void End(EventScriptRun& run)
{
    run.result = EventScriptRun::kEnd;
}

System::String* TextOf(int32_t id)
{
    System::String* text = TextUtil::GetText(static_cast<uint32_t>(id));
    return text != nullptr && text->GetLength() > 0 ? text : nullptr;
}

void OpenWindow(int32_t id, Values* args)
{
    if (UIMgr* ui = UIMgr::get_Instance())
        ui->OpenWindow(id, args);
}

// 200: a colour fade from (a6-a9) to (a11-a14) over a1 ms (1 s when absent), through window 65.
void ScreenFadeAction(EventActionTable&, EventScriptRun& run, Values* v)
{
    ScreenFade fade{};
    fade.seconds = Present(v, 1) ? static_cast<float>(v->At(1)) / 1000.0f : 1.0f;
    fade.flag = !Present(v, 3) || static_cast<uint32_t>(v->At(3)) > 1 ? 1 : static_cast<uint8_t>(v->At(3));
    for (int32_t i = 0; i < 4; ++i)
    {
        if (!Within(v->At(6 + i), 0, 255) || !Within(v->At(11 + i), 0, 255))
        {
            End(run);
            return;
        }
        fade.from[i] = static_cast<uint8_t>(v->At(6 + i));
        fade.to[i] = static_cast<uint8_t>(v->At(11 + i));
    }
    if (UIMgr* ui = UIMgr::get_Instance())
        ui->ShowWindow(kFadeWindow, Values::New(0));
    if (EventScriptHost::Get().notifyScreenFade != nullptr)
        EventScriptHost::Get().notifyScreenFade(fade);
}

// 201: window 46 with the call's values; the run waits until it is hidden. With a2 the window
// is not opened and the step continues.
void ScriptWindowAction(EventActionTable&, EventScriptRun& run, Values* v)
{
    const EventScriptHost& host = EventScriptHost::Get();
    if (EventScriptHost::BattleBusy() || (host.isSceneSkipped != nullptr && host.isSceneSkipped()))
        return;
    run.awaitedWindow = kScriptWindow;
    if (Present(v, 2))
    {
        EventActionTable::Continue(run);
        return;
    }
    run.result = EventScriptRun::kWaiting;
    OpenWindow(kScriptWindow, v);
}

// 205: text a6 as a tip of style a2 (7-9) or a chat line on channel a2 (1-6); only for a1 = 3.
void MessageAction(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (!Present(v, 1))
    {
        End(run);
        return;
    }
    if (v->At(1) != 3)
    {
        run.result = EventScriptRun::kRunning;
        return;
    }
    const int32_t style = v->At(2);
    System::String* text = Within(style, 1, 9) ? TextOf(v->At(6)) : nullptr;
    if (text == nullptr)
    {
        End(run);
        return;
    }
    if (style >= 7)
        TextUtil::ShowTip(style, text);
    else if (EventScriptHost::Get().addChatMessage != nullptr)
        EventScriptHost::Get().addChatMessage(style, text);
}

// 266: the timed choice: wait; a2 ms (1000 when absent), animation a3 (0 past 16), text a5.
void TimedChoiceAction(EventActionTable& table, EventScriptRun& run, Values* v)
{
    run.result = EventScriptRun::kWaiting;
    const int32_t duration = Present(v, 2) ? v->At(2) : 1000;
    const int32_t animation = static_cast<uint32_t>(v->At(3)) <= 16 ? v->At(3) : 0;
    System::String* text = Present(v, 5) ? TextUtil::GetText(static_cast<uint32_t>(v->At(5))) : nullptr;
    table.GetOwner()->ShowTimedChoice(animation, text != nullptr ? text : System::String::GetEmpty(), duration);
}

void NotifyTargetChanged()
{
    if (EventScriptHost::Get().notifyTargetChanged != nullptr)
        EventScriptHost::Get().notifyTargetChanged(kTargetChanged);
}

// 263: the pending interaction target: scene a6, point (a9, a10) in whole units, target kind
// a7 (1-2), target id a8, kind a3 (0-2).
void PendingTargetAction(EventActionTable&, EventScriptRun& run, Values* v)
{
    EventActionTable::Continue(run);
    PlayerScriptOps* player = PlayerScriptOps::get_Instance();
    player->ClearPendingInteraction();
    if (!Present(v, 8))
    {
        NotifyTargetChanged();
        return;
    }
    if (!Within(v->At(7), 1, 2) || !Present(v, 6) || !Present(v, 9) || !Present(v, 10))
        return;
    const uint8_t kind = static_cast<uint32_t>(v->At(3)) <= 2 ? static_cast<uint8_t>(v->At(3)) : 0;
    player->SetPendingInteraction(static_cast<uint16_t>(v->At(6)), static_cast<uint8_t>(v->At(7)),
                                  static_cast<uint16_t>(v->At(8)), kind, static_cast<float>(v->At(9) / 1000),
                                  static_cast<float>(v->At(10) / 1000));
    NotifyTargetChanged();
}

// 272: window a1 with a5-a20 as its arguments, or (a2 = 1 or 2) one of two links.
void WindowWithArgsAction(EventActionTable& table, EventScriptRun& run, Values* v)
{
    if (!Present(v, 1))
    {
        End(run);
        return;
    }
    const int32_t link = v->At(2);
    if (Present(v, 2) && link != 0)
    {
        if ((link == 1 || link == 2) && EventScriptHost::Get().openLink != nullptr)
            EventScriptHost::Get().openLink(link == 1 ? kFirstLink : kSecondLink, 1);
        return;
    }
    Values* args = table.GetWindowArgs();
    for (int32_t i = 0; i < EventActionTable::kWindowArgCount; ++i)
        args->At(i) = v->At(5 + i);
    OpenWindow(v->At(1), args);
}

// 297: a battle launched when the script ends: key a1-a8, flags a12 and a13 (1-9), count a14
// or a15, unit ids a16 onwards (a11 of them, at most 15), and optionally the pending
// interaction of a21-a25.
void BattleAtEndAction(EventActionTable& table, EventScriptRun& run, Values* v)
{
    for (int32_t n = 1; n <= 8; ++n)
    {
        if (!Present(v, n))
        {
            End(run);
            return;
        }
    }
    if (!Within(v->At(12), 1, 9) || !Within(v->At(13), 1, 9))
    {
        End(run);
        return;
    }
    const int32_t chosen = PlayerDataMgr::get_Instance()->GetAttributeA() != 0 ? v->At(15) : v->At(14);
    const int32_t count = v->At(11);
    if (chosen == kNoArg || !Within(count, 0, kMaxBattleIds))
    {
        End(run);
        return;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        if (!Present(v, 16 + i))
        {
            End(run);
            return;
        }
    }
    run.state = EventScriptRun::kStateSilent;
    Values* ids = Values::New(count);
    for (int32_t i = 0; i < count; ++i)
        ids->At(i) = static_cast<uint16_t>(v->At(16 + i));
    // The key's ten bytes: 255, a1-a8 (low bytes), 0; bytes 0-7 are the 64-bit key.
    uint64_t key64 = 255;
    for (int32_t n = 1; n <= 7; ++n)
        key64 |= static_cast<uint64_t>(static_cast<uint8_t>(v->At(n))) << (8 * n);
    const uint16_t key16 = static_cast<uint8_t>(v->At(8));
    PlayerScriptOps* player = PlayerScriptOps::get_Instance();
    player->ClearPendingInteraction();
    if (Present(v, 23))
    {
        if (!Within(v->At(22), 1, 2) || !Present(v, 21) || !Present(v, 24) || !Present(v, 25))
            return;
        player->SetPendingInteraction(static_cast<uint16_t>(v->At(21)), static_cast<uint8_t>(v->At(22)),
                                      static_cast<uint16_t>(v->At(23)), 2, static_cast<float>(v->At(24) / 1000),
                                      static_cast<float>(v->At(25) / 1000));
    }
    table.GetOwner()->SetPendingBattle(key64, key16, static_cast<uint8_t>(v->At(12) - 1),
                                       static_cast<uint8_t>(v->At(13) - 1), static_cast<int16_t>(chosen), ids);
}

// 296: the scripts' members of the player: a1 = 0 removes them all; a1 = 1 adds one with values
// a2 and a3 at line a4 (1-5), cell a5 (1-9, stored from 0).
void ScriptMemberAction(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (!Within(v->At(1), 0, 1))
    {
        End(run);
        return;
    }
    if (v->At(1) == 0)
    {
        PlayerScriptOps::get_Instance()->ClearScriptMembers();
        return;
    }
    if (!Present(v, 2) || !Present(v, 3) || !Within(v->At(4), 1, 5) || !Within(v->At(5), 1, 9))
    {
        End(run);
        return;
    }
    PlayerScriptOps::get_Instance()->AddScriptMember(v->At(2), v->At(3), v->At(4), v->At(5) - 1);
}

// 299: player flag a1 (1-7520) set (a2 = 1) or cleared (a2 = 0).
void PlayerFlagAction(EventActionTable&, EventScriptRun& run, Values* v)
{
    if (!Within(v->At(1), 1, kLastFlag) || !Within(v->At(2), 0, 1))
    {
        End(run);
        return;
    }
    if (v->At(2) == 1)
        PlayerScriptOps::get_Instance()->SetFlag(v->At(1));
    else
        PlayerScriptOps::get_Instance()->ClearFlag(v->At(1));
}

const EventActionSlot kWindowSlots[] = {
    {200, &ScreenFadeAction},     {201, &ScriptWindowAction}, {205, &MessageAction},   {263, &PendingTargetAction},
    {266, &TimedChoiceAction},    {272, &WindowWithArgsAction}, {296, &ScriptMemberAction},
    {297, &BattleAtEndAction}, {299, &PlayerFlagAction},
};
} // namespace

EventActionFamily WindowActionSlots()
{
    return {kWindowSlots, static_cast<int32_t>(sizeof(kWindowSlots) / sizeof(kWindowSlots[0]))};
}
