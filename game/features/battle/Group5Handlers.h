// Group5Handlers: the receive handlers of message group 5, the battle: the start reply (5/1),
// the wave-end reply (5/2), the result codes of the other battle requests (5/3 to 5/11), the
// rounds (5/20 to 5/24), the start of a prepared battle (5/30), the enemy waves of data-table
// stages (5/31, 5/34: a stage is the monster group of its id), of explicit monsters (5/32) and
// of one side's received units with its player's name (5/33), the battle against another
// player's side that carries both sides and starts itself (5/52),
// the player list (5/35) and the own team (5/36) that fill the formations, the battle-mode table
// (5/100), the two battle options (5/200, 5/201), the report lines (5/210, 5/212) and the fight
// entries (5/211: each kept as a unit record of list B: side and slot bytes as sent, the value as
// its unit id, the 52 detail bytes as its attribute block). Every body is server data: each handler reads into locals, bounds its
// counts by the bytes left before it makes anything, skips entries whose slot byte lies outside
// the grid and applies what it read at the end; a short body reads its missing bytes as zeros
// (nothing is half applied). The handlers of the battle replies clear the connection's state
// flag first. The server's round (5/20 code 1) and the waiting turn (5/21) cancel the event
// scripts' presentation sequence, which would hold the fight; 5/21 shows the open battle screen's
// waiting banner, 5/20 code 1 hides it first, and the captioned actions (5/24) show their skills
// over the units. Static; main thread.
#pragma once

#include <cstdint>

struct Packet;
class WindowBase;

class Group5Handlers
{
public:
    static constexpr uint8_t kGroup = 5;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr int32_t kHandlerCount = 31;

    // Stores every handler of the group in the network client's table.
    static void Register();
    // The main scene actor's model refresh that a started battle's reply (5/1 code 1) asks for
    // first; the world installs it at start (nothing without it).
    using ActorRefresh = void (*)();
    static void SetMainActorRefresh(ActorRefresh refresh) { s_MainActorRefresh = refresh; }
    // Runs the installed refresh (nothing without one); window 44's paid action asks for it too.
    static void RefreshMainActor()
    {
        if (s_MainActorRefresh != nullptr)
            s_MainActorRefresh();
    }
    // The flag-group reply (5/12 code 1, a known group or not) redraws window 60 when it is
    // registered and shown: its class installs the redraw at start (given the registered window;
    // the redraw checks that it is its class). Nothing without it.
    static constexpr int32_t kFlagGroupWindowId = 60;
    using WindowRedraw = void (*)(WindowBase* window);
    static void SetFlagGroupWindowRedraw(WindowRedraw redraw);

    static void OnStartReply(Packet& packet);
    static void OnWaveEndReply(Packet& packet);
    static void OnResultCode(Packet& packet);
    static void OnRequestCode(Packet& packet);
    static void OnRoundSubmitted(Packet& packet);
    static void OnOneByte(Packet& packet);
    static void OnRound(Packet& packet);
    static void OnWaitingTurn(Packet& packet);
    static void OnThreeBytes(Packet& packet);
    static void OnCaptionedActions(Packet& packet);
    static void OnStart(Packet& packet);
    static void OnStageWaves(Packet& packet);
    static void OnExplicitWave(Packet& packet);
    static void OnHeldUnitWave(Packet& packet);
    static void OnFightEntries(Packet& packet);
    static void OnSideUnits(Packet& packet);
    static void OnOpponentBattle(Packet& packet);
    static void OnFlagGroup(Packet& packet);
    static void OnPlayerList(Packet& packet);
    static void OnOwnTeam(Packet& packet);
    static void OnBattleModes(Packet& packet);
    static void OnOptionA(Packet& packet);
    static void OnOptionB(Packet& packet);
    static void OnReportLine(Packet& packet);
    static void OnReportText(Packet& packet);

    // The shared result message table of 5/3 and 5/10 (codes without a text show nothing).
    static void ShowBattleResultText(uint8_t code);
    // The text of a result code; 0 for none.
    static uint32_t ResultText(uint8_t code);

private:
    static inline ActorRefresh s_MainActorRefresh = nullptr;
};
