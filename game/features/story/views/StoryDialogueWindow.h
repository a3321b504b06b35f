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
// Figures: the speakers stand in six model slots (slot parents 0-5; the player's line kind 1 in
// slot 0, kinds 3-7 in 1-5 with the model rows of arguments 16-20). The first line waits (busy)
// while a figure-loading routine loads every slot the dialogue uses, one after the other; a
// figure that cannot be described (no main actor, a missing model row, no stage installed) counts
// as loaded at once, and so does a load that ended without its report. The figure stage is the
// world's, reached through ModelHooks (installed at start-up). Each shown line places its
// speaker's slot under the left (layout 0) or right (1) anchor, turns it towards the middle (-30
// or 30 degrees), plays the action of its expression (the scripts' motion map) and keeps only the
// slot parents of the speaker and the one before standing (a new speaker on the previous one's
// side takes its place; layout 3 shows none). Built so far: the model rows carry no figure
// offsets, so a figure stands at its anchor's own place; the player's own lines (kind 1) carry no
// name; the argument 7 alternative waits for the player data's dialogue mode. Owned by the UI
// manager's registry; main thread.
#pragma once

#include "game/data/records/DialogueRow.h"
#include "game/ui/WindowBase.h"
#include "game/features/events/HubChannel.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <cstdint>

namespace NuvraEngine
{
class Component;
class GameObject;
class Transform;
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
class DialogueFigureRoutine;

// The speaker of a shown line: its layout, line kind, expression, model slot (-1 none) and name.
struct DialogueSpeaker
{
    uint8_t layout;
    uint8_t kind;
    int32_t expression;
    int32_t slot;
    System::String* name;
    // The figure's anchor offsets (0: the anchor's own place).
    float offsetX;
    float offsetY;

    // Layout 0, kind 8 (nobody), expression 0, slot -1, no name, offsets 0.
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
    static constexpr float kNearZ = 500.0f;
    static constexpr float kFarZ = 1500.0f;
    static constexpr float kTurnDegrees = 30.0f;

    // The figure stage the window drives by slot number (the world's model slots). A hook not
    // installed does nothing; load answers null when it cannot describe the figure.
    struct ModelHooks
    {
        // The routine that loads the figure of a line kind (1 the main actor; 3-7 the model row,
        // named) into the slot under the parent, hidden, then calls routine->OnFigureShown.
        System::Collections::IEnumerator* (*load)(int32_t slot, NuvraEngine::Transform* parent, uint8_t kind,
                                                 uint16_t modelRowId, System::String* name,
                                                 DialogueFigureRoutine* routine) = nullptr;
        void (*show)(int32_t slot) = nullptr;
        void (*rotate)(int32_t slot, float x, float y, float z) = nullptr;
        void (*play)(int32_t slot, int32_t action) = nullptr;
        void (*clear)() = nullptr;
    };
    static void SetModelHooks(const ModelHooks& hooks);
    static const ModelHooks& GetModelHooks();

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
    // The animator action of a line's expression (0-16; 0 for others).
    static int32_t ActionOfExpression(int32_t expression);

    // A slot's figure has loaded (or failed): once no slot waits, the first line shows.
    void OnSlotModelLoaded(int32_t slot);
    bool IsSlotPending(int32_t slot) const;
    // The figure-loading routine under way, null when none.
    DialogueFigureRoutine* GetFigureRoutine() const { return figureRoutine; }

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
    NuvraEngine::Transform* leftAnchor = nullptr;
    NuvraEngine::Transform* rightAnchor = nullptr;
    System::ArrayOf<NuvraEngine::Transform*>* slotParents = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<StoryDialogueWindow>& builder);

private:
    friend class DialogueFigureRoutine;

    int32_t LineCount() const;
    const DialogueLineEntry& LineAt(int32_t index) const;
    int32_t Argument(int32_t index) const;
    System::String* NameOfKind(uint8_t kind) const;
    void ShowLine();
    void ShowText(int32_t slot, NuvraEngine::GameObject* figure);
    void ShowChoices(const DialogueLineEntry& line);
    void StartFigures();
    void StopFigures();
    void ClearPending();
    uint16_t ModelRowOfKind(uint8_t kind) const;
    NuvraEngine::Transform* SlotParent(int32_t slot) const;
    void Prepare();
    void Arrange();
    void Place();
    void Turn();
    void Act();
    void HideOthers();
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
    float leftAnchorX = 0.0f;
    float leftAnchorY = 0.0f;
    float rightAnchorX = 0.0f;
    float rightAnchorY = 0.0f;
    // Per slot the line kind whose figure still loads, -1 when none.
    System::ArrayOf<int32_t>* pendingKinds = nullptr;
    DialogueFigureRoutine* figureRoutine = nullptr;
};

// The first line's figure loading: every pending slot in turn, each load waited for as a nested
// routine. Stopped by the window (a shown line, a reset) it ends at its next step and its loads'
// late reports are ignored.
class DialogueFigureRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    DialogueFigureRoutine() {}
    explicit DialogueFigureRoutine(StoryDialogueWindow* owner) : window(owner) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    // The model stage's report of a slot shown (the callback the load hook binds).
    void OnFigureShown(int32_t slot, NuvraEngine::GameObject* figure);

    static void RegisterClass(Runtime::ClassBuilder<DialogueFigureRoutine>& builder);

private:
    bool Live() const;

    StoryDialogueWindow* window = nullptr;
    System::Object* current = nullptr;
    int32_t state = 0;
    int32_t nextSlot = 0;
    int32_t waitedSlot = -1;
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
