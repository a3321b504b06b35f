/*
 * Turns the server's replies into calls on the event-script manager and connects the scripts' own
 * requests to the rest of the game. Register puts the handlers in the network client's table; a
 * handler checks the body's length with Require, reads its fields in wire order, then acts on the
 * manager's current run, the player's data or a window. RegisterScriptFeatureClasses serves the
 * other direction: it fills the script host's function slots, partly with small adapters that fire
 * hub events, add chat lines or read the scene. The only state kept here is the scene refresh
 * pointer and the flag that registration has run.
 */
#include "game/features/scripts/ScriptReplyHandlers.h"

#include "game/features/audio/GameAudioMgr.h"
#include "game/features/scripts/LinkOpener.h"
#include "game/features/scripts/ScriptFeatureActions.h"

#include "game/data/DataMgr.h"
#include "game/features/chat/ChatMessage.h"
#include "game/features/chat/ChatMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/RewardRecord.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/script/EventScriptHost.h"
#include "game/script/EventScriptMgr.h"
#include "game/script/TimedChoice.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/objectives/GuideGate.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/scene/SceneSkipState.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/Throw.h"

#include <algorithm>

namespace
{
// The go-ahead code shared by the step, choice and start replies.
constexpr uint8_t kResume = 1;
constexpr uint8_t kRefreshScene = 4;
constexpr uint8_t kKeepWaiting = 7;
// One entry on the wire: an index byte, a 16-bit key and a 32-bit value, 7 bytes.
constexpr int32_t kPlayerEntryBytes = 1 + 2 + 4;
// Null until SetSceneRefresh is called; code 4 then goes straight to the reset.
void (*s_SceneRefresh)() = nullptr;
constexpr uint8_t kHold = 9;
constexpr uint8_t kSeparateItemsKind = 15;
// Caps both what one kind 15 entry adds and the whole list, so a huge amount in the table can't
// size the array.
constexpr uint32_t kMaxRewardItems = 1000;
constexpr uint32_t kRewardTitleText = 28021;
constexpr int32_t kRewardWindowValue = 27;
constexpr int32_t kRewardSound = 1050;

// Window events that come before the script manager exists are ignored.
void ForwardWindowEvent(int32_t windowId, int32_t kind)
{
    if (EventScriptMgr::HasInstance())
        EventScriptMgr::get_Instance()->OnWindowEvent(windowId, kind);
}

// A plain function because the host's slot takes a bare pointer, while the value sits on the scene
// manager's instance.
uint16_t CurrentSceneValue()
{
    return SceneMgr::get_Instance()->GetSceneValue();
}
} // namespace

// Compares the bytes left with the need and moves nothing, so a handler can call it again for a
// later field: with length 5 and position 1, a need of 4 passes and a need of 5 raises.
void ScriptReplyHandlers::Require(const Packet& packet, int32_t bytes)
{
    const PacketReader& body = packet.body;
    if (body.length - body.position < bytes)
        Runtime::Throw(Runtime::New<System::IO::EndOfStreamException>());
}

void ScriptReplyHandlers::SetSceneRefresh(void (*refresh)())
{
    s_SceneRefresh = refresh;
}

void ScriptReplyHandlers::OnStepReply(Packet& packet)
{
    Require(packet, 1);
    const uint8_t code = PacketCodec::ReadByte(packet.body);
    EventScriptMgr* scripts = EventScriptMgr::get_Instance();
    if (code == kKeepWaiting)
    {
        // This mark is what lets a later code 1 resume the run instead of starting the next
        // script.
        scripts->GetRun().result = EventScriptRun::kWaiting;
        return;
    }
    if (code == kRefreshScene && s_SceneRefresh != nullptr)
        s_SceneRefresh();
    if (code == kHold)
    {
        // Counted from behind the code byte, which is already read; only code 9 has a field after
        // it.
        Require(packet, 4);
        scripts->HoldScript(static_cast<int32_t>(PacketCodec::ReadUInt32(packet.body)));
    }
    if (code == kResume && scripts->GetRun().result == EventScriptRun::kWaiting)
    {
        scripts->Resume();
        return;
    }
    // Code 1 gets here only when the run wasn't waiting. Codes 4 and 9 have done their extra work
    // above and still end in the reset.
    if (code == kResume)
        scripts->StartNext();
    else
        scripts->ResetRun();
}

// Unlike the step reply, code 1 resumes here without a look at the run's result.
void ScriptReplyHandlers::OnChoiceReply(Packet& packet)
{
    Require(packet, 1);
    const uint8_t code = PacketCodec::ReadByte(packet.body);
    if (code == kResume)
        EventScriptMgr::get_Instance()->Resume();
    else
        EventScriptMgr::get_Instance()->ResetRun();
}

// Code 1 only confirms the start, so the run is left as it is.
void ScriptReplyHandlers::OnStartReply(Packet& packet)
{
    Require(packet, 1);
    if (PacketCodec::ReadByte(packet.body) != kResume)
        EventScriptMgr::get_Instance()->ResetRun();
}

// The length is checked per entry, not for the whole count. With a count of 3 and 16 bytes behind
// it, two entries are stored, then the third check finds 2 bytes left and raises. A count of 0
// stores nothing.
void ScriptReplyHandlers::OnPlayerEntries(Packet& packet)
{
    Require(packet, 1);
    const uint8_t count = PacketCodec::ReadByte(packet.body);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < count; ++i)
    {
        // The pairs read so far are kept; a pair cut short ends the message.
        Require(packet, kPlayerEntryBytes);
        const uint8_t index = PacketCodec::ReadByte(packet.body);
        PlayerEntry entry{};
        entry.key = PacketCodec::ReadUInt16(packet.body);
        entry.value = PacketCodec::ReadUInt32(packet.body);
        player->SetPlayerEntry(index, entry);
    }
}

// The body must hold three bytes, but only the first, the element's index, is used.
void ScriptReplyHandlers::OnPlayerEntryCleared(Packet& packet)
{
    Require(packet, 1 + 2);
    PlayerDataMgr::get_Instance()->ClearPlayerEntry(PacketCodec::ReadByte(packet.body));
}

// The fields don't arrive in slot order: slots 1 and 7 (4 bytes each), 6 (1), 2-5 (1 each), 11-15
// (4 each), 16-20 (2 each), together the 43 bytes checked first. Reordering the reads would put
// values in the wrong slots.
void ScriptReplyHandlers::OnScriptWindow(Packet& packet)
{
    Require(packet, kWindowBodySize);
    PacketReader& body = packet.body;
    auto* values = System::ArrayOf<int32_t>::New(31);
    values->At(0) = 0;
    // Slots the message doesn't carry, 8-10 and 21-30, keep this filler value; slot 0 stays 0.
    for (int32_t i = 1; i < 31; ++i)
        values->At(i) = 2147483647;
    values->At(1) = static_cast<int32_t>(PacketCodec::ReadUInt32(body));
    values->At(7) = static_cast<int32_t>(PacketCodec::ReadUInt32(body));
    values->At(6) = PacketCodec::ReadByte(body);
    for (int32_t n = 2; n <= 5; ++n)
        values->At(n) = PacketCodec::ReadByte(body);
    for (int32_t n = 11; n <= 15; ++n)
        values->At(n) = static_cast<int32_t>(PacketCodec::ReadUInt32(body));
    for (int32_t n = 16; n <= 20; ++n)
        values->At(n) = PacketCodec::ReadUInt16(body);
    if (UIMgr* ui = UIMgr::get_Instance())
        ui->OpenWindow(kScriptWindow, values);
}

// Works in two passes, since the array needs its size up front: the first counts the items, the
// second fills them by the same rules. Of the 11 bytes the body must have, only the 16-bit reward
// id is used.
void ScriptReplyHandlers::OnRewardList(Packet& packet)
{
    Require(packet, 1 + 2 + 4 + 4);
    PacketCodec::ReadByte(packet.body);
    const uint16_t rewardId = PacketCodec::ReadUInt16(packet.body);
    RewardRecord record{};
    if (!DataMgr::get_Instance()->GetRewardRecord(rewardId, record) || record.entries == nullptr)
        return;
    System::ArrayOf<QuestRewardEntry>* entries = record.entries;
    // Kind 15 is a count of separate items carrying the entry's id, bounded by the items a
    // window can list.
    int64_t count = 0;
    // An entry of kind 0 with amount 3 counts 1 and one of kind 15 with amount 2 counts 2, so the
    // two give 3 items. The 64-bit sum of capped terms can't overflow before the cap below.
    for (int32_t i = 0; i < entries->GetLength(); ++i)
        count += entries->At(i).byteA == kSeparateItemsKind ? std::min<uint32_t>(entries->At(i).value, kMaxRewardItems)
                                                           : 1;
    count = std::min<int64_t>(count, kMaxRewardItems);
    // Also reached when the entries are all of kind 15 with amount 0, as those add nothing.
    if (count == 0)
        return;
    auto* items = System::ArrayOf<RewardItem>::New(static_cast<int32_t>(count));
    int32_t at = 0;
    // The bound on the write index stops the fill at the cap, even in the middle of a kind 15
    // entry; below the cap both passes reach the same number and no slot is left empty.
    for (int32_t i = 0; i < entries->GetLength() && at < count; ++i)
    {
        const QuestRewardEntry& entry = entries->At(i);
        if (entry.byteA == 0)
            items->At(at++) = RewardItem{entry.wordA, 0, entry.value};
        else if (entry.byteA == kSeparateItemsKind)
            for (uint32_t n = 0; n < entry.value && at < count; ++n)
                items->At(at++) = RewardItem{kSeparateItemsKind, 0, entry.wordA};
        else
            items->At(at++) = RewardItem{entry.byteA, 0, entry.value};
    }
    RewardListMgr* rewards = RewardListMgr::get_Instance();
    // The items go in before the window is asked for, so the list is in place when it shows.
    rewards->SetItems(items, 0, 0);
    rewards->ShowRewards(TextUtil::GetText(kRewardTitleText), 0, kRewardWindowValue);
    GameAudioMgr::get_Instance()->Play(kRewardSound, false, 1.0f);
}

// Only the length is checked: a body under 13 bytes raises, a longer one changes nothing.
void ScriptReplyHandlers::OnReadOnly(Packet& packet)
{
    Require(packet, 13);
}

void ScriptReplyHandlers::OnTip(Packet& packet)
{
    Require(packet, 1);
    static const uint32_t kTips[] = {21739, 21738, 320562, 21740, 28097};
    const uint8_t code = PacketCodec::ReadByte(packet.body);
    // The table starts at code 2, so code 2 shows text 21739 and code 6 shows 28097; codes outside
    // 2-6 would index past it and show nothing.
    if (code >= 2 && code <= 6)
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kTips[code - 2]));
}

// Only queues the id; a step reply with code 1 moves on to the queue when the run isn't waiting.
void ScriptReplyHandlers::OnQueuedStart(Packet& packet)
{
    Require(packet, 4);
    EventScriptMgr::get_Instance()->EnqueueScript(static_cast<int32_t>(PacketCodec::ReadUInt32(packet.body)));
}

// Codes other than 1-3 leave the run untouched.
void ScriptReplyHandlers::OnEndReply(Packet& packet)
{
    Require(packet, 1);
    const uint8_t code = PacketCodec::ReadByte(packet.body);
    if (code >= 1 && code <= 3)
        EventScriptMgr::get_Instance()->Finish();
}

void ScriptReplyHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, 1, &OnStepReply);
    NetClient::RegisterHandler(kGroup, 2, &OnChoiceReply);
    NetClient::RegisterHandler(kGroup, 3, &OnStartReply);
    NetClient::RegisterHandler(kGroup, 11, &OnPlayerEntries);
    NetClient::RegisterHandler(kGroup, 12, &OnPlayerEntryCleared);
    NetClient::RegisterHandler(kGroup, 22, &OnScriptWindow);
    NetClient::RegisterHandler(kGroup, 23, &OnRewardList);
    NetClient::RegisterHandler(kGroup, 24, &OnQueuedStart);
    NetClient::RegisterHandler(kGroup, 26, &OnReadOnly);
    NetClient::RegisterHandler(kGroup, 29, &OnTip);
    NetClient::RegisterHandler(kGroup, 254, &OnEndReply);
}

namespace
{
// Slot 205's chat line: a new line of the channel with the text.
void AddScriptChatLine(int32_t channel, System::String* text)
{
    // Starting from the empty message gives the fields not set here their empty values. The
    // channel keeps only its low 8 bits.
    ChatMessage line = ChatMessage::Empty();
    line.channel = static_cast<uint8_t>(channel);
    line.text = text;
    ChatMgr::get_Instance()->AddMessage(line);
}
// The scripts' notices on the hub's channels: a screen fade (window 65 was just shown) on 17, the
// pending interaction's change (code 1) on 13, a player flag set (1) or cleared (0) on 5.
void FireScreenFade(const ScreenFade& fade)
{
    Window65Event event;
    std::copy(fade.from, fade.from + 4, event.from);
    std::copy(fade.to, fade.to + 4, event.to);
    event.seconds = fade.seconds;
    event.flag = fade.flag;
    GameEventHub::get_Instance()->Fire(event);
}

// The timed choice's prompt as window 54's timed action: the interrupt cancels the choice, the
// full bar confirms it.
void HandTimedChoice(TimedChoicePrompt* prompt)
{
    // Both delegates are bound to the prompt itself, so whichever the window calls acts on this
    // very choice.
    auto* cancel = static_cast<ConfirmAction*>(
        System::Delegate::Of<&TimedChoicePrompt::Cancel>(Runtime::ClassOf<ConfirmAction>(), prompt));
    auto* confirm = static_cast<ConfirmAction*>(
        System::Delegate::Of<&TimedChoicePrompt::Confirm>(Runtime::ClassOf<ConfirmAction>(), prompt));
    GameEventHub::get_Instance()->FireConfirmRequest(
        Runtime::New<TimedConfirmRequest>(prompt->GetText(), cancel, confirm, prompt->GetSeconds()));
}

void FireTargetChanged(int32_t code)
{
    // The cast picks the hub's overload for battle event codes; the number passes through
    // unchecked.
    GameEventHub::get_Instance()->Fire(static_cast<BattleEventCode>(code));
}

void FireFlagChanged(int32_t flag, bool set)
{
    // The flag number is cut to 16 bits to fit the event.
    GameEventHub::get_Instance()->Fire(ScriptFlagEvent{static_cast<uint16_t>(flag), static_cast<uint8_t>(set ? 1 : 0)});
}
} // namespace

void RegisterScriptFeatureClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a call made during registration returns at once and the window
    // listener below is added only once.
    s_Registered = true;
    RegisterEventScriptClasses();
    RegisterSceneClasses();
    RegisterGameEventHubClasses();
    RegisterGameAudioClasses();
    RegisterRewardListClasses();
    InstallScriptFeatureActions();
    // Takes the current host, replaces the slots named here and installs the result, so slots
    // filled elsewhere before this keep their functions.
    EventScriptHost host = EventScriptHost::Get();
    host.notifyHub = &OnScriptHubCode;
    host.isGuidePending = &GuideGate::IsPending;
    host.sceneValue = &CurrentSceneValue;
    host.isSceneSkipped = &SceneSkipState::IsSkipSet;
    host.addChatMessage = &AddScriptChatLine;
    host.notifyScreenFade = &FireScreenFade;
    host.handTimedChoice = &HandTimedChoice;
    host.notifyTargetChanged = &FireTargetChanged;
    host.notifyFlagChanged = &FireFlagChanged;
    host.openLink = &LinkOpener::Open;
    EventScriptHost::Install(host);
    // The target is null because ForwardWindowEvent is a free function with no object to bind.
    GameEventHub::get_Instance()->AddWindowListener(static_cast<WindowEventCallback*>(
        System::Delegate::Of<&ForwardWindowEvent>(Runtime::ClassOf<WindowEventCallback>(), nullptr)));
}
