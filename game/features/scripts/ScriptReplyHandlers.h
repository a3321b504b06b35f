// ScriptReplyHandlers: the receive handlers of message group 18 that drive the event-script
// manager: the replies to its step (18/1), choice (18/2), start (18/3) and end (18/254)
// reports, and the server's queued starts (18/24).
// 18/1: code 1 resumes a waiting run, else starts the next queued script; code 7 keeps the run
// waiting; code 9 holds the script id that follows, then resets the run; any other code resets
// the run. 18/2: code 1 resumes, else resets. 18/3: any code but 1 resets. 18/254: codes 1-3
// finish the run. A body too short for its fields raises end-of-stream before anything
// changes, so the dispatcher drops it and the run stays as it was.
// 18/1 code 4 first runs the installed scene refresh (the scene objects', SceneReplyHandlers).
// 18/11 stores each (index, PlayerEntry) pair of its count in the player's entry array (the
// pairs before one cut short are kept); 18/12 clears one element. 18/22 opens window 46 with
// the call-style arguments a script's action 201 gives it; 18/26 is read only; 18/29 shows the
// tip of its code (2-6). The scene effects (18/21, 18/25, 18/27, 18/28) are the scene's
// (game/world/scene/SceneReplyHandlers). 18/23 shows the reward list of its reward id (the data
// manager's reward record; none or an empty one shows nothing): kind 0 entries list {id, 0,
// amount}, kind 15 entries list `amount` separate items {15, 0, id}, others {kind, 0, amount};
// at most 1000 items in all (a larger count from the table is cut there). The list goes to the
// reward window (window 6, title text 28021, value 27) with sound 1050.
// Static; main thread.
#pragma once

#include <cstdint>

struct Packet;

class ScriptReplyHandlers
{
public:
    static constexpr uint8_t kGroup = 18;
    static constexpr int32_t kHandlerCount = 11;
    static constexpr int32_t kScriptWindow = 46;
    static constexpr int32_t kWindowBodySize = 43;

    // Stores the group's handlers in the network client's table, in ascending order.
    static void Register();
    // The scene refresh of the step reply's code 4 (null: none).
    static void SetSceneRefresh(void (*refresh)());
    // Raises end-of-stream when fewer than the bytes are left in the body: the codec reads past
    // the end as zeros, so a reply too short for its fields is dropped before it changes anything.
    static void Require(const Packet& packet, int32_t bytes);

    static void OnStepReply(Packet& packet);
    static void OnChoiceReply(Packet& packet);
    static void OnStartReply(Packet& packet);
    static void OnPlayerEntries(Packet& packet);
    static void OnPlayerEntryCleared(Packet& packet);
    static void OnScriptWindow(Packet& packet);
    static void OnRewardList(Packet& packet);
    static void OnQueuedStart(Packet& packet);
    static void OnReadOnly(Packet& packet);
    static void OnTip(Packet& packet);
    static void OnEndReply(Packet& packet);
};

// Registers the event-script classes and installs what the scripts ask of the game (the guide's
// gate, the scene value, the scene-skip flag, the hub codes, slot 205's chat lines (ChatMgr),
// the window events of the UI manager through the event hub, the feature actions of
// ScriptFeatureActions); later calls do nothing.
void RegisterScriptFeatureClasses();
