// Group1Handlers: the receive handlers of message group 1, account and session: other players'
// summaries (1/5), kick reasons (1/8), notices (1/10), the server clock (1/19, 1/99), the server
// probe (1/50), the keep-alive (1/51, answered at once), the login reply and the player's base
// data (1/71), character creation (1/72), the account link (1/73), the start choice (1/78), the
// quick account (1/80), the two-text account request (1/100) and the replies with nothing to do
// (1/60, 1/86, 1/101). Each reads its body positionally (missing fields read as zeros and empty
// texts) and updates the managers; a refusal shows its text as a message (style 7) or in the
// connection-lost dialog, an unlisted code the fallback text 28069 with the code. The issued
// account and password of 1/80 are stored, never logged or shown.
//
// The periodic reset (1/19) clears the player's periodic counters and rows and, through the
// follow-up installed by RegisterGroup1Classes, the change notifier's entries 181-200 (second
// flag), the notifier, the priced-action cache and tells the event hub. A login (1/71) runs the
// feature managers' login-start steps before the player's record is applied, then the next
// objective unless the guide is pending; a state refresh (1/68) resets and re-selects the
// objective; a confirmed start choice (1/78) starts the login's follow-up routine. A login reply
// that asks for a new character (result 3) runs the installed intro hook (the world installs the
// intro movie) in place of the login scene's plain switch to the character creation.
// The summaries of kind 137 are the guild members' details (GuildMgr::OnMemberDetail), those of
// kind 138 the names of window 138's achievement holders (GuildMgr::OnAchievementNames), those
// of kind 36 the other players of window 36's task slots.
// Static; main thread.
#pragma once

#include <cstdint>

struct Packet;

class Group1Handlers
{
public:
    static constexpr uint8_t kGroup = 1;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint32_t kFallbackText = 28069;
    static constexpr int32_t kDialogAlignment = 4;

    // Stores every handler of the group in the network client's table, in ascending order.
    static void Register();
    // The number of handlers Register stores.
    static constexpr int32_t kHandlerCount = 17;

    static void OnPlayerSummaries(Packet& packet);
    static void OnKick(Packet& packet);
    static void OnNotice(Packet& packet);
    static void OnPeriodicReset(Packet& packet);
    static void OnProbeResult(Packet& packet);
    static void OnKeepAlive(Packet& packet);
    static void OnAcknowledge(Packet& packet);
    static void OnStateRefresh(Packet& packet);
    static void OnLogin(Packet& packet);
    static void OnCharacterCreated(Packet& packet);
    static void OnAccountLinked(Packet& packet);
    static void OnStartChoice(Packet& packet);
    static void OnQuickAccount(Packet& packet);
    static void OnNothing(Packet& packet);
    static void OnServerTime(Packet& packet);
    static void OnAccountRequest(Packet& packet);

    // What a login reply asking for a new character runs; null restores the login scene's switch.
    using CharacterCreationHook = void (*)();
    static void SetCharacterCreationHook(CharacterCreationHook hook);
    // What runs last in the login's start steps, once the player's data is in (the notice pages'
    // walk from page 0, installed at start: that feature lies above this one); null for none.
    using LoginEndHook = void (*)();
    static void SetLoginEndHook(LoginEndHook hook);
    static LoginEndHook GetLoginEndHook();
    // The guide's part of a state refresh (1/68, run before the main window opens) and of a login
    // (1/71, run after the login-start steps); installed by the guide, which lies above this
    // feature; null for none.
    using GuideHook = void (*)();
    static void SetGuideHooks(GuideHook onStateRefresh, GuideHook onLogin);
};

// Registers the classes the group's handlers read and the managers they drive, installs the
// feature managers' part of the periodic reset and makes the record codec read date-times as the
// game's local date-times; later calls do nothing.
void RegisterGroup1Classes();
