// StoryDialogueWindow: window 46, the story's conversation screen. Show (with the argument array
// of an event script's action 201 or of message 18/22) plays one dialogue row from the data
// tables: each Next shows the following line, its text revealed letter by letter (a Next while a
// line still types only completes it); a kind-2 line is a question whose up to four answers are
// buttons. An answer goes back to the event-script run (SetChoiceAndStep with the choice and its
// target argument: 2, 3, 4, 5 for choices 1 to 4, 7 and 8 for 5 and 6, -1 otherwise, which
// resets the run) and closes the window. Skip (the skip button, the hub's game events 5 and 6,
// and the opening's skip) closes it too: with a target in argument 2 the run's state becomes 2
// (reported cancelled). Argument 6 = 2 plays the lines by themselves, one every 5 seconds
// (TickAuto, run by Update) until the last line is shown. Close resets everything and goes one
// step back on the navigation stack, which resumes the run that awaits window 46.
// Arguments (31; 2147483647 is absent): 1 dialogue id, 2-5 and 7-8 choice targets, 6 play mode,
// 9 backdrop (1 shown), 11-15 the name texts of the figures of line kinds 3-7, 22 skip button
// (nonzero shown). Line kinds: 0 ends the dialogue, 1 the player, 2 a question, 3-7 the figures,
// 8 nobody. Line layouts: 0 the speaker on the left plate, 1 on the right, 2 the pair (the
// previous speaker's plate lit), 3 no plate; the side that spoke before stays on its plate in
// grey (ColorTable entry 47) while the other speaks (entry 1).
// Built so far: the figure models of the speakers (the six model slots, their loading, turning
// and actions) wait for the UI figure stage, so the first line shows at once with nothing to
// load; the player's own lines (kind 1) carry no name. The argument 7 alternative waits for the
// player data's dialogue mode. Owned by the UI manager's registry; main thread.
#pragma once

#include "game/data/records/DialogueRow.h"
#include "game/ui/WindowBase.h"
#include "game/windows/events/GameEventPayloads.h"
#include "game/windows/events/HubChannel.h"

#include <cstdint>

namespace NuvraEngine
{
class Component;
class GameObject;
} // namespace NuvraEngine

namespace NuvraEngine::Events
{
class EngineAction;
}

namespace NuvraEngine::UI
{
class Button;
class Image;
class Text;
} // namespace NuvraEngine::UI

class TypewriterText;
class DialogueChoiceClick;

// The speaker of a shown line: its layout, line kind, expression, model slot (-1 none) and name.
struct DialogueSpeaker
{
    uint8_t layout;
    uint8_t kind;
    int32_t expression;
    int32_t slot;
    System::String* name;

    // Layout 0, kind 8 (nobody), expression 0, slot -1, no name.
    void Reset();

    static void RegisterClass(Runtime::ClassBuilder<DialogueSpeaker>& builder);
};

class StoryDialogueWindow final : public WindowBase, public IGameEventListener<GameEventCode>
{
public:
    static constexpr int32_t kWindowId = 46;
    static constexpr int32_t kArgumentCount = 31;
    static constexpr int32_t kAbsent = 2147483647;
    static constexpr int32_t kChoiceCount = 4;
    static constexpr int32_t kSlotCount = 6;
    static constexpr float kAutoSeconds = 5.0f;
    static constexpr uint8_t kEndKind = 0;
    static constexpr uint8_t kChoiceKind = 2;
    static constexpr uint8_t kNobodyKind = 8;
    static constexpr uint32_t kSkipTextWithTarget = 160727;
    static constexpr uint32_t kSkipText = 160728;
    static constexpr int32_t kLitColour = 1;
    static constexpr int32_t kDimColour = 47;
    static constexpr int32_t kSkippedState = 2;
    static constexpr char kPrefabName[] = "UI046StoryDialogue";

    StoryDialogueWindow() {}

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    // Starts the dialogue of the arguments (null: the ones held).
    void StartDialogue(System::ArrayOf<int32_t>* args);
    void Next(NuvraEngine::Events::EngineAction* callback);
    // The tap area's handler: Next without a callback.
    void OnTap() { Next(nullptr); }
    void Skip();
    void Choose(int32_t k);
    void StopAutoPlay() { autoPlay = false; }
    void Close();
    void Reset();
    // The auto play's frame step: every 5 seconds of play one Next.
    void TickAuto(float deltaTime);
    void Update();
    // A window destroyed while shown leaves the hub too.
    void OnDestroy() { OnVisible(false); }
    void OnGameEvent(GameEventCode code) override;

    // The model slot of a line kind: 1 -> 0, 3..7 -> 1..5, otherwise -1.
    static int32_t SlotOfKind(uint8_t kind);
    // The choice's target argument (2, 3, 4, 5, 7, 8 for choices 1 to 6), or -1 for another k.
    int32_t TargetOfChoice(int32_t k) const;

    bool IsBusy() const { return busy; }
    bool IsAutoPlay() const { return autoPlay; }
    int32_t GetLineIndex() const { return lineIndex; }
    uint32_t GetDialogueId() const { return dialogue.id; }
    const DialogueSpeaker& GetCurrent() const { return current; }
    const DialogueSpeaker& GetPrevious() const { return previous; }
    System::ArrayOf<int32_t>* GetArguments() const { return arguments; }

    // Widgets, set by the layout.
    NuvraEngine::Component* backdrop = nullptr;
    NuvraEngine::GameObject* leftLayer = nullptr;
    NuvraEngine::GameObject* rightLayer = nullptr;
    NuvraEngine::GameObject* textPanel = nullptr;
    TypewriterText* lineText = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* choiceTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Button*>* choiceButtons = nullptr;
    NuvraEngine::UI::Text* leftName = nullptr;
    NuvraEngine::UI::Text* rightName = nullptr;
    NuvraEngine::UI::Image* leftPlate = nullptr;
    NuvraEngine::UI::Image* rightPlate = nullptr;
    NuvraEngine::GameObject* shade = nullptr;
    NuvraEngine::Component* nextMarker = nullptr;
    NuvraEngine::UI::Button* skipButton = nullptr;
    NuvraEngine::UI::Text* skipLabel = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<StoryDialogueWindow>& builder);

private:
    int32_t LineCount() const;
    const DialogueLineEntry& LineAt(int32_t index) const;
    int32_t Argument(int32_t index) const;
    System::String* NameOfKind(uint8_t kind) const;
    void ShowLine();
    void ShowText();
    void ShowChoices(const DialogueLineEntry& line);
    void Arrange();
    void Label();
    void SetPlate(NuvraEngine::UI::Image* plate, NuvraEngine::UI::Text* name, bool shown, System::String* text,
                  int32_t colour);
    void ClearWidgets();

    bool busy = false;
    DialogueSpeaker current{};
    DialogueSpeaker previous{};
    bool autoPlay = false;
    float autoTimer = 0.0f;
    uint8_t lineIndex = 0;
    DialogueRow dialogue{};
    System::ArrayOf<int32_t>* arguments = nullptr;
    NuvraEngine::Events::EngineAction* finishedCallback = nullptr;
    NuvraEngine::Events::EngineAction* stopAutoAction = nullptr;
    System::ArrayOf<DialogueChoiceClick*>* choiceClicks = nullptr;
    bool listening = false;
};

// One choice button's click: Choose(k) on the window.
class DialogueChoiceClick final : public System::Object
{
public:
    DialogueChoiceClick() {}
    StoryDialogueWindow* window = nullptr;
    int32_t choice = 0;
    void Run();
    static void RegisterClass(Runtime::ClassBuilder<DialogueChoiceClick>& builder);
};

// Registers the window's classes in the game's assembly; later calls do nothing.
void RegisterStoryDialogueWindowClasses();
