/*
 * Plays one dialogue row line by line. StartDialogue clears the old state, copies the arguments
 * and loads the row; taps and the auto timer then both go through Next, which closes the window
 * when no line is left. ShowLine turns the line at lineIndex into the current speaker, keeps the
 * one before as previous, and lets Arrange, Label and ShowText draw from that pair. ShowText moves
 * lineIndex on, so between calls it names the line still to come. Skip and Choose report to the
 * event script first and close last, because closing wipes the arguments they read.
 */
#include "game/windows/story/StoryDialogueWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/DialogueScript.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/script/EventScriptMgr.h"
#include "game/ui/TypewriterText.h"
#include "game/ui/UIMgr.h"
#include "game/windows/events/GameEventHub.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::Events::EngineAction;


namespace
{
using NuvraEngine::GameObject;

// Widget pointers start out null and are set by the layout, so the code here tests them with the
// engine's own conversion to bool before use; a widget that fails the test is passed over and the
// dialogue goes on.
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

// A missing array or an index outside it reads as 0, so a short record needs no check by the
// caller.
uint32_t ValueAt(const DialogueLineEntry& line, int32_t index)
{
    return line.values != nullptr && index >= 0 && index < line.values->GetLength() ? line.values->At(index) : 0;
}
} // namespace

// Needed even on a new window: a zeroed speaker would have kind 0 and slot 0, which Label takes
// for someone speaking, while kind 8 and slot -1 keep both plates hidden.
void DialogueSpeaker::Reset()
{
    layout = 0;
    kind = StoryDialogueWindow::kNobodyKind;
    expression = 0;
    slot = -1;
    name = nullptr;
}

void DialogueSpeaker::RegisterClass(Runtime::ClassBuilder<DialogueSpeaker>& builder)
{
    builder.Field("layout", &DialogueSpeaker::layout);
    builder.Field("kind", &DialogueSpeaker::kind);
    builder.Field("expression", &DialogueSpeaker::expression);
    builder.Field("slot", &DialogueSpeaker::slot);
    builder.Field("name", &DialogueSpeaker::name);
}

// The click object is separate from the window and may outlive it, hence the test before the call.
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

void StoryDialogueWindow::OnInit()
{
    if (Live(skipButton))
    {
        // Cleared first so that a repeated OnInit leaves one Skip per click, not two.
        skipButton->get_onClick()->RemoveAllListeners();
        skipButton->get_onClick()->AddListener(static_cast<EngineAction*>(
            System::Delegate::Of<&StoryDialogueWindow::Skip>(Runtime::ClassOf<EngineAction>(), this)));
    }
    // Made once and reused: TickAuto passes it to Next, which invokes it when the last line is
    // shown, and that ends the auto play.
    stopAutoAction = static_cast<EngineAction*>(
        System::Delegate::Of<&StoryDialogueWindow::StopAutoPlay>(Runtime::ClassOf<EngineAction>(), this));
    // One click object per button carries the choice number, since a button's click brings no
    // arguments. Choices count from 1, so the button at index 0 answers choice 1 and the one at
    // index 3 choice 4.
    choiceClicks = System::ArrayOf<DialogueChoiceClick*>::New(kChoiceCount);
    for (int32_t i = 0; i < kChoiceCount; ++i)
    {
        choiceClicks->At(i) = Runtime::New<DialogueChoiceClick>();
        choiceClicks->At(i)->window = this;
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
    current.Reset();
    previous.Reset();
    ShowComponent(backdrop, false);
}

// Only hiding matters here; joining the hub is left to StartDialogue. The listening flag makes a
// second call harmless, as when the window is hidden first and OnDestroy calls this again.
void StoryDialogueWindow::OnVisible(bool visible)
{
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
    // Must come before the copy below, because Reset overwrites all held arguments with 0.
    Reset();
    if (args != nullptr)
    {
        // A shorter array leaves the rest at 0, and entries past the 31st are dropped. With 10
        // entries, for example, argument 22 stays 0 and the skip button is hidden.
        for (int32_t i = 0; i < kArgumentCount && i < args->GetLength(); ++i)
            arguments->At(i) = args->At(i);
    }
    dialogue = DataMgr::get_Instance()->GetDialogue(static_cast<uint32_t>(Argument(1)));
    ShowComponent(backdrop, Argument(9) == 1);
    if (Live(skipButton))
        skipButton->get_gameObject()->SetActive(Argument(22) != 0);
    const int32_t target = Argument(2);
    SetText(skipLabel, TextUtil::GetText(target != 255 && target != kAbsent ? kSkipTextWithTarget : kSkipText));
    if (Argument(6) != 2)
    {
        Next(nullptr);
        return;
    }
    autoPlay = true;
    // Starting with a full timer makes the first TickAuto show the first line at once instead of
    // after 5 seconds.
    autoTimer = kAutoSeconds;
}

// The timer is tested before the frame time is added. From 0 with steps of 2 seconds it holds 2, 4
// and 6, and the fourth call finds 6 and fires. The excess is dropped, not carried over. When the
// line is still typing, that Next merely completes it, and the following line waits for another
// full round.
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

void StoryDialogueWindow::Next(EngineAction* callback)
{
    if (busy)
        return;
    if (Live(lineText) && lineText->get_isPlaying())
    {
        lineText->Complete();
        return;
    }
    // Replaced on each call that gets this far, also by null, so the callback held is that of the
    // latest step. A call that only completes the typing keeps the earlier one.
    finishedCallback = callback;
    // The count is tested first because LineAt does no range check of its own.
    if (lineIndex >= LineCount() || LineAt(lineIndex).kind == kEndKind)
    {
        Close();
        return;
    }
    // Blocks Next and Skip while the first line is being set up; ShowText lifts it at its end.
    if (lineIndex == 0)
        busy = true;
    ShowLine();
    // The line just shown was the last one: the callback hears the end of the lines.
    const bool last = lineIndex >= LineCount() || LineAt(lineIndex).kind == kEndKind;
    if (last && finishedCallback != nullptr)
        finishedCallback->Invoke();
}

void StoryDialogueWindow::Skip()
{
    if (busy)
        return;
    // Invoked before Close, which drops the callback.
    if (finishedCallback != nullptr)
        finishedCallback->Invoke();
    if (Argument(2) != kAbsent && EventScriptMgr::HasInstance())
        EventScriptMgr::get_Instance()->SetRunState(kSkippedState);
    Close();
}

// Argument 6 is the play mode, so the targets jump from 5 to 7: choice 4 reads argument 5, and
// choice 5 reads argument 7.
int32_t StoryDialogueWindow::TargetOfChoice(int32_t k) const
{
    static constexpr int32_t kTargets[] = {2, 3, 4, 5, 7, 8};
    return k >= 1 && k <= 6 ? Argument(kTargets[k - 1]) : -1;
}

void StoryDialogueWindow::Choose(int32_t k)
{
    // Read before Close, whose Reset sets the arguments to 0.
    const int32_t target = TargetOfChoice(k);
    // A dialogue that no run awaits has nobody to answer.
    if (EventScriptMgr::HasInstance() && EventScriptMgr::get_Instance()->IsRunning())
        EventScriptMgr::get_Instance()->SetChoiceAndStep(static_cast<uint8_t>(k), target);
    Close();
}

// Reset leaves the callback alone, so it is dropped here. Going back comes last, when the window
// holds nothing of the finished dialogue any more.
void StoryDialogueWindow::Close()
{
    Reset();
    ShowComponent(backdrop, false);
    finishedCallback = nullptr;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

// Used both before a dialogue starts and when one closes. It fills the arguments with 0, whereas
// OnInit fills them with kAbsent, so readers such as NameOfKind must treat both values as nothing
// given. The hub subscription and the click objects are kept.
void StoryDialogueWindow::Reset()
{
    autoPlay = false;
    autoTimer = 0.0f;
    ClearWidgets();
    lineIndex = 0;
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

// Both events take the same path as the skip button, so they too are ignored while the window is
// busy.
void StoryDialogueWindow::OnGameEvent(GameEventCode code)
{
    const int32_t value = static_cast<int32_t>(code);
    if (value == 5 || value == 6)
        Skip();
}

int32_t StoryDialogueWindow::SlotOfKind(uint8_t kind)
{
    if (kind == 1)
        return 0;
    if (kind >= 3 && kind <= 7)
        return kind - 2;
    return -1;
}

// Capped at the row's fixed line count even if the array is longer; null lines count as none.
int32_t StoryDialogueWindow::LineCount() const
{
    if (dialogue.lines == nullptr)
        return 0;
    const int32_t count = dialogue.lines->GetLength();
    return count < DialogueRow::kLineCount ? count : DialogueRow::kLineCount;
}

const DialogueLineEntry& StoryDialogueWindow::LineAt(int32_t index) const
{
    return dialogue.lines->At(index);
}

// An index out of range gives kAbsent, the same answer as an argument left out by the sender.
int32_t StoryDialogueWindow::Argument(int32_t index) const
{
    return arguments != nullptr && index >= 0 && index < arguments->GetLength() ? arguments->At(index) : kAbsent;
}

// Only the figures have a name argument: kind 3 reads argument 11, kind 5 reads 13 and kind 7
// reads 15. For other kinds the result is null, which Label turns into an empty name.
System::String* StoryDialogueWindow::NameOfKind(uint8_t kind) const
{
    if (kind < 3 || kind > 7)
        return nullptr;
    const int32_t id = Argument(11 + kind - 3);
    return id != kAbsent && id != 0 ? TextUtil::GetText(static_cast<uint32_t>(id)) : nullptr;
}

void StoryDialogueWindow::ShowLine()
{
    const DialogueLineEntry& line = LineAt(lineIndex);
    // Saved before current is overwritten; Label needs it to know which side spoke last. The three
    // calls at the end rely on both speakers being final, and ShowText must be the last since it
    // advances lineIndex.
    previous = current;
    current.Reset();
    current.layout = line.value4;
    current.kind = line.kind;
    current.expression = line.value2;
    current.slot = SlotOfKind(line.kind);
    current.name = NameOfKind(line.kind);
    Arrange();
    Label();
    ShowText();
}

void StoryDialogueWindow::ShowText()
{
    const DialogueLineEntry& line = LineAt(lineIndex);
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
        // Takes away the answers of an earlier question, which would otherwise stay clickable
        // beside a plain line.
        for (int32_t i = 0; choiceButtons != nullptr && i < choiceButtons->GetLength(); ++i)
        {
            if (Live(choiceButtons->At(i)))
                choiceButtons->At(i)->get_gameObject()->SetActive(false);
        }
        if (Live(lineText))
            lineText->Play(DialogueScript::LineText(line));
    }
    ShowObject(textPanel, true);
    // From here lineIndex names the following line, which is what Next tests to find out whether
    // this one was the last.
    ++lineIndex;
    busy = false;
}

// Expects a label array of at least four entries. The layout may have fewer texts or buttons;
// those missing are skipped. A button with a null or empty label is hidden, so a question with two
// answers shows two buttons.
void StoryDialogueWindow::ShowChoices(const DialogueLineEntry& line)
{
    System::ArrayOf<System::String*>* labels = DialogueScript::ChoiceLabels(line);
    for (int32_t i = 0; i < kChoiceCount; ++i)
    {
        System::String* label = labels->At(i);
        if (choiceTexts != nullptr && i < choiceTexts->GetLength())
            SetText(choiceTexts->At(i), label);
        NuvraEngine::UI::Button* button =
            choiceButtons != nullptr && i < choiceButtons->GetLength() ? choiceButtons->At(i) : nullptr;
        if (!Live(button))
            continue;
        button->get_gameObject()->SetActive(label != nullptr && label->GetLength() > 0);
        // The buttons are reused by each question; without this, a second question would answer
        // twice on one click.
        button->get_onClick()->RemoveAllListeners();
        button->get_onClick()->AddListener(static_cast<EngineAction*>(System::Delegate::Of<&DialogueChoiceClick::Run>(
            Runtime::ClassOf<EngineAction>(), choiceClicks->At(i))));
    }
}

// The text panel first, then the layers and the shade in the order of the layout: the speaking
// side stands before the shade, the other side behind it.
void StoryDialogueWindow::Arrange()
{
    // This order stays for layouts outside 0 to 2 and puts the shade before both sides. The
    // entries get sibling indices 4, 3, 2 and 1: in layout 0 the text panel gets 4, the left layer
    // 3, the shade 2 and the right layer 1, so the right side is darkened. In layout 2 the shade
    // gets 1 and covers neither side.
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
    for (int32_t i = 0; i < 4; ++i)
        PlaceAt(order[i], 4 - i);
}

// A null text keeps what the name widget already holds, which is how a side that has stopped
// speaking keeps its name in grey. The text is written even for a hidden plate, but the colour
// only for a shown one.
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
    // The other side stays visible only if the line before had a speaker with a model slot. After
    // a question or a line of nobody the slot is -1, so that side's plate goes away.
    const bool previousShown = speaker && previous.slot != -1;
    System::String* empty = System::String::GetEmpty();
    // Empty rather than null, because SetPlate would leave the former speaker's name standing for
    // null.
    System::String* name = current.name != nullptr ? current.name : empty;
    switch (current.layout)
    {
    case 0:
        SetPlate(leftPlate, leftName, speaker, name, kLitColour);
        SetPlate(rightPlate, rightName, previousShown && previous.layout == 1, nullptr, kDimColour);
        break;
    case 1:
        SetPlate(rightPlate, rightName, speaker, name, kLitColour);
        SetPlate(leftPlate, leftName, previousShown && previous.layout == 0, nullptr, kDimColour);
        break;
    // Only the plate of the side that spoke just before is shown. If the previous line had layout
    // 1, the right plate is lit with that name and the left one is hidden.
    case 2:
    {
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
    // The arrays come from the layout and may be null or shorter than four, so each is checked by
    // itself.
    for (int32_t i = 0; i < kChoiceCount; ++i)
    {
        if (choiceTexts != nullptr && i < choiceTexts->GetLength())
            SetText(choiceTexts->At(i), nullptr);
        if (choiceButtons != nullptr && i < choiceButtons->GetLength() && Live(choiceButtons->At(i)))
            choiceButtons->At(i)->get_gameObject()->SetActive(false);
    }
}

// Strings and members must be kept in step by hand: a renamed field or method still compiles with
// its old name here.
void StoryDialogueWindow::RegisterClass(Runtime::ClassBuilder<StoryDialogueWindow>& builder)
{
    builder.Field("backdrop", &StoryDialogueWindow::backdrop);
    builder.Field("leftLayer", &StoryDialogueWindow::leftLayer);
    builder.Field("rightLayer", &StoryDialogueWindow::rightLayer);
    builder.Field("textPanel", &StoryDialogueWindow::textPanel);
    builder.Field("lineText", &StoryDialogueWindow::lineText);
    builder.Field("choiceTexts", &StoryDialogueWindow::choiceTexts);
    builder.Field("choiceButtons", &StoryDialogueWindow::choiceButtons);
    builder.Field("leftName", &StoryDialogueWindow::leftName);
    builder.Field("rightName", &StoryDialogueWindow::rightName);
    builder.Field("leftPlate", &StoryDialogueWindow::leftPlate);
    builder.Field("rightPlate", &StoryDialogueWindow::rightPlate);
    builder.Field("shade", &StoryDialogueWindow::shade);
    builder.Field("nextMarker", &StoryDialogueWindow::nextMarker);
    builder.Field("skipButton", &StoryDialogueWindow::skipButton);
    builder.Field("skipLabel", &StoryDialogueWindow::skipLabel);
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
    // DialogueSpeaker is registered as a value type because the window holds its two speakers by
    // value, and copying current to previous copies the whole record.
    Runtime::RegisterValueType<DialogueSpeaker>(game, "", "DialogueSpeaker");
    Runtime::RegisterClass<DialogueChoiceClick, System::Object>(game, "", "DialogueChoiceClick");
    Runtime::RegisterClass<StoryDialogueWindow, WindowBase>(game, "", "StoryDialogueWindow");
}
