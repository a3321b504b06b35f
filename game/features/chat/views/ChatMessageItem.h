// ChatMessageItem: the component on each pooled row of the chat window's message list, and the
// row's parts (ChatMessageView), kept as one value that the window fills. Its Fill hands the
// line index and the parts to window 103 (nothing while no chat window is registered). The
// parts come from the row's children by name (Gather, which Fill runs for a row that has none:
// the parts are not stored with a pooled clone); a missing part is skipped by the fill. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"

namespace NuvraEngine
{
class AudioSource;
class GameObject;
namespace UI
{
class Button;
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// A message row's parts, in the order the prefab stores them.
struct ChatMessageView
{
    NuvraEngine::GameObject* root;
    NuvraEngine::GameObject* background;
    NuvraEngine::UI::Button* headButton;
    NuvraEngine::UI::Image* headIcon;
    NuvraEngine::UI::Text* tierText;
    NuvraEngine::GameObject* bubbleRoot;
    NuvraEngine::UI::Image* bubble;
    NuvraEngine::UI::Graphic* bubbleLine;
    NuvraEngine::UI::Text* timeText;
    NuvraEngine::UI::Text* nameText;
    NuvraEngine::UI::Text* contentText;
    NuvraEngine::UI::Button* voiceButton;
    NuvraEngine::GameObject* voiceIcon;
    NuvraEngine::UI::Image* voiceFill;
    NuvraEngine::GameObject* unplayedMark;
    NuvraEngine::UI::Text* voiceSecondsText;
    NuvraEngine::AudioSource* voiceSource;
    NuvraEngine::UI::Button* linkButton;
    NuvraEngine::GameObject* linkMark;

    static void RegisterClass(Runtime::ClassBuilder<ChatMessageView>& builder);
};

class ChatMessageItem final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    ChatMessageItem() : view{} {}

    // The parts from the row's children: "Background", "Head" (a button, "HeadIcon" and "Tier"
    // under it), "Bubble" (its image; "BubbleLine", "Time", "Name", "Content", "Voice" (a button
    // with "VoiceIcon", "VoiceFill", "Unplayed" and "Seconds" under it), "Link" and "LinkMark"
    // under it); the audio source is the row's own.
    void Gather();
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override;
    // The voice button's click: the chat window plays the line at the index the last fill of a
    // voice line gave, on this row's source; the unplayed mark goes.
    void PlayVoice();
    void SetVoiceIndex(int32_t index) { voiceIndex = index; }
    // The link button's click: the chat window opens the link of the line at the index the last
    // fill of an item (kind 4), guild (kind 7) or player (kind 8) line gave.
    void OpenLink();
    void SetLink(int32_t index, uint8_t kind)
    {
        linkIndex = index;
        linkKind = kind;
    }

    ChatMessageView view;

    static void RegisterClass(Runtime::ClassBuilder<ChatMessageItem>& builder);

private:
    int32_t voiceIndex = 0;
    int32_t linkIndex = 0;
    uint8_t linkKind = 0;
};

// The line cell of window 103's message list (its nineteen widgets).
using Window103LineCell = ChatMessageItem;
