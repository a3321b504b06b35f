// ChatWindow: window 103, the chat. Built so far: bar and panel (SetMode, the battle screen's
// docking, the return to the bar), the channel tab bar's reading (the last tab
// that is on; tab 0 or none is the all tab, 100) and the voice input of the input row: the
// text/voice switch, the talk button's states (0 and 1 "hold to talk", 2 recording with the
// indicator's fill running down once a second for 10 s, 3 sending, 4 refused: grey and disabled
// until the cooldown ends), the press that starts a recording after the channel's rules (3 a
// legion, 4 a party, 5 another player as partner, the all tab and 1 the chat level), the release
// that stops, encodes and uploads it, and the frame step that stops a recording at its deadline
// and ends the cooldown; a voice line's play (its button: the line marked played, its file
// loaded and played on the line's source). Microphone, encoding and the server exchange are
// ChatMgr's. The rest of
// the window (the banner, the unread marks, lists, share pickers, settings, conversations, the banner) comes
// with its prefab. Owned by the UI manager's registry; main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "game/ui/WindowBase.h"
#include "game/windows/chat/ChatMessage.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace NuvraEngine
{
class AudioSource;
class GameObject;
} // namespace NuvraEngine

namespace System::Collections
{
class IEnumerator;
}

namespace NuvraEngine::UI
{
class Button;
class Graphic;
class Image;
class InputField;
class Text;
class Toggle;
} // namespace NuvraEngine::UI

namespace DG::Tweening
{
class Tween;
}

class PressReleaseButton;

class ChatWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 103;
    static constexpr int32_t kTabCount = 7;
    // The talk button's labels by voice state, and the recorded seconds' format.
    static constexpr uint32_t kTalkText = 220113;
    static constexpr uint32_t kRecordingText = 220114;
    static constexpr uint32_t kSendingText = 220116;
    static constexpr uint32_t kRefusedText = 220225;
    static constexpr uint32_t kSecondsText = 21659;
    static constexpr uint32_t kNoPartnerTip = 220224;
    static constexpr int32_t kRecordLoops = 10;
    static constexpr uint8_t kBarMode = 0;
    static constexpr uint8_t kNewLineMode = 1;
    static constexpr uint8_t kPanelMode = 2;
    // The bar's and the message strip's horizontal places and their offsets from the root's edge.
    static constexpr float kBarX = 33.5f;
    static constexpr float kStripX = 100.0f;

    ChatWindow() {}

    System::String* GetWindowName() override;

    // The last tab that is on; 100 for tab 0 or none.
    int32_t GetCurrentChannel();
    // Every tab off, then the channel's (tab 0 for 100) on and selected; above 6 none.
    void SelectChannelTab(int32_t channel);

    // Line index of the current tab (the merged list on the all tab); false past its lines.
    bool GetTabMessage(int32_t index, ChatMessage& line);
    // A line's voice button: the source becomes the playing one, the line is marked played and
    // its play starts (PlayVoiceRoutine through the routine manager).
    void PlayVoiceLine(int32_t index, NuvraEngine::AudioSource* source);
    System::Collections::IEnumerator* PlayVoiceRoutine(int32_t index);

    void ToggleVoiceInput();
    void UpdateInputMode();
    void ShowVoiceState();
    // The talk button's press and release (wired to its events the first time the window shows).
    void StartRecording();
    void StopRecording();
    void AnimateRecording(NuvraEngine::UI::Image* image, int32_t loops);
    void Update();

    // Bar and panel. Mode 0 the bar (the window one below the battle screen's index, the screens
    // under it back once the login is done: window 8 in a battle, else window 2 and the HUD; the
    // message strip only with a kept line), 1 the bar after a new line (windowMode stays 0), 2 the
    // panel (one above the index, window 2, the HUD and the player card hidden).
    void SetMode(int32_t mode);
    // A window closed over a battle (or a unit picked in it): back to the bar.
    void ReturnToBar();
    // The battle screen's docking: the index it sits at, the bar at the top of the UI root (top)
    // or at its foot.
    void SetBarPlacement(bool top, int32_t siblingIndex);
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    // The talk button shows and takes presses: ChatMgr refreshes the voice input only then.
    bool IsVoicePanelActive();
    DG::Tweening::Tween* GetRecordTween() const { return recordTween; }

    static uint8_t windowMode;
    static const NuvraEngine::Color32 kRecordingColor;

    System::ArrayOf<NuvraEngine::UI::Toggle*>* channelTabs = nullptr;
    NuvraEngine::UI::InputField* targetNameInput = nullptr;
    NuvraEngine::GameObject* barRoot = nullptr;
    NuvraEngine::GameObject* barMessageStrip = nullptr;
    NuvraEngine::GameObject* chatPanel = nullptr;
    NuvraEngine::GameObject* privateMessageMark = nullptr;
    int32_t siblingBase = 0;
    float barY = 0.0f;
    float stripY = 0.0f;
    NuvraEngine::GameObject* inputModeRoot = nullptr;
    NuvraEngine::GameObject* textInputGroup = nullptr;
    NuvraEngine::GameObject* voiceInputGroup = nullptr;
    PressReleaseButton* talkButton = nullptr;
    NuvraEngine::UI::Text* talkButtonText = nullptr;
    NuvraEngine::UI::Graphic* talkButtonGraphic = nullptr;
    NuvraEngine::UI::Text* recordSecondsText = nullptr;
    NuvraEngine::GameObject* recordingIndicator = nullptr;
    NuvraEngine::UI::Image* recordingFill = nullptr;
    NuvraEngine::AudioSource* playingVoiceSource = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ChatWindow>& builder);

private:
    void RecordingDone();
    void ShowRecordedSeconds(System::DateTime now);
    void PlaceBar();

    bool firstVisible = true;

    DG::Tweening::Tween* recordTween = nullptr;
};
