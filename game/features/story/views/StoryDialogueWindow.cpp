/*
 * Plays one dialogue line by line with speaking figures, name plates and choice buttons.
 * StartDialogue copies the arguments and loads the row; Next, called directly or by the auto-play
 * timer, moves forward. The first line waits for DialogueFigureRoutine to load the figures, later
 * ones go straight to ShowLine, and ShowText advances lineIndex once the line is up. The busy flag
 * blocks Next and Skip during that wait. Running out of lines, skipping and choosing end in Close,
 * which resets the state and steps back in the UI.
 */
#include "game/features/story/views/StoryDialogueWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/ModelRow.h"
#include "game/data/tables/DialogueScript.h"
#include "game/framework/ColorTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/script/EventScriptMgr.h"
#include "game/data/ActionAnimation.h"
#include "game/ui/TypewriterText.h"
#include "game/ui/UIMgr.h"
#include "game/features/events/GameEventHub.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::Events::EngineAction;


namespace
{
using NuvraEngine::GameObject;

// The engine's own test of an object reference; the helpers below make it before they touch a
// widget, so a prefab may lack some of them.
bool Live(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void ShowObject(GameObject* object, bool shown)
{
    if (Live(object))
        object->SetActive(shown);
}

void ShowComponent(NuvraEngine::Component* component, bool shown)
{
    if (Live(component))
        component->get_gameObject()->SetActive(shown);
}

// A null value is shown as the empty string, which is how ClearWidgets blanks a label.
void SetText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Live(text))
        text->set_text(value != nullptr ? value : System::String::GetEmpty());
}

// Sibling index of an object under its parent (the later, the nearer the viewer).
void PlaceAt(GameObject* object, int32_t index)
{
    if (Live(object))
        object->get_transform()->SetSiblingIndex(index);
}

// A null value array or an index outside it reads as 0.
uint32_t ValueAt(const DialogueLineEntry& line, int32_t index)
{
    return line.values != nullptr && index >= 0 && index < line.values->GetLength() ? line.values->At(index) : 0;
}

// Changes the depth alone. Arrange uses it on the anchors, and Place later writes x and y without
// disturbing it.
void SetLocalZ(NuvraEngine::Transform* transform, float z)
{
    if (!Live(transform))
        return;
    NuvraEngine::Vector3 position = transform->get_localPosition();
    position.z = z;
    transform->set_localPosition(position);
}

// One set of figure callbacks for all dialogue windows. They start out null and each is tested
// before its call, so a dialogue can run as text without figures.
StoryDialogueWindow::ModelHooks s_FigureHooks{};
} // namespace

void StoryDialogueWindow::SetModelHooks(const ModelHooks& hooks)
{
    s_FigureHooks = hooks;
}

const StoryDialogueWindow::ModelHooks& StoryDialogueWindow::GetModelHooks()
{
    // A reference to the shared struct, not a copy: a later SetModelHooks shows through it.
    return s_FigureHooks;
}

// The state of no speaker. Slot -1 is what Label, Act and HideOthers test for, and offsets of 0
// tell Prepare to fill in the anchor's place.
void DialogueSpeaker::Reset()
{
    layout = 0;
    kind = StoryDialogueWindow::kNobodyKind;
    expression = 0;
    slot = -1;
    name = nullptr;
    offsetX = 0.0f;
    offsetY = 0.0f;
}

void DialogueSpeaker::RegisterClass(Runtime::ClassBuilder<DialogueSpeaker>& builder)
{
    builder.Field("layout", &DialogueSpeaker::layout);
    builder.Field("kind", &DialogueSpeaker::kind);
    builder.Field("expression", &DialogueSpeaker::expression);
    builder.Field("slot", &DialogueSpeaker::slot);
    builder.Field("name", &DialogueSpeaker::name);
    builder.Field("offsetX", &DialogueSpeaker::offsetX);
    builder.Field("offsetY", &DialogueSpeaker::offsetY);
}

// A routine counts as current just while its window points at it. StopFigures and a newer
// StartFigures break that link, which is how a superseded routine learns to stop.
bool DialogueFigureRoutine::Live() const
{
    return window != nullptr && window->figureRoutine == this;
}

// Called by the figure loader when a slot's model is up. A report that arrives after the routine
// was replaced is dropped, so it cannot show a line of another dialogue.
void DialogueFigureRoutine::OnFigureShown(int32_t slot, GameObject*)
{
    if (Live())
        window->OnSlotModelLoaded(slot);
}

// One step of the loading coroutine: true means wait for the load in current, false means
// finished. The first step notes which slots the lines need, and the following ones load them one
// after another. With kinds 1 and 4 in the lines, slots 0 and 2 are pending; slot 0 is loaded and
// waited for, then slot 2, and the report that clears the last slot shows the line and ends the
// routine.
bool DialogueFigureRoutine::MoveNext()
{
    current = nullptr;
    if (!Live())
        return false;
    StoryDialogueWindow& owner = *window;
    if (state == 0)
    {
        state = 1;
        owner.ClearPending();
        if (owner.dialogue.id == 0 || owner.LineCount() == 0)
        {
            owner.Reset();
            return false;
        }
        bool any = false;
        for (int32_t i = 0; i < owner.LineCount(); ++i)
        {
            const uint8_t kind = owner.LineAt(i).kind;
            const int32_t slot = StoryDialogueWindow::SlotOfKind(kind);
            // Several lines by the same speaker ask for one load: a slot already marked is left
            // alone.
            if (slot >= 0 && owner.pendingKinds->At(slot) < 0)
            {
                owner.pendingKinds->At(slot) = kind;
                any = true;
            }
        }
        if (!any)
        {
            // With no figure to wait for, reporting slot 0 finds nothing pending and shows the
            // first line at once.
            owner.OnSlotModelLoaded(0);
            return false;
        }
    }
    // A load that ended without reporting still lets the line show.
    if (waitedSlot >= 0 && owner.IsSlotPending(waitedSlot))
    {
        const int32_t slot = waitedSlot;
        waitedSlot = -1;
        owner.OnSlotModelLoaded(slot);
        // OnSlotModelLoaded may have shown the line, and ShowLine detaches this routine. Going on
        // would load figures for a wait that is over.
        if (!Live())
            return false;
    }
    waitedSlot = -1;
    while (nextSlot < StoryDialogueWindow::kSlotCount)
    {
        // Advanced before the load, so the next step resumes at the following slot.
        const int32_t slot = nextSlot++;
        if (!owner.IsSlotPending(slot))
            continue;
        const auto kind = static_cast<uint8_t>(owner.pendingKinds->At(slot));
        const uint16_t row = owner.ModelRowOfKind(kind);
        System::Collections::IEnumerator* load = nullptr;
        NuvraEngine::Transform* parent = owner.SlotParent(slot);
        // Kind 1 loads without a model row, since ModelRowOfKind gives 0 for it; kinds 3 to 7 need
        // a row other than 0. A slot that cannot be loaded has a null load and is reported as done
        // below, so the line does not wait for it.
        if (s_FigureHooks.load != nullptr && parent != nullptr && (kind == 1 || row != 0))
            load = s_FigureHooks.load(slot, parent, kind, row, owner.NameOfKind(kind), this);
        if (load != nullptr)
        {
            // Remembered so that the next step can clear the slot if the load ends without a
            // report.
            waitedSlot = slot;
            current = dynamic_cast<System::Object*>(load);
            return true;
        }
        owner.OnSlotModelLoaded(slot);
        if (!Live())
            return false;
    }
    return false;
}

void DialogueFigureRoutine::RegisterClass(Runtime::ClassBuilder<DialogueFigureRoutine>& builder)
{
    builder.Field("window", &DialogueFigureRoutine::window);
    builder.Field("current", &DialogueFigureRoutine::current);
    builder.Field("state", &DialogueFigureRoutine::state);
    builder.Field("nextSlot", &DialogueFigureRoutine::nextSlot);
    builder.Field("waitedSlot", &DialogueFigureRoutine::waitedSlot);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&DialogueFigureRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

// The click handler of one choice button; it carries the number that a parameterless click cannot
// pass.
void DialogueChoiceClick::Run()
{
    if (Live(window))
        window->Choose(choice);
}

void DialogueChoiceClick::RegisterClass(Runtime::ClassBuilder<DialogueChoiceClick>& builder)
{
    builder.Field("window", &DialogueChoiceClick::window);
    builder.Field("choice", &DialogueChoiceClick::choice);
}

System::String* StoryDialogueWindow::GetWindowName()
{
    return System::String::NewUtf8(kPrefabName);
}

// Prepares what lasts for the window's lifetime. It must run before StartDialogue, which writes
// into the arguments array without a null test.
void StoryDialogueWindow::OnInit()
{
    if (Live(skipButton))
    {
        skipButton->get_onClick()->RemoveAllListeners();
        skipButton->get_onClick()->AddListener(static_cast<EngineAction*>(
            System::Delegate::Of<&StoryDialogueWindow::Skip>(Runtime::ClassOf<EngineAction>(), this)));
    }
    // Made once and handed to Next on each automatic advance, instead of a new delegate each time.
    stopAutoAction = static_cast<EngineAction*>(
        System::Delegate::Of<&StoryDialogueWindow::StopAutoPlay>(Runtime::ClassOf<EngineAction>(), this));
    choiceClicks = System::ArrayOf<DialogueChoiceClick*>::New(kChoiceCount);
    for (int32_t i = 0; i < kChoiceCount; ++i)
    {
        choiceClicks->At(i) = Runtime::New<DialogueChoiceClick>();
        choiceClicks->At(i)->window = this;
        // Choices count from 1: the button at index 0 sends 1, the range TargetOfChoice expects.
        choiceClicks->At(i)->choice = i + 1;
    }
    autoPlay = false;
    autoTimer = 0.0f;
    lineIndex = 0;
    dialogue.Init(0);
    arguments = System::ArrayOf<int32_t>::New(kArgumentCount);
    for (int32_t& value : *arguments)
        value = kAbsent;
    busy = false;
    ClearWidgets();
    // The anchors' laid-out places are read here, before Place ever moves them. Prepare falls back
    // on these values, so reading them later could take a moved place for the original one.
    if (Live(leftAnchor))
    {
        const NuvraEngine::Vector3 at = leftAnchor->get_localPosition();
        leftAnchorX = at.x, leftAnchorY = at.y;
    }
    if (Live(rightAnchor))
    {
        const NuvraEngine::Vector3 at = rightAnchor->get_localPosition();
        rightAnchorX = at.x, rightAnchorY = at.y;
    }
    current.Reset();
    previous.Reset();
    pendingKinds = System::ArrayOf<int32_t>::New(kSlotCount);
    ClearPending();
    ShowComponent(backdrop, false);
}

void StoryDialogueWindow::OnVisible(bool visible)
{
    // The hub listener is added in StartDialogue and removed here on hiding; the flag keeps a
    // second hide from removing it again.
    if (visible || !listening)
        return;
    listening = false;
    GameEventHub::get_Instance()->RemoveListener<GameEventCode>(this);
}

void StoryDialogueWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    StartDialogue(args);
}

void StoryDialogueWindow::StartDialogue(System::ArrayOf<int32_t>* args)
{
    GameEventHub::get_Instance()->AddListener<GameEventCode>(this);
    listening = true;
    // Clears the dialogue before, including its arguments, so it has to come before the copy
    // below. Entries that a short array does not reach keep the 0 that Reset wrote.
    Reset();
    if (args != nullptr)
    {
        for (int32_t i = 0; i < kArgumentCount && i < args->GetLength(); ++i)
            arguments->At(i) = args->At(i);
    }
    dialogue = DataMgr::get_Instance()->GetDialogue(static_cast<uint32_t>(Argument(1)));
    ShowComponent(backdrop, Argument(9) == 1);
    if (Live(skipButton))
        skipButton->get_gameObject()->SetActive(Argument(22) != 0);
    const int32_t target = Argument(2);
    // A target of 255 or kAbsent in argument 2 counts as none and selects the plain skip text.
    SetText(skipLabel, TextUtil::GetText(target != 255 && target != kAbsent ? kSkipTextWithTarget : kSkipText));
    // Argument 6 equal to 2 selects auto-play. Otherwise the first line is requested here, and
    // with no callback, so nothing is told when the lines end.
    if (Argument(6) != 2)
    {
        Next(nullptr);
        return;
    }
    autoPlay = true;
    // Starts the timer full, so the first tick shows the first line without a wait.
    autoTimer = kAutoSeconds;
}

// Calls Next each time the timer has filled. The time is added after the test, so the tick that
// fills the timer does not advance; the one after it does. If the text is still being typed then,
// Next merely completes it and the line stays for another full period.
void StoryDialogueWindow::TickAuto(float deltaTime)
{
    if (!autoPlay)
        return;
    if (autoTimer >= kAutoSeconds)
    {
        autoTimer = 0.0f;
        Next(stopAutoAction);
        return;
    }
    autoTimer += deltaTime;
}

void StoryDialogueWindow::Update()
{
    TickAuto(NuvraEngine::Time::get_deltaTime());
}

// Moves the dialogue one step: completes a text still being typed, closes after the last line, or
// shows the next line. The callback is stored just when a step is really taken; a call that is
// ignored or merely completes the text leaves the earlier one in place.
void StoryDialogueWindow::Next(EngineAction* callback)
{
    if (busy)
        return;
    if (Live(lineText) && lineText->get_isPlaying())
    {
        lineText->Complete();
        return;
    }
    finishedCallback = callback;
    if (lineIndex >= LineCount() || LineAt(lineIndex).kind == kEndKind)
    {
        Close();
        return;
    }
    if (lineIndex == 0)
    {
        // Raised before the routine starts, because ShowText lowers it again and may do so before
        // StartFigures returns.
        busy = true;
        StartFigures();
    }
    else
        ShowLine();
    // The line just shown was the last one: the callback hears the end of the lines. A first line
    // still waiting for its figures has not moved the index yet.
    const int32_t after = busy ? lineIndex + 1 : lineIndex;
    // With one line, the first call is still busy at index 0, so after is 1 and the callback runs
    // while the figures load. With two lines the first call gives 1, which is not the end; the
    // second moves the index to 2 and runs it.
    const bool last = after >= LineCount() || LineAt(after).kind == kEndKind;
    if (last && finishedCallback != nullptr)
        finishedCallback->Invoke();
}

// Does nothing while the first line waits for its figures. Otherwise it runs the stored callback,
// marks the script run as skipped and closes.
void StoryDialogueWindow::Skip()
{
    if (busy)
        return;
    if (finishedCallback != nullptr)
        finishedCallback->Invoke();
    // Read before Close, whose Reset overwrites the arguments with 0.
    if (Argument(2) != kAbsent && EventScriptMgr::HasInstance())
        EventScriptMgr::get_Instance()->SetRunState(kSkippedState);
    Close();
}

int32_t StoryDialogueWindow::TargetOfChoice(int32_t k) const
{
    // Choices 1 to 4 use arguments 2 to 5, and choices 5 and 6 use 7 and 8: argument 6 is passed
    // over because it holds the auto-play mode. Choice 5 therefore goes to argument 7, and a
    // number outside 1 to 6 gives -1.
    static constexpr int32_t kTargets[] = {2, 3, 4, 5, 7, 8};
    return k >= 1 && k <= 6 ? Argument(kTargets[k - 1]) : -1;
}

void StoryDialogueWindow::Choose(int32_t k)
{
    // Looked up first, since Close zeroes the arguments that hold the targets.
    const int32_t target = TargetOfChoice(k);
    // A dialogue that no run awaits has nobody to answer.
    if (EventScriptMgr::HasInstance() && EventScriptMgr::get_Instance()->IsRunning())
        EventScriptMgr::get_Instance()->SetChoiceAndStep(static_cast<uint8_t>(k), target);
    Close();
}

// The common end of a dialogue. GoBack acts on the UI manager's window history, so this must run
// while the dialogue is the open window.
void StoryDialogueWindow::Close()
{
    Reset();
    ShowComponent(backdrop, false);
    // Reset leaves the callback alone, so it is dropped here; otherwise a later Skip could run
    // that of a finished dialogue.
    finishedCallback = nullptr;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

// Returns the window to the state before a dialogue, both when one starts and when one closes. The
// routine calls it too when there is nothing to play. The hub listener and the finished callback
// are left as they are.
void StoryDialogueWindow::Reset()
{
    if (s_FigureHooks.clear != nullptr)
        s_FigureHooks.clear();
    // Detaches the routine, so a load still under way can no longer report into the cleared state.
    StopFigures();
    ClearPending();
    autoPlay = false;
    autoTimer = 0.0f;
    ClearWidgets();
    lineIndex = 0;
    // With the lines gone LineCount is 0, and a late OnSlotModelLoaded clears the pending slots
    // instead of showing a line.
    dialogue.id = 0;
    dialogue.lines = nullptr;
    if (arguments != nullptr)
    {
        for (int32_t& value : *arguments)
            value = 0;
    }
    busy = false;
    current.Reset();
    previous.Reset();
    TextUtil::StopTextVoice();
}

void StoryDialogueWindow::OnGameEvent(GameEventCode code)
{
    const int32_t value = static_cast<int32_t>(code);
    if (value == 5 || value == 6)
        Skip();
}

// Kind 1 stands in slot 0 and kinds 3 to 7 in slots 1 to 5, so kind 4 gives 2. Other kinds, kind 2
// included, have no figure and give -1.
int32_t StoryDialogueWindow::SlotOfKind(uint8_t kind)
{
    if (kind == 1)
        return 0;
    if (kind >= 3 && kind <= 7)
        return kind - 2;
    return -1;
}

int32_t StoryDialogueWindow::LineCount() const
{
    if (dialogue.lines == nullptr)
        return 0;
    const int32_t count = dialogue.lines->GetLength();
    // Capped at the row's line limit, so a longer array is read just up to there.
    return count < DialogueRow::kLineCount ? count : DialogueRow::kLineCount;
}

// Makes no range test: the index must be below LineCount.
const DialogueLineEntry& StoryDialogueWindow::LineAt(int32_t index) const
{
    return dialogue.lines->At(index);
}

// An index out of range reads as kAbsent, as does a window without its arguments array.
int32_t StoryDialogueWindow::Argument(int32_t index) const
{
    return arguments != nullptr && index >= 0 && index < arguments->GetLength() ? arguments->At(index) : kAbsent;
}

System::String* StoryDialogueWindow::NameOfKind(uint8_t kind) const
{
    if (kind < 3 || kind > 7)
        return nullptr;
    // Kinds 3 to 7 take their name texts from arguments 11 to 15, so kind 5 reads argument 13.
    // Both kAbsent and 0 mean no name.
    const int32_t id = Argument(11 + kind - 3);
    return id != kAbsent && id != 0 ? TextUtil::GetText(static_cast<uint32_t>(id)) : nullptr;
}

// Makes the line at lineIndex the current one and lays it out. Prepare fills the offsets that
// Place writes, and Arrange sets the depth that Place preserves. Place ends in ShowText, which
// already advances lineIndex, so Label works from current and previous alone.
void StoryDialogueWindow::ShowLine()
{
    // From here on the figures no longer hold the line back; detaching the routine keeps a late
    // report from showing it twice.
    StopFigures();
    const DialogueLineEntry& line = LineAt(lineIndex);
    // Copied before the reset: Label, Act and HideOthers compare the new speaker with the one
    // before.
    previous = current;
    current.Reset();
    current.layout = line.value4;
    current.kind = line.kind;
    current.expression = line.value2;
    current.slot = SlotOfKind(line.kind);
    current.name = NameOfKind(line.kind);
    Prepare();
    Arrange();
    Place();
    Label();
}

// Puts up the text and ends the step. The figure is the anchor's object, or null when the line
// shows no figure of its own. A choice line leaves the figures as the line before set them and
// swaps the next marker for the buttons.
void StoryDialogueWindow::ShowText(int32_t slot, GameObject* figure)
{
    const DialogueLineEntry& line = LineAt(lineIndex);
    if (line.kind != kChoiceKind)
    {
        if (figure != nullptr)
        {
            ShowObject(figure, true);
            if (s_FigureHooks.show != nullptr)
                s_FigureHooks.show(slot);
        }
        Turn();
        Act();
        HideOthers();
    }
    if (line.kind == kChoiceKind)
    {
        ShowComponent(nextMarker, false);
        ShowChoices(line);
        if (Live(lineText))
            lineText->Play(TextUtil::GetText(ValueAt(line, 0)));
    }
    else
    {
        ShowComponent(nextMarker, true);
        // Buttons left from an earlier choice line are hidden, so they cannot be clicked during an
        // ordinary one.
        for (int32_t i = 0; choiceButtons != nullptr && i < choiceButtons->GetLength(); ++i)
        {
            if (Live(choiceButtons->At(i)))
                choiceButtons->At(i)->get_gameObject()->SetActive(false);
        }
        if (Live(lineText))
            lineText->Play(DialogueScript::LineText(line));
    }
    ShowObject(textPanel, true);
    // The index moves after the line has been read, and busy falls last, opening the window to
    // Next and Skip again.
    ++lineIndex;
    busy = false;
}

void StoryDialogueWindow::StartFigures()
{
    StopFigures();
    // Stored before the start, because the routine gives up on its first step unless the window
    // already points at it. The routine is also its own context, so StopFigures ends this one
    // alone.
    figureRoutine = Runtime::New<DialogueFigureRoutine>(this);
    DialogueFigureRoutine* routine = figureRoutine;
    CoroutineMgr::StartRoutine(routine, nullptr, routine);
}

void StoryDialogueWindow::StopFigures()
{
    DialogueFigureRoutine* routine = figureRoutine;
    // The link is cut before the coroutine is stopped, so a report that comes in during the stop
    // already counts as outdated.
    figureRoutine = nullptr;
    if (routine != nullptr)
        CoroutineMgr::StopByContext(routine);
}

// A slot holds the kind it waits for, or -1 when it waits for nothing; 0 is not free to mean
// empty, as IsSlotPending accepts it.
void StoryDialogueWindow::ClearPending()
{
    if (pendingKinds == nullptr)
        return;
    for (int32_t& kind : *pendingKinds)
        kind = -1;
}

bool StoryDialogueWindow::IsSlotPending(int32_t slot) const
{
    return pendingKinds != nullptr && slot >= 0 && slot < pendingKinds->GetLength() && pendingKinds->At(slot) >= 0;
}

// Marks one slot as done and shows the line when no other is pending. Failed loads and dialogues
// without figures come through here too, so a missing model does not hold up the text.
void StoryDialogueWindow::OnSlotModelLoaded(int32_t slot)
{
    if (pendingKinds != nullptr && slot >= 0 && slot < pendingKinds->GetLength())
        pendingKinds->At(slot) = -1;
    if (LineCount() == 0)
    {
        ClearPending();
        return;
    }
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        if (IsSlotPending(i))
            return;
    }
    ShowLine();
}

// The model row of a figure kind's argument (3-7: 16-20), 0 when absent or not in the table.
uint16_t StoryDialogueWindow::ModelRowOfKind(uint8_t kind) const
{
    if (kind < 3 || kind > 7)
        return 0;
    const int32_t id = Argument(16 + kind - 3);
    // Tested before the cast to 16 bits, which would turn 65537 into row 1.
    if (id <= 0 || id > 0xFFFF)
        return 0;
    return DataMgr::get_Instance()->GetModel(static_cast<uint16_t>(id)).id;
}

// Null for a slot number outside the range, -1 included, and for a parent that is gone, so callers
// need a single test.
NuvraEngine::Transform* StoryDialogueWindow::SlotParent(int32_t slot) const
{
    if (slotParents == nullptr || slot < 0 || slot >= slotParents->GetLength() || slot >= kSlotCount)
        return nullptr;
    NuvraEngine::Transform* parent = slotParents->At(slot);
    return Live(parent) ? parent : nullptr;
}

int32_t StoryDialogueWindow::ActionOfExpression(int32_t expression)
{
    return ActionAnimation::AnimatorStateOfAction(expression);
}

// An offset of 0 takes the speaking side's anchor place; the plain layout has none.
void StoryDialogueWindow::Prepare()
{
    switch (current.layout)
    {
    case 0:
    case 2:
        if (current.offsetX == 0.0f)
            current.offsetX = leftAnchorX;
        if (current.offsetY == 0.0f)
            current.offsetY = leftAnchorY;
        break;
    case 1:
        if (current.offsetX == 0.0f)
            current.offsetX = rightAnchorX;
        if (current.offsetY == 0.0f)
            current.offsetY = rightAnchorY;
        break;
    default:
        current.offsetX = 0.0f;
        current.offsetY = 0.0f;
        break;
    }
}

// Layouts 0 and 1 stand the speaker's slot under their anchor at the speaker's offsets; the
// others show the text alone.
void StoryDialogueWindow::Place()
{
    NuvraEngine::Transform* anchor = current.layout == 0 ? leftAnchor : current.layout == 1 ? rightAnchor : nullptr;
    NuvraEngine::Transform* slot = SlotParent(current.slot);
    // A speaker without a slot, such as one of a kind with no figure, lands here as well and gets
    // the text alone.
    if (!Live(anchor) || slot == nullptr)
    {
        ShowText(0, nullptr);
        return;
    }
    // Attached without keeping the world pose and then set to a neutral local pose, so the figure
    // stands exactly where the anchor is, whichever side it stood on before.
    slot->SetParent(anchor, false);
    slot->set_localPosition(NuvraEngine::Vector3{0, 0, 0});
    slot->set_localEulerAngles(NuvraEngine::Vector3{0, 0, 0});
    slot->set_localScale(NuvraEngine::Vector3{1, 1, 1});
    // Read back rather than built new, to keep the depth that Arrange has just given the anchor.
    NuvraEngine::Vector3 at = anchor->get_localPosition();
    at.x = current.offsetX;
    at.y = current.offsetY;
    anchor->set_localPosition(at);
    ShowText(current.slot, anchor->get_gameObject());
}

// Turns the speaker by the same angle in opposite directions on the two sides; the other layouts
// leave the figure as it stands.
void StoryDialogueWindow::Turn()
{
    if (s_FigureHooks.rotate == nullptr || current.slot < 0)
        return;
    if (current.layout == 0)
        s_FigureHooks.rotate(current.slot, 0, -kTurnDegrees, 0);
    else if (current.layout == 1)
        s_FigureHooks.rotate(current.slot, 0, kTurnDegrees, 0);
}

void StoryDialogueWindow::Act()
{
    if (s_FigureHooks.play == nullptr)
        return;
    const int32_t action = ActionOfExpression(current.expression);
    if (current.slot != -1)
        s_FigureHooks.play(current.slot, action);
    // In layout 2 the speaker before plays the same action along with the current one.
    if (current.layout == 2 && previous.slot != -1)
        s_FigureHooks.play(previous.slot, action);
}

// The plain layout hides every figure; the others keep the speaker and the one before standing
// (a figure hidden while others spoke stands again), except that a new speaker on the previous
// one's side takes its place.
void StoryDialogueWindow::HideOthers()
{
    const bool plain = current.layout != 0 && current.layout != 1 && current.layout != 2;
    // If slot 1 spoke on the left and slot 2 now speaks on the left, slot 1 is hidden. If slot 2
    // speaks on the right instead, both stay.
    const bool replaced = (current.layout == 0 || current.layout == 1) && previous.slot != -1 &&
                          previous.layout == current.layout && previous.slot != current.slot;
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        NuvraEngine::Transform* parent = SlotParent(i);
        if (parent == nullptr)
            continue;
        const bool keep = !plain && (i == current.slot || (i == previous.slot && !replaced));
        parent->get_gameObject()->SetActive(keep);
    }
}

void StoryDialogueWindow::ShowChoices(const DialogueLineEntry& line)
{
    System::ArrayOf<System::String*>* labels = DialogueScript::ChoiceLabels(line);
    for (int32_t i = 0; i < kChoiceCount; ++i)
    {
        // The label array must have an entry for each of the kChoiceCount buttons. A null or empty
        // label hides its button.
        System::String* label = labels->At(i);
        if (choiceTexts != nullptr && i < choiceTexts->GetLength())
            SetText(choiceTexts->At(i), label);
        NuvraEngine::UI::Button* button =
            choiceButtons != nullptr && i < choiceButtons->GetLength() ? choiceButtons->At(i) : nullptr;
        if (!Live(button))
            continue;
        button->get_gameObject()->SetActive(label != nullptr && label->GetLength() > 0);
        // The old listener goes before the new one is added; without that, a button used in two
        // choice lines would run its choice twice per click.
        button->get_onClick()->RemoveAllListeners();
        button->get_onClick()->AddListener(static_cast<EngineAction*>(System::Delegate::Of<&DialogueChoiceClick::Run>(
            Runtime::ClassOf<EngineAction>(), choiceClicks->At(i))));
    }
}

// The text panel first, then the layers and the shade in the order of the layout: the speaking
// side stands before the shade, the other side behind it.
void StoryDialogueWindow::Arrange()
{
    // The order of the plain layout, which the default case leaves as it is: the shade comes
    // before both layers.
    GameObject* order[4] = {textPanel, shade, leftLayer, rightLayer};
    switch (current.layout)
    {
    case 0:
        order[1] = leftLayer, order[2] = shade, order[3] = rightLayer;
        break;
    case 1:
        order[1] = rightLayer, order[2] = shade, order[3] = leftLayer;
        break;
    case 2:
        order[1] = leftLayer, order[2] = rightLayer, order[3] = shade;
        break;
    default:
        break;
    }
    // Index 4 goes to the text panel and 1 to the last entry. For layout 0 that makes text 4, left
    // layer 3, shade 2 and right layer 1.
    for (int32_t i = 0; i < 4; ++i)
        PlaceAt(order[i], 4 - i);
    const bool leftNear = current.layout == 0 || current.layout == 2;
    const bool rightNear = current.layout == 1 || current.layout == 2;
    SetLocalZ(leftAnchor, leftNear ? kNearZ : kFarZ);
    SetLocalZ(rightAnchor, rightNear ? kNearZ : kFarZ);
}

// A null text leaves the name as it is, which lets Label dim the previous speaker's plate without
// losing the name on it. The colour is set just for a shown plate and is applied to plate and name
// alike.
void StoryDialogueWindow::SetPlate(NuvraEngine::UI::Image* plate, NuvraEngine::UI::Text* name, bool shown,
                                   System::String* text, int32_t colour)
{
    if (text != nullptr)
        SetText(name, text);
    if (Live(plate))
        plate->get_gameObject()->SetActive(shown);
    if (!shown)
        return;
    const NuvraEngine::Color& c = ColorTable::Entry(colour);
    if (Live(plate))
        plate->set_color(c);
    if (Live(name))
        name->set_color(c);
}

void StoryDialogueWindow::Label()
{
    const bool speaker = current.kind != kNobodyKind;
    // A line of nobody's hides both plates, whoever spoke before, and a previous speaker without a
    // slot gets no plate either.
    const bool previousShown = speaker && previous.slot != -1;
    System::String* empty = System::String::GetEmpty();
    System::String* name = current.name != nullptr ? current.name : empty;
    switch (current.layout)
    {
    case 0:
        SetPlate(leftPlate, leftName, speaker, name, kLitColour);
        // The other side's plate stays up, dimmed, just when the speaker before stood on that
        // side. If the same side speaks twice, it goes off.
        SetPlate(rightPlate, rightName, previousShown && previous.layout == 1, nullptr, kDimColour);
        break;
    case 1:
        SetPlate(rightPlate, rightName, speaker, name, kLitColour);
        SetPlate(leftPlate, leftName, previousShown && previous.layout == 0, nullptr, kDimColour);
        break;
    case 2:
    {
        // Layout 2 names the previous speaker on the side where they stood, lit instead of dimmed;
        // the current speaker's name is not used.
        System::String* previousName = previous.name != nullptr ? previous.name : empty;
        const bool left = previousShown && previous.layout == 0;
        const bool right = previousShown && previous.layout == 1;
        SetPlate(leftPlate, leftName, left, left ? previousName : nullptr, kLitColour);
        SetPlate(rightPlate, rightName, right, right ? previousName : nullptr, kLitColour);
        break;
    }
    default:
        SetPlate(leftPlate, leftName, false, empty, kLitColour);
        SetPlate(rightPlate, rightName, false, empty, kLitColour);
        break;
    }
}

// Blanks names, text and choices and hides plates and buttons. OnInit calls it before any dialogue
// has run, so the arrays are tested for null and length.
void StoryDialogueWindow::ClearWidgets()
{
    SetText(leftName, nullptr);
    SetText(rightName, nullptr);
    if (Live(leftPlate))
        leftPlate->get_gameObject()->SetActive(false);
    if (Live(rightPlate))
        rightPlate->get_gameObject()->SetActive(false);
    if (Live(lineText))
        lineText->Play(nullptr);
    for (int32_t i = 0; i < kChoiceCount; ++i)
    {
        if (choiceTexts != nullptr && i < choiceTexts->GetLength())
            SetText(choiceTexts->At(i), nullptr);
        if (choiceButtons != nullptr && i < choiceButtons->GetLength() && Live(choiceButtons->At(i)))
            choiceButtons->At(i)->get_gameObject()->SetActive(false);
    }
}

void StoryDialogueWindow::RegisterClass(Runtime::ClassBuilder<StoryDialogueWindow>& builder)
{
    // The widgets are the prefab's: stored with it.
    builder.Field("backdrop", &StoryDialogueWindow::backdrop, Runtime::kFieldPublic);
    builder.Field("leftLayer", &StoryDialogueWindow::leftLayer, Runtime::kFieldPublic);
    builder.Field("rightLayer", &StoryDialogueWindow::rightLayer, Runtime::kFieldPublic);
    builder.Field("textPanel", &StoryDialogueWindow::textPanel, Runtime::kFieldPublic);
    builder.Field("lineText", &StoryDialogueWindow::lineText, Runtime::kFieldPublic);
    builder.Field("choiceTexts", &StoryDialogueWindow::choiceTexts, Runtime::kFieldPublic);
    builder.Field("choiceButtons", &StoryDialogueWindow::choiceButtons, Runtime::kFieldPublic);
    builder.Field("leftName", &StoryDialogueWindow::leftName, Runtime::kFieldPublic);
    builder.Field("rightName", &StoryDialogueWindow::rightName, Runtime::kFieldPublic);
    builder.Field("leftPlate", &StoryDialogueWindow::leftPlate, Runtime::kFieldPublic);
    builder.Field("rightPlate", &StoryDialogueWindow::rightPlate, Runtime::kFieldPublic);
    builder.Field("shade", &StoryDialogueWindow::shade, Runtime::kFieldPublic);
    builder.Field("nextMarker", &StoryDialogueWindow::nextMarker, Runtime::kFieldPublic);
    builder.Field("skipButton", &StoryDialogueWindow::skipButton, Runtime::kFieldPublic);
    builder.Field("skipLabel", &StoryDialogueWindow::skipLabel, Runtime::kFieldPublic);
    builder.Field("leftAnchor", &StoryDialogueWindow::leftAnchor, Runtime::kFieldPublic);
    builder.Field("rightAnchor", &StoryDialogueWindow::rightAnchor, Runtime::kFieldPublic);
    builder.Field("slotParents", &StoryDialogueWindow::slotParents, Runtime::kFieldPublic);
    builder.Field("busy", &StoryDialogueWindow::busy);
    builder.Field("current", &StoryDialogueWindow::current);
    builder.Field("previous", &StoryDialogueWindow::previous);
    builder.Field("autoPlay", &StoryDialogueWindow::autoPlay);
    builder.Field("autoTimer", &StoryDialogueWindow::autoTimer);
    builder.Field("lineIndex", &StoryDialogueWindow::lineIndex);
    builder.Field("dialogue", &StoryDialogueWindow::dialogue);
    builder.Field("arguments", &StoryDialogueWindow::arguments);
    builder.Field("finishedCallback", &StoryDialogueWindow::finishedCallback);
    builder.Field("stopAutoAction", &StoryDialogueWindow::stopAutoAction);
    builder.Field("choiceClicks", &StoryDialogueWindow::choiceClicks);
    builder.Field("listening", &StoryDialogueWindow::listening);
    builder.Field("leftAnchorX", &StoryDialogueWindow::leftAnchorX);
    builder.Field("leftAnchorY", &StoryDialogueWindow::leftAnchorY);
    builder.Field("rightAnchorX", &StoryDialogueWindow::rightAnchorX);
    builder.Field("rightAnchorY", &StoryDialogueWindow::rightAnchorY);
    builder.Field("pendingKinds", &StoryDialogueWindow::pendingKinds);
    builder.Field("figureRoutine", &StoryDialogueWindow::figureRoutine);
    builder.Method<&StoryDialogueWindow::Update>("Update");
    builder.Method<&StoryDialogueWindow::OnDestroy>("OnDestroy");
    builder.Method<&StoryDialogueWindow::OnTap>("OnTap");
    builder.Method<&StoryDialogueWindow::Skip>("Skip");
    builder.Method<&StoryDialogueWindow::StopAutoPlay>("StopAutoPlay");
}

void RegisterStoryDialogueWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Registered as a value type because the window holds current and previous by value, which is
    // also why ShowLine can save the old speaker by plain assignment.
    Runtime::RegisterValueType<DialogueSpeaker>(game, "", "DialogueSpeaker");
    Runtime::RegisterClass<DialogueChoiceClick, System::Object>(game, "", "DialogueChoiceClick");
    Runtime::RegisterClass<DialogueFigureRoutine, System::Object>(game, "", "DialogueFigureRoutine");
    Runtime::RegisterClass<StoryDialogueWindow, WindowBase>(game, "", "StoryDialogueWindow");
}
