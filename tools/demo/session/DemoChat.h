// The session demo's chat: window 103 is the game's chat window (ChatWindow), its parts built in
// code on a 320 x 480 screen: the bar (a button of 240 x 90 canvas units, 80 x 30 window points,
// that the window places: at the foot on the main screen, where the demo scene's own button lies
// over it, and at the top, around (171, 8), docked beside the battle screen; a tap opens the
// panel), and the panel over the whole screen
// with the message list across its middle (four pooled rows, each with its bubble and a green
// voice button), the text/voice switch (a yellow 80 x 50 button centred at (60, 320) window
// points) and the talk button (orange, 160 x 50 around (200, 320), held to record). The
// microphone, the upload and the line are the chat manager's, against the game server. Each step
// is logged once: "Demo chat: panel open", "... voice input on", "... recording", "... voice
// recorded, <bytes> bytes, level <rms of the decoded samples>" and "... voice line shown (channel
// <c>, <bytes> bytes)" once a voice line fills a row of the list (its channel and payload length
// as the line came back). Lines reach the chat only once the scene is ready. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/ui/events/EventInterfaces.h"

#include <cstdint>

class UIMgr;

namespace Demo
{
// Kind 0: the chat's bar (the panel opens); 1: the text/voice switch.
class ChatDemoButton : public NuvraEngine::MonoBehaviour, public NuvraEngine::UI::IPointerClickHandler
{
public:
    void OnPointerClick(NuvraEngine::UI::PointerEventData*) override;
    int32_t kind = 0;
    static void RegisterClass(Runtime::ClassBuilder<ChatDemoButton>& builder);
};

// Follows the chat manager's voice steps and the window's list, logging each step once.
class ChatDemoWatcher : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    int32_t step = 0;
    static void RegisterClass(Runtime::ClassBuilder<ChatDemoWatcher>& builder);
};
} // namespace Demo

void RegisterDemoChatScripts();
// Makes window 103 (hidden until the main screen shows it) and registers it with the UI manager.
void MakeDemoChatWindow(UIMgr* ui);
