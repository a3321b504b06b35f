/*
 * Turns the messages of one group from the server into changes of the managers that own the data.
 * Register stores the handlers in the network client; a handler then reads its packet from front
 * to back, so the order of the reads is the message layout and must not change. A login reply runs
 * LoadPlayer and from there RunLoginStart, while a state refresh reuses the same flag and entry
 * readers. Refusal codes become a text through a switch and are shown as a message or in the
 * lost-connection dialog. The handlers share four hook pointers, which other features install and
 * which may be null.
 */
#include "game/features/session/Group1Handlers.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/DataMgr.h"
#include "game/data/records/PlayerSummary.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/framework/update/DownloadMgr.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/data/player/PlayerBaseRecord.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/SlotEntry.h"
#include "game/features/session/StartChoiceSender.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/session/SessionClasses.h"
#include "game/features/session/SessionMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/objectives/GuideGate.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/tasks/TaskMgr.h"
#include "game/features/upgrade/Window131Mgr.h"
#include "game/features/progress/ProgressListMgr.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/entries/CacheWatchMgr.h"
#include "game/features/guild/Group10Handlers.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/notices/Window86QueueMgr.h"
#include "game/features/tapgame/TapEventMgr.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/players/PlayerInfoMgr.h"
#include "game/features/account/AccountStore.h"
#include "platform/runtime/System/DateTime.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/objectives/ObjectiveMgr.h"
#include "game/features/profile/ProfileWindowMgr.h"
#include "game/features/selection/SelectionMgr.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/functions/Window19Mgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/creation/LoginSceneMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cstdio>
#include <limits>
#include <string>

namespace
{
// All four start as null. OnLogin then falls back to the login scene's own switch to the character
// creation, while the other three hooks are simply skipped.
Group1Handlers::CharacterCreationHook g_CharacterCreationHook = nullptr;
Group1Handlers::LoginEndHook g_LoginEndHook = nullptr;
Group1Handlers::GuideHook g_RefreshGuideHook = nullptr;
Group1Handlers::GuideHook g_LoginGuideHook = nullptr;

constexpr int32_t kMainWindow = 2;
constexpr int32_t kPlayerInfoWindow = 108;
// The change-notifier entries that only the second periodic reset clears.
constexpr int32_t kResetEntriesFirst = 181;
constexpr int32_t kResetEntriesLast = 200;

System::String* Group1Text(uint32_t id)
{
    return TextUtil::GetText(id);
}

// The text of the id used as a composite format with the one argument.
System::String* FormattedText(uint32_t id, System::String* argument)
{
    return System::StringFormatter::Format(TextUtil::GetText(id), {argument});
}

// For codes that no switch lists: the argument goes into the shared fallback format.
System::String* FallbackText(System::String* argument)
{
    return FormattedText(Group1Handlers::kFallbackText, argument);
}

// The byte is promoted to int by to_string, so it becomes digits and not a character. The prefix
// tells apart replies that share the fallback text: an unlisted 7 gives "login 7", "create 7" or
// "account 7", depending on the caller.
System::String* CodeText(const char* prefix, uint8_t code)
{
    return System::String::NewUtf8((std::string(prefix) + std::to_string(code)).c_str());
}

void ShowGroup1Message(System::String* text)
{
    PromptMgr::get_Instance()->ShowMessage(Group1Handlers::kMessageStyle, text);
}

void ShowGroup1MessageId(uint32_t id)
{
    ShowGroup1Message(Group1Text(id));
}

// The dialog of a session the server ended or refused; the log names why (reason).
void ShowLostConnection(System::String* text, const std::string& reason)
{
    // The two texts go separate ways: the reason goes to the network client's report, and the
    // player sees the other one in the dialog.
    NetClient::ReportLoss(reason);
    ResUpdateMgr::ShowDisconnectDialog(text);
}

// The manager counts as present only if the engine object's own conversion accepts it. In the
// other case the caller gets a plain null, so one pointer test covers both, and the window step is
// left out.
UIMgr* Ui()
{
    UIMgr* ui = UIMgr::get_Instance();
    return NuvraEngine::Object::op_Implicit(ui) ? ui : nullptr;
}

void OpenMainWindow()
{
    // The window gets an empty argument array, not a null one.
    if (UIMgr* ui = Ui())
        ui->OpenWindow(kMainWindow, System::ArrayOf<int32_t>::New(0));
}

// Shows the player-info window with its arguments (second: -1 for none).
void ShowPlayerInfo(int32_t first, int32_t second)
{
    UIMgr* ui = Ui();
    if (ui == nullptr)
        return;
    // The length of the array tells the window whether there is a second argument, so a negative
    // value is left out and not passed on: (1, 103) gives {1, 103}, and (2, -1) gives {2}.
    auto* args = System::ArrayOf<int32_t>::New(second < 0 ? 1 : 2);
    args->At(0) = first;
    if (second >= 0)
        args->At(1) = second;
    ui->ShowWindow(kPlayerInfoWindow, args);
}

// Only while window 36 is visible with its task slot panel (which hears the activities' channel).
void FillWindow36(System::ArrayOf<PlayerSummary>* summaries)
{
    ActivityMgr::get_Instance()->TaskPlayersChanges().Fire(TaskPlayersChange{summaries});
}

void HideWindowNotified(int32_t id)
{
    if (UIMgr* ui = Ui())
        ui->HideWindow(id, true);
}

// flagCount UInt16, then flagCount pairs {index UInt16, value byte}.
void ReadFlagBytes(PacketReader& body)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The whole list must be consumed, since both callers go on with ReadSlotEntries on the same
    // reader. With a count of 2 the list takes 2 + 2 * 3 = 8 bytes, and the entry count is the
    // byte behind them.
    const uint16_t count = PacketCodec::ReadUInt16(body);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint16_t index = PacketCodec::ReadUInt16(body);
        const uint8_t value = PacketCodec::ReadByte(body);
        player->SetFlagByte(index, value);
    }
}

// entryCount byte, then entryCount pairs {index byte, SlotEntry}; an entry not read is not
// stored.
void ReadSlotEntries(PacketReader& body)
{
    // Must follow ReadFlagBytes on the same reader, as the entries lie directly behind the flags
    // in both messages that carry them.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint8_t count = PacketCodec::ReadByte(body);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint8_t index = PacketCodec::ReadByte(body);
        // A new zeroed entry on each turn, so nothing of the previous entry can show through in
        // this one.
        SlotEntry entry{};
        if (PacketCodec::Read(body, entry))
            player->SetEntry(index, entry);
    }
}

// Has the parameters a dialog callback needs but uses neither of them: which choice is sent
// depends on the function the button was given, 2 here and 1 in PressStartChoiceB.
void PressStartChoiceA(System::Object*, int32_t)
{
    StartChoiceSender::SendChoice2();
}

void PressStartChoiceB(System::Object*, int32_t)
{
    StartChoiceSender::SendChoice1();
}

template <void (*F)(System::Object*, int32_t)>
DialogCallback* NewDialogCallback()
{
    // The function is a template argument, so it is fixed at compile time. The target is null
    // because a plain function has no instance to bind.
    return static_cast<DialogCallback*>(System::Delegate::Of<F>(Runtime::ClassOf<DialogCallback>(), nullptr));
}

// These codes are not those of the login reply, although both lead to some of the same texts:
// 28067 is code 16 here but result 8 in LoginRefusalText. The two switches can therefore not be
// merged.
System::String* KickText(uint8_t code)
{
    switch (code)
    {
    case 1:
    case 27:
        return Group1Text(28068);
    case 2:
    case 22:
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
        return Group1Text(28076);
    case 3:
        return Group1Text(28078);
    case 16:
        return Group1Text(28067);
    case 19:
        return Group1Text(980062);
    default:
        // An unlisted code is passed as bare digits, 5 as "5", with no word in front of it as in
        // the other refusal texts.
        return FallbackText(System::String::NewUtf8(std::to_string(code).c_str()));
    }
}

// Results that share a meaning for the player need not share a number with KickText; result 2, for
// instance, has its own text here, while kick code 2 shares one with six others.
System::String* LoginRefusalText(uint8_t result)
{
    switch (result)
    {
    case 2:
        return Group1Text(21307);
    case 6:
        return Group1Text(28078);
    case 8:
        return Group1Text(28067);
    case 9:
        return Group1Text(28077);
    case 15:
        return Group1Text(28076);
    case 17:
        return Group1Text(28068);
    case 19:
        return Group1Text(21522);
    case 20:
        return Group1Text(980062);
    default:
        return FallbackText(CodeText("login ", result));
    }
}

System::String* CreationRefusalText(uint8_t result)
{
    switch (result)
    {
    case 4:
        return Group1Text(28081);
    case 6:
    case 8:
        return Group1Text(21307);
    case 10:
        // Result 10 uses the same fallback format as the unlisted codes, but without naming a code
        // in it. Result 11 does the same with a format of its own.
        return FallbackText(System::String::GetEmpty());
    case 11:
        return FormattedText(28080, System::String::GetEmpty());
    default:
        return FallbackText(CodeText("create ", result));
    }
}

// Results 0 and 1 do not get this far: OnQuickAccount returns for both before it asks for a text.
System::String* QuickAccountRefusalText(uint8_t result)
{
    switch (result)
    {
    case 2:
        return Group1Text(980063);
    case 3:
        return Group1Text(980064);
    case 4:
        return Group1Text(980065);
    case 6:
        return Group1Text(980062);
    default:
        return FallbackText(CodeText("account ", result));
    }
}

// The feature managers' part of the player's periodic reset.
void FollowPeriodicReset(bool b)
{
    // Reached through the player data's periodic reset, where RegisterGroup1Classes installs it,
    // and not by a call from OnPeriodicReset. The range of entries is cleared before the general
    // Reset, which runs for both values of the flag, as do the steps after it.
    ChangeNotifier* notifier = ChangeNotifier::get_Instance();
    if (b)
        notifier->ClearEntries(kResetEntriesFirst, kResetEntriesLast);
    notifier->Reset();
    PaidActionMgr::get_Instance()->ResetCache();
    PlayerVarMgr::get_Instance()->Reset();
    // The hub takes a number, so the flag goes out as 1 or 0 and tells the listeners which of the
    // two resets this was.
    GameEventHub::get_Instance()->NotifyPeriodicReset(static_cast<uint16_t>(b ? 1 : 0));
}

// Asks the objectives for the next one.
void SelectNextObjective()
{
    ObjectiveMgr::get_Instance()->Select(ObjectiveMgr::kSelectNext, 0, nullptr);
}

// The feature managers' steps at the start of a session, in their order.
void RunLoginStart(const PlayerBaseRecord& record)
{
    // LoadPlayer has stored the flags, the entries and the clock by now, but the base record is
    // applied only by OnLoginAccepted further down. A step placed above that call cannot count on
    // the new base data; one that needs it belongs below.
    ActivityWatchMgr::get_Instance()->OnLogin();
    Window19Mgr::get_Instance()->Refresh();
    Window87Mgr::get_Instance()->Refresh();
    Window88Mgr::get_Instance()->OnLogin();
    SceneInteractMgr::get_Instance()->OnLogin(0);
    TimedGiftMgr::get_Instance()->OnLogin();
    CacheWatchMgr::get_Instance()->OnLogin(0);
    Window131Mgr::get_Instance()->RequestOnce(0);
    // The task window's data: 4/17 once a server day, else its counters again.
    TaskMgr::get_Instance()->RequestTaskData(nullptr);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The marks are reset before the rows and their effects are refreshed; keep these three in
    // this order.
    player->ResetRowMarks();
    player->RefreshRows();
    player->RefreshRowEffects();
    // Goes through SessionMgr to the login manager, which applies the record. The objective and
    // both hooks come after it, so they find the new player's data.
    SessionMgr::get_Instance()->OnLoginAccepted(record);
    DownloadMgr::get_Instance()->Restart();
    // With the guide pending no objective is chosen here. The guide's hook runs in either case,
    // and the end hook stays behind it as the last step.
    if (!GuideGate::IsPending())
        SelectNextObjective();
    if (g_LoginGuideHook != nullptr)
        g_LoginGuideHook();
    if (g_LoginEndHook != nullptr)
        g_LoginEndHook();
}

// The server's time of a message: one that is no date (outside the calendar, or not a number)
// is refused with its line and the clock keeps its offset, so that the rest of the message is
// still taken.
void TakeServerTime(double serverTime, const char* message)
{
    if (!System::DateTime::IsOADateInRange(serverTime))
    {
        // 17 significant digits identify a double exactly. The longest result has a sign, 17
        // digits, a point and an exponent such as e-308, together 24 characters, so 32 leave room
        // for the terminator.
        char value[32];
        std::snprintf(value, sizeof value, "%.17g", serverTime);
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
            (std::string(message) + ": the server time " + value + " is not a date; the clock keeps its offset")
                .c_str()));
        return;
    }
    DataMgr::get_Instance()->SetServerTime(serverTime);
}

// Result 1 of the login reply: the player's base data, flags, entries and clock.
void LoadPlayer(PacketReader& body)
{
    // The header values are kept in locals until the record has been decoded. If that fails, the
    // function returns before any manager has been changed.
    const uint16_t valueA = PacketCodec::ReadUInt16(body);
    // The value is not used, but it has to be read: without this call the record would start 4
    // bytes too early.
    PacketCodec::ReadInt32(body);
    PlayerBaseRecord record;
    // Gives the record defined contents before the decoder fills it.
    record.Clear();
    if (!PacketCodec::Read(body, record))
        return;
    ReadFlagBytes(body);
    ReadSlotEntries(body);
    // The clock and two more values lie behind the lists, so they can be read only after both
    // lists have been consumed to their end.
    const double serverTime = PacketCodec::ReadDouble(body);
    const uint16_t valueB = PacketCodec::ReadUInt16(body);
    const uint16_t valueC = PacketCodec::ReadUInt16(body);
    ObjectiveMgr::SetStaticValue(valueC);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetHeaderValue2(valueA);
    // Must come before RunLoginStart, because a step there, the request for the task data, depends
    // on the server's day.
    TakeServerTime(serverTime, "login reply 1/71");
    player->SetHeaderValue1(valueB);
    HideWindowNotified(101);
    RunLoginStart(record);
    // Opened after the start steps, when the record is applied and the hooks have run, so the
    // window does not come up over the previous state.
    OpenMainWindow();
    SelectionMgr::get_Instance()->Select(0);
}
} // namespace

// One layout serves several requests, and the kind byte picks the receiver. Receivers of a list
// get the array, and receivers of a single player get the scratch record.
void Group1Handlers::OnPlayerSummaries(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t kind = PacketCodec::ReadByte(body);
    const uint8_t count = PacketCodec::ReadByte(body);
    auto* summaries = System::ArrayOf<PlayerSummary>::New(count);
    // Cleared once and then reused for each element. With a count of 0 the loop does not run, so
    // the array is empty and a receiver of one record gets the cleared summary.
    PlayerSummary scratch;
    scratch.Clear();
    for (int32_t i = 0; i < count; ++i)
    {
        PacketCodec::Read(body, scratch);
        PlayerSummary& element = summaries->At(i);
        // The copy is made before the cleaning, so the cleaned name and text2 go into the array
        // element alone and the scratch record keeps what was read.
        element = scratch;
        element.name = PacketCodec::CleanFixedString(element.name);
        element.text2 = PacketCodec::CleanFixedString(element.text2);
    }
    // The receivers of one record take the last record read, its texts as received.
    switch (kind)
    {
    case 100:
        ChatMgr::get_Instance()->OnBlockedBriefs(summaries);
        break;
    case 103:
    {
        // The chat gets the brief together with its present partner's id before the window opens.
        ChatMgr* chat = ChatMgr::get_Instance();
        chat->OnPlayerBrief(scratch, chat->GetPartnerId());
        ShowPlayerInfo(1, 103);
        break;
    }
    case 104:
        ProfileWindowMgr::get_Instance()->UpdateEntryName(scratch);
        break;
    case 105:
    case 108:
        // The player is set before the window is shown, so the window finds its data. Kind 105
        // differs from 108 only in opening the main window afterwards.
        PlayerInfoMgr::get_Instance()->SetPlayer(scratch);
        ShowPlayerInfo(2, -1);
        if (kind == 105)
            OpenMainWindow();
        break;
    case 137:
        GuildMgr::get_Instance()->OnMemberDetail(scratch);
        break;
    case 138:
        GuildMgr::get_Instance()->OnAchievementNames(summaries);
        break;
    case 36:
        FillWindow36(summaries);
        break;
    // A kind that is not listed has been decoded but reaches no manager.
    default:
        break;
    }
}

void Group1Handlers::OnKick(Packet& packet)
{
    // Read once and used twice: KickText picks what the player sees, and the number itself goes
    // into the reported reason.
    const uint8_t code = PacketCodec::ReadByte(packet.body);
    ShowLostConnection(KickText(code), "the server ended the session (code " + std::to_string(code) + ")");
}

void Group1Handlers::OnNotice(Packet& packet)
{
    ShowGroup1Message(PacketCodec::ReadString(packet.body));
}

void Group1Handlers::OnPeriodicReset(Packet& packet)
{
    PacketReader& body = packet.body;
    const bool resetA = PacketCodec::ReadBool(body);
    const bool resetB = PacketCodec::ReadBool(body);
    const double serverTime = PacketCodec::ReadDouble(body);
    // Runs before the clock is set, so the reset still works with the old offset. A time that
    // TakeServerTime refuses does not undo it, and the guild's applicants are cleared as well.
    PlayerDataMgr::get_Instance()->ApplyPeriodicReset(resetA, resetB);
    TakeServerTime(serverTime, "periodic reset 1/19");
    GuildMgr::get_Instance()->ClearApplicants();
}

void Group1Handlers::OnProbeResult(Packet& packet)
{
    LoginMgr::get_Instance()->OnProbeResult(PacketCodec::ReadUInt16(packet.body));
}

void Group1Handlers::OnKeepAlive(Packet& packet)
{
    // Writes fill the outgoing message and Send ships it, so the number must be written first. The
    // server gets its own value back under the same subtype: 7 is answered with 7.
    PacketCodec::WriteUInt32(PacketCodec::ReadUInt32(packet.body));
    NetClient::Send(kGroup, 51, true);
}

void Group1Handlers::OnAcknowledge(Packet& packet)
{
    PacketCodec::ReadByte(packet.body);
}

void Group1Handlers::OnStateRefresh(Packet& packet)
{
    PacketReader& body = packet.body;
    // Only a leading 0 is followed by the refresh; with any other value the present state stays
    // untouched.
    if (PacketCodec::ReadByte(body) != 0)
        return;
    HideWindowNotified(46);
    HideWindowNotified(62);
    // The message lists only index and value pairs, so a flag missing from it would keep its old
    // value without this step. Slot entries get no such step here: ReadSlotEntries touches just
    // those that are listed.
    PlayerDataMgr::get_Instance()->ClearFlags();
    ReadFlagBytes(body);
    ReadSlotEntries(body);
    // Comes after the flags and entries, so the next objective is chosen from the new state. The
    // guide's hook then finds that objective in place.
    ObjectiveMgr::get_Instance()->Reset(0, false);
    SelectNextObjective();
    if (g_RefreshGuideHook != nullptr)
        g_RefreshGuideHook();
    OpenMainWindow();
}

void Group1Handlers::SetCharacterCreationHook(CharacterCreationHook hook)
{
    g_CharacterCreationHook = hook;
}

void Group1Handlers::SetLoginEndHook(LoginEndHook hook)
{
    g_LoginEndHook = hook;
}

// Replaces both hooks at once: a null for either one removes what was installed before.
void Group1Handlers::SetGuideHooks(GuideHook onStateRefresh, GuideHook onLogin)
{
    g_RefreshGuideHook = onStateRefresh;
    g_LoginGuideHook = onLogin;
}

Group1Handlers::LoginEndHook Group1Handlers::GetLoginEndHook()
{
    return g_LoginEndHook;
}

void Group1Handlers::OnLogin(Packet& packet)
{
    LoginMgr* login = LoginMgr::get_Instance();
    // Only the login this client asked for is answered: a reply with no login pending (one for
    // another account, or one that came after the login was given up) is dropped.
    if (!login->IsLoginPending())
        return;
    // Lowered before the reply is worked on, so a second reply to the same login is dropped by the
    // test above.
    login->SetLoginPending(false);
    PacketReader& body = packet.body;
    const uint8_t result = PacketCodec::ReadByte(body);
    if (result == 1)
        LoadPlayer(body);
    else if (result == 3 && (login->HasIssuedCredentials() || SessionMgr::AccountTextAllowed(login->GetAccount())))
    {
        if (g_CharacterCreationHook != nullptr)
            g_CharacterCreationHook();
        else
            Runtime::Ref<LoginSceneMgr>(LoginSceneMgr::get_Instance())->ShowCharacterCreation();
    }
    else if (result == 3)
        ShowGroup1MessageId(28072);
    // Releases the flag that SessionMgr raised with its request. While it is not 0, SessionMgr
    // starts no login, quick start or character creation, so it has to be lowered for refusals
    // too, or the player could not try again.
    NetClient::SetStateFlag(0);
    // The listener is fetched for result 1 alone. Result 3 has been dealt with above, so it is
    // kept out of the refusal dialog below.
    NativeEventListener* listener = result == 1 ? NativeEventListener::get_Instance() : nullptr;
    if (listener != nullptr)
        listener->ReportPushToken(!AccountStore::get_Instance()->GetFlag13());
    else if (result != 3)
        ShowLostConnection(LoginRefusalText(result), "the server refused the login (result " + std::to_string(result) + ")");
}

void Group1Handlers::OnCharacterCreated(Packet& packet)
{
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    if (result == 1)
    {
        HideWindowNotified(102);
        AccountStore* store = AccountStore::get_Instance();
        // With the flag unset no question is asked: choice 0 is sent at once and the flag is set.
        // A later creation that finds it set shows the dialog and lets the player choose.
        if (store->GetFlag2())
        {
            PromptMgr::get_Instance()->HideDialogExtra();
            // One delegate serves two of the dialog's three actions, so both of those send choice
            // 2, and the remaining one sends choice 1.
            DialogCallback* choiceA = NewDialogCallback<&PressStartChoiceA>();
            PromptMgr::get_Instance()->ShowThreeButtonDialog(
                Group1Text(21484), Group1Text(21483), choiceA, 0, NewDialogCallback<&PressStartChoiceB>(), 0,
                Group1Text(21521), choiceA, 0, Group1Text(21520), kDialogAlignment);
        }
        else
        {
            StartChoiceSender::SendChoice0();
            store->SetFlag2(true);
        }
    }
    else
    {
        // Window 102 is not hidden on a refusal. With the state flag lowered below,
        // CreateCharacter accepts another attempt.
        ShowGroup1Message(CreationRefusalText(result));
    }
    NetClient::SetStateFlag(0);
}

void Group1Handlers::OnAccountLinked(Packet& packet)
{
    // Lowered before the result is looked at, so it is released even for results that show
    // nothing, such as 3.
    NetClient::SetStateFlag(0);
    const uint8_t result = PacketCodec::ReadByte(packet.body);
    if (result == 0)
        ShowGroup1MessageId(20654);
    else if (result == 1 || result == 2 || result == 10)
        ShowGroup1MessageId(28071);
}

void Group1Handlers::OnStartChoice(Packet& packet)
{
    if (PacketCodec::ReadByte(packet.body) != 2)
        return;
    // The hold is lifted before the routine starts, so the routine finds the objectives no longer
    // held.
    ObjectiveMgr::get_Instance()->holdFlag = false;
    AccountStore::get_Instance()->StartLoginRoutine();
}

void Group1Handlers::OnQuickAccount(Packet& packet)
{
    PacketReader& body = packet.body;
    const uint8_t result = PacketCodec::ReadByte(body);
    System::String* account = PacketCodec::ReadString(body);
    System::String* password = PacketCodec::ReadString(body);
    // Reduced to 0 or 1 before it is stored: a received 5 counts as 1.
    const uint8_t issuedFlag = PacketCodec::ReadByte(body) != 0 ? 1 : 0;
    // Result 0 ends here without a message and without a change to the stored account.
    if (result == 0)
        return;
    if (result == 1)
    {
        // Must come before SaveAccount, which takes the pair back from the login manager and not
        // from the packet. In the other order the previous account would be saved.
        SessionMgr::get_Instance()->SetCredentials(account, password);
        LoginMgr* login = LoginMgr::get_Instance();
        AccountStore* store = AccountStore::get_Instance();
        store->SaveAccount(login->GetAccount(), login->GetPassword());
        store->SetIssuedAccountFlag(issuedFlag);
        Runtime::Ref<LoginSceneMgr>(LoginSceneMgr::get_Instance())->RefreshCreationWindow();
        return;
    }
    ShowLostConnection(QuickAccountRefusalText(result),
                       "the server refused the quick account (result " + std::to_string(result) + ")");
}

// Gives subtypes 86 and 101 a handler in the table; the body is left unread.
void Group1Handlers::OnNothing(Packet&)
{
}

void Group1Handlers::OnServerTime(Packet& packet)
{
    NetClient::SetStateFlag(0);
    const double serverTime = PacketCodec::ReadDouble(packet.body);
    // The largest double, positive infinity and a NaN all fail this comparison and are passed over
    // without a log line. Another value that is no date, such as 1e300, gets through and is
    // refused by TakeServerTime with its warning.
    if (serverTime < std::numeric_limits<double>::max())
        TakeServerTime(serverTime, "server time 1/99");
}

void Group1Handlers::OnAccountRequest(Packet& packet)
{
    NetClient::SetStateFlag(0);
    PacketReader& body = packet.body;
    // Not used, but it must be read to reach the result byte behind it.
    PacketCodec::ReadUInt16(body);
    switch (PacketCodec::ReadByte(body))
    {
    case 0:
        ShowGroup1MessageId(28045);
        break;
    case 1:
    case 2:
        ShowGroup1MessageId(38228);
        break;
    case 3:
        ShowGroup1MessageId(230662);
        break;
    case 4:
        ShowGroup1MessageId(230663);
        break;
    case 5:
        ShowGroup1MessageId(230664);
        break;
    case 100:
        ShowGroup1MessageId(230665);
        break;
    // Unlike the login and creation replies, an unlisted code shows no fallback text here.
    default:
        break;
    }
}

void Group1Handlers::Register()
{
    struct Entry
    {
        uint8_t subtype;
        PacketHandler handler;
    };
    // The size is fixed by kHandlerCount. An entry too many does not compile until the constant is
    // raised; an entry too few leaves a zeroed slot, which would register a null handler for
    // subtype 0.
    static const Entry kEntries[kHandlerCount] = {
        {5, &OnPlayerSummaries}, {8, &OnKick},         {10, &OnNotice},          {19, &OnPeriodicReset},
        {50, &OnProbeResult},    {51, &OnKeepAlive},   {60, &OnAcknowledge},     {68, &OnStateRefresh},
        {71, &OnLogin},          {72, &OnCharacterCreated}, {73, &OnAccountLinked}, {78, &OnStartChoice},
        {80, &OnQuickAccount},   {86, &OnNothing},     {99, &OnServerTime},      {100, &OnAccountRequest},
        {101, &OnNothing},
    };
    for (const Entry& entry : kEntries)
        NetClient::RegisterHandler(kGroup, entry.subtype, entry.handler);
}

void RegisterGroup1Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls, so a registration that leads back here returns at once and does not
    // recurse.
    s_Registered = true;
    // Some of these are reached by more than one way, as RegisterSessionMgrClasses calls
    // RegisterLoginClasses too, so each has to bear a repeated call.
    RegisterLoginClasses();
    RegisterSessionMgrClasses();
    RegisterPlayerInfoClasses();
    RegisterGroup10Classes();
    RegisterWindow86QueueClasses();
    RegisterTapEventClasses();
    RegisterChatClasses();
    RegisterFeatureStateClasses();
    RegisterLoginSceneClasses();
    RegisterSessionClasses();
    RegisterSceneClasses();
    RegisterPaidActionClasses();
    RegisterTaskClasses();
    // Without this the periodic reset would not reach the notifier, the priced actions, the player
    // variables or the event hub.
    PlayerDataMgr::SetPeriodicResetFollowUp(&FollowPeriodicReset);
    // Date-times of received records are the game's local date-times of their day counts.
    PacketCodec::SetDateReader(&GameUtil::FromOADate);
}
