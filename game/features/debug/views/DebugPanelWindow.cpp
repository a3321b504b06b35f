/*
 * Drives a developer window that slides a tool panel, collects camera-shot steps, controls a tween
 * sequence, and sends requests or opens other windows from typed values. SetWidgets supplies the
 * named widgets and has to run before OnStart, which finds the numbered ones by name, adds
 * listeners and builds the sequence, preview camera and step list. Typed steps pass through
 * ReadStep and table sets through LoadStepSet; both end in AddStep, which makes a list item.
 * Senders write their values with PacketCodec before NetClient::Send, and window openers go
 * through HideAndOpen, which settles how this window gets hidden.
 */
#include "game/features/debug/views/DebugPanelWindow.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/RenderTexture.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/tables/CameraShotSets.h"
#include "game/features/debug/views/ShotStepItem.h"
#include "game/lib/misc/ui/ItemListTyped.h"
#include "game/lib/misc/ui/RuntimeItemList.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/SystemUtil.h"
#include "game/ui/TweenDriver.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowArgs.h"
#include "game/ui/UIUtil.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::ObjectRef;
using NuvraEngine::Transform;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::InputField;

namespace
{
// Binds a member function, fixed at compile time, to one window. The class given to Of has to
// match the type of the unchecked cast.
template <void (DebugPanelWindow::*Handler)()>
NuvraEngine::Events::EngineAction* PanelClickListener(DebugPanelWindow* window)
{
    return static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), window));
}

// The tween counterpart, used for the start and end of the turn in FlipPanel.
template <void (DebugPanelWindow::*Handler)()>
DG::Tweening::TweenCallback* PanelTweenListener(DebugPanelWindow* window)
{
    return static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), window));
}

// A null button is skipped without a message, so a layout that lacks some numbered buttons still
// gets through OnStart.
template <void (DebugPanelWindow::*Handler)()>
void ListenToPanelClicks(Button* button, DebugPanelWindow* window)
{
    if (button != nullptr)
        button->get_onClick()->AddListener(PanelClickListener<Handler>(window));
}

System::String* PanelText(const char* text)
{
    return System::String::NewUtf8(text);
}

void PanelLog(const char* text)
{
    NuvraEngine::Debug::Log(PanelText(text));
}

// For inputs that have to be there. ReadStep and LoadStepSet, which accept a missing input, test
// the field themselves instead of calling this.
System::String* InputText(InputField* input)
{
    return ObjectRef<InputField>(input)->get_text();
}

bool IsEmpty(System::String* text)
{
    return System::String::IsNullOrEmpty(text);
}

// Empty, or still the input's placeholder: the input gets its placeholder back.
bool ResetWhenUnset(InputField* input, const char* placeholder)
{
    System::String* text = InputText(input);
    if (!IsEmpty(text) && !text->EqualsAscii(placeholder))
        return false;
    // InputText has already gone through the input, so this plain access needs no test of its own.
    // The true result tells the caller to stop, since no value was typed.
    input->set_text(PanelText(placeholder));
    return true;
}

// An unsigned number of at most `maximum`, converted outright: false when the text is none.
bool ParseUnsigned(System::String* text, int64_t maximum, int64_t& value)
{
    // Parsing in 64 bits lets the range test see numbers too big for the target type: with a
    // maximum of 65535, 70000 is refused, where a bare cast to 16 bits would give 4464. On false
    // the caller must not use `value`.
    return text != nullptr && System::Number::TryParseInt64(text, value) && value >= 0 && value <= maximum;
}
} // namespace

DG::Tweening::Sequence* DebugPanelWindow::NewSequence()
{
    DG::Tweening::Sequence* made = DG::Tweening::DOTween::Sequence();
    // DOTween's default auto-play would start the sequence at once; it is left for PlaySequence to
    // start.
    made->Pause();
    // Keeps the sequence after it ends, so RestartSequence can replay it and AddTypedStep can
    // still ask whether it is complete.
    made->SetAutoKill(false);
    made->SetRecyclable(true);
    return made;
}

System::String* DebugPanelWindow::GetWindowName()
{
    return PanelText("UI999Debug");
}

// Copies references only. The numbered buttons, step inputs and step toggles are not part of it,
// as OnStart looks those up. Widgets given after OnStart get no listeners.
void DebugPanelWindow::SetWidgets(const Widgets& widgets)
{
    switchAIndicator = widgets.switchAIndicator;
    switchBIndicator = widgets.switchBIndicator;
    inputA = widgets.inputA;
    inputB = widgets.inputB;
    inputC = widgets.inputC;
    labelA = widgets.labelA;
    labelB = widgets.labelB;
    textIdInput = widgets.textIdInput;
    flipButton = widgets.flipButton;
    slidePanel = widgets.slidePanel;
    previewImage = widgets.previewImage;
    setIdInput = widgets.setIdInput;
    stepListRoot = widgets.stepListRoot;
    stepItemTemplate = widgets.stepItemTemplate;
}

// Maps a button's number to its place in the array, where kFirstButton is index 0. A number out of
// range and a button that was not found both give null.
Button* DebugPanelWindow::GetButton(int32_t number) const
{
    if (number < kFirstButton || number > kLastButton)
        return nullptr;
    return buttons[number - kFirstButton];
}

// Numbers count from 1, as in the widgets' names: 1 is index 0, and 0 gives null.
InputField* DebugPanelWindow::GetStepInput(int32_t number) const
{
    return number >= 1 && number <= kStepInputCount ? stepInputs[number - 1] : nullptr;
}

NuvraEngine::UI::Toggle* DebugPanelWindow::GetStepToggle(int32_t number) const
{
    return number >= 1 && number <= kStepToggleCount ? stepToggles[number - 1] : nullptr;
}

// A second entry to the same set-up; whichever of the two is called first does the work, and
// `started` turns the later call away.
void DebugPanelWindow::InitWidgets()
{
    OnStart();
}

void DebugPanelWindow::OnStart()
{
    if (started)
        return;
    started = true;
    RefreshIndicators();
    for (int32_t number = kFirstButton; number <= kLastButton; ++number)
    {
        // The name is the prefix followed directly by the number, without padding, so the children
        // have to be named exactly that way to be found.
        const std::string name = kButtonPrefix + std::to_string(number);
        GameObject* child = UIUtil::FindChildByName(get_gameObject(), PanelText(name.c_str()));
        // No such child, or a child without the component, leaves null in the slot; GetButton
        // hands that on.
        buttons[number - kFirstButton] = child != nullptr ? child->GetComponent<Button>() : nullptr;
    }
    for (int32_t i = 0; i < kStepInputCount; ++i)
    {
        // The array index counts from 0 and the names from 1: index 0 holds the input whose name
        // ends in 1.
        const std::string name = kStepInputPrefix + std::to_string(i + 1);
        GameObject* child = UIUtil::FindChildByName(get_gameObject(), PanelText(name.c_str()));
        stepInputs[i] = child != nullptr ? child->GetComponent<InputField>() : nullptr;
    }
    for (int32_t i = 0; i < kStepToggleCount; ++i)
    {
        const std::string name = kStepTogglePrefix + std::to_string(i + 1);
        GameObject* child = UIUtil::FindChildByName(get_gameObject(), PanelText(name.c_str()));
        stepToggles[i] = child != nullptr ? child->GetComponent<NuvraEngine::UI::Toggle>() : nullptr;
    }
    if (textIdInput != nullptr)
    {
        using EditListener = NuvraEngine::Events::EngineAction1<System::String*>;
        textIdInput->get_onEditEnded()->AddListener(static_cast<EditListener*>(
            System::Delegate::Of<&DebugPanelWindow::OnTextIdEdited>(Runtime::ClassOf<EditListener>(), this)));
    }
    ListenToPanelClicks<&DebugPanelWindow::FlipPanel>(flipButton, this);
    // The numbered buttons have to be looked up by now. Wired before the loops above, GetButton
    // would return null and the click would be skipped without notice.
    ListenToPanelClicks<&DebugPanelWindow::AddTypedStep>(GetButton(2), this);
    ListenToPanelClicks<&DebugPanelWindow::PlaySequence>(GetButton(3), this);
    ListenToPanelClicks<&DebugPanelWindow::PauseSequence>(GetButton(4), this);
    ListenToPanelClicks<&DebugPanelWindow::CompleteSequence>(GetButton(5), this);
    ListenToPanelClicks<&DebugPanelWindow::RestartSequence>(GetButton(6), this);
    ListenToPanelClicks<&DebugPanelWindow::ResetShots>(GetButton(7), this);
    ListenToPanelClicks<&DebugPanelWindow::LoadStepSet>(GetButton(10), this);
    ListenToPanelClicks<&DebugPanelWindow::OpenWindow87>(GetButton(11), this);
    ListenToPanelClicks<&DebugPanelWindow::OpenWindow113>(GetButton(11), this);
    // Gives the play, pause, complete and restart controls an empty sequence to act on from the
    // start.
    sequence = NewSequence();
    MakePreviewCamera();
    stepList = Runtime::New<StepListView>();
    if (ObjectRef<GameObject>(stepListRoot) != nullptr)
    {
        stepList->InitWithObject(stepListRoot);
        stepList->SetItemSize(kStepItemWidth, kStepItemHeight);
        stepList->SetViewSize(kStepViewWidth, kStepViewHeight);
    }
    // The button is moved after the panel and so ends up last. Later siblings are drawn on top,
    // which keeps the button reachable while the panel is out.
    ObjectRef<GameObject>(slidePanel)->get_transform()->SetAsLastSibling();
    ObjectRef<Button>(flipButton)->get_transform()->SetAsLastSibling();
}

// Takes both colours from `switchA` and `switchB` as they stand, so it has to run after a change.
// OnStart calls it once for the initial state.
void DebugPanelWindow::RefreshIndicators()
{
    // A destroyed indicator compares equal to null and is skipped.
    if (ObjectRef<NuvraEngine::UI::Graphic>(switchAIndicator) != nullptr)
        switchAIndicator->set_color(ColorTable::Entry(switchA ? kSwitchOnColour : kSwitchOffColour));
    if (ObjectRef<NuvraEngine::UI::Graphic>(switchBIndicator) != nullptr)
        switchBIndicator->set_color(ColorTable::Entry(switchB ? kSwitchOnColour : kSwitchOffColour));
}

// Sets up a camera that renders into a texture, and shows that texture in the preview image.
// Without an image the camera and the texture are still made.
void DebugPanelWindow::MakePreviewCamera()
{
    auto* holder = Runtime::New<GameObject>(PanelText(kPreviewObjectName));
    holder->set_layer(kPreviewLayer);
    previewCamera = holder->GetComponent<NuvraEngine::Camera>();
    // The comparison goes through ObjectRef, so a component the engine holds to be gone counts as
    // null even when the pointer is not.
    if (ObjectRef<NuvraEngine::Camera>(previewCamera) == nullptr)
        previewCamera = holder->AddComponent<NuvraEngine::Camera>();
    previewTexture = Runtime::New<NuvraEngine::RenderTexture>(kPreviewSize, kPreviewSize, kPreviewDepth, kPreviewFormat,
                                                              kPreviewReadWrite);
    previewTexture->set_wrapMode(kPreviewWrapMode);
    previewTexture->set_filterMode(kPreviewFilterMode);
    // From here on the camera draws into the texture and no longer onto the screen.
    previewCamera->set_targetTexture(previewTexture);
    if (ObjectRef<NuvraEngine::UI::RawImage>(previewImage) != nullptr)
        previewImage->set_sourceTexture(previewTexture);
    // Turns about the x axis alone, in degrees, so the camera is tilted by the pitch but keeps its
    // heading.
    holder->get_transform()->set_rotation(NuvraEngine::Quaternion::Euler(kPreviewPitch, 0.0f, 0.0f));
}

// `flipping` is a number used as a flag: 0 when idle, 1 from the click to the end of the turn.
// Clicks in between are dropped, not queued.
void DebugPanelWindow::FlipPanel()
{
    if (flipping != 0)
        return;
    // Read before the turn starts, as OnUnfoldStarted activates the panel and would change the
    // answer.
    const bool panelShown = ObjectRef<GameObject>(slidePanel)->get_activeSelf();
    flipping = 1;
    Transform* turned = ObjectRef<Button>(flipButton)->get_transform();
    // An absolute end angle: a shown panel sends the button back to 0 degrees, a hidden one sends
    // it to 180, so the button's angle mirrors the panel's state.
    const NuvraEngine::Vector3 end{0.0f, 0.0f, panelShown ? 0.0f : 180.0f};
    DG::Tweening::Tweener* turn = TweenShortcuts::DORotate(turned, end, kFlipSeconds, DG::Tweening::RotateMode::Fast);
    if (panelShown)
    {
        // The turn, not the slide, ends the cycle. If kSlideOutSeconds were longer than
        // kFlipSeconds, the panel would be deactivated while still sliding.
        turn->OnStart(PanelTweenListener<&DebugPanelWindow::OnFoldStarted>(this));
        turn->OnComplete(PanelTweenListener<&DebugPanelWindow::OnFoldCompleted>(this));
    }
    else
    {
        turn->OnStart(PanelTweenListener<&DebugPanelWindow::OnUnfoldStarted>(this));
        turn->OnComplete(PanelTweenListener<&DebugPanelWindow::OnUnfoldCompleted>(this));
    }
}

void DebugPanelWindow::SlidePanelIn()
{
    Transform* panel = ObjectRef<GameObject>(slidePanel)->get_transform();
    NuvraEngine::Vector3 position = panel->get_position();
    // Each slide starts from the top height, whatever height the last one ended at; x and z are
    // kept.
    position.y = kPanelTopHeight;
    panel->set_position(position);
    // Activated once it is in place, so the old position is not shown first.
    slidePanel->SetActive(true);
    // The InOutBack ease swings slightly past both the start and the end height before the panel
    // settles.
    TweenShortcuts::DOMoveY(panel, kPanelShownHeight, kFlipSeconds, false)->SetEase(DG::Tweening::Ease::InOutBack);
}

// Leaves the panel active, since it has to be seen while it moves; OnFoldCompleted deactivates it
// later.
void DebugPanelWindow::SlidePanelOut()
{
    Transform* panel = ObjectRef<GameObject>(slidePanel)->get_transform();
    TweenShortcuts::DOMoveY(panel, kPanelHiddenHeight, kSlideOutSeconds, false);
}

void DebugPanelWindow::OnUnfoldStarted()
{
    SlidePanelIn();
}

void DebugPanelWindow::OnUnfoldCompleted()
{
    flipping = 0;
}

void DebugPanelWindow::OnFoldStarted()
{
    SlidePanelOut();
}

void DebugPanelWindow::OnFoldCompleted()
{
    // The panel goes inactive before the flag is cleared, so the next accepted click reads it as
    // hidden and unfolds it.
    ObjectRef<GameObject>(slidePanel)->SetActive(false);
    flipping = 0;
}

// Play goes on from the current position: a paused sequence resumes where it stopped, while a
// completed one needs RestartSequence.
void DebugPanelWindow::PlaySequence()
{
    if (sequence != nullptr)
        sequence->Play();
}

void DebugPanelWindow::PauseSequence()
{
    if (sequence != nullptr)
        sequence->Pause();
}

void DebugPanelWindow::CompleteSequence()
{
    // A killed or nested sequence refuses (the library warns); none is nothing to do.
    if (sequence != nullptr)
        sequence->Complete();
}

void DebugPanelWindow::RestartSequence()
{
    // Passing true keeps a start delay in the replay. Restart also plays, so a paused sequence
    // begins to run.
    if (sequence != nullptr)
        sequence->Restart(true);
}

void DebugPanelWindow::ResetShots()
{
    // Passing true completes the sequence before it is killed, so what it moves ends in its final
    // state.
    if (sequence != nullptr)
        sequence->Kill(true);
    // Replaced right after the kill: the old one is recyclable and DOTween may hand it out again
    // as another tween.
    sequence = NewSequence();
    // The list is null until OnStart has run.
    if (stepList != nullptr)
        stepList->Clear();
}

// Input 1 is the target id, 2 the duration, 3 the second target id, 4 to 9 the six values and 10
// onward the parameters; the toggles fill the bytes. It stops at the first input it refuses, with
// the earlier members already written, so the caller has to drop the step on false.
// `step.parameters` has to be allocated beforehand.
bool DebugPanelWindow::ReadStep(CameraShotStep& step) const
{
    // Input n's value; an empty (or missing) input leaves 0.
    const auto read = [this](int32_t input, int64_t low, int64_t high, int64_t& value) {
        // `value` is shared by all the reads, so without this an empty input would take over the
        // number of the input before it.
        value = 0;
        InputField* field = stepInputs[input - 1];
        System::String* text = ObjectRef<InputField>(field) != nullptr ? field->get_text() : nullptr;
        if (IsEmpty(text))
            return true;
        // The range is tested on the 64-bit number, before the casts below. For input 1, 65536 is
        // refused here instead of wrapping to 0.
        return System::Number::TryParseInt64(text, value) && value >= low && value <= high;
    };
    int64_t value = 0;
    if (!read(1, 0, UINT16_MAX, value))
        return false;
    step.targetId = static_cast<uint16_t>(value);
    if (!read(2, INT32_MIN, INT32_MAX, value))
        return false;
    step.durationMs = static_cast<int32_t>(value);
    if (!read(3, 0, UINT16_MAX, value))
        return false;
    step.secondTargetId = static_cast<uint16_t>(value);
    for (int32_t i = 0; i < CameraShotStep::kValueCount; ++i)
    {
        // With i from 0 to 5 this reads inputs 4 to 9: the position from 4, 5 and 6, the rotation
        // from 7, 8 and 9.
        if (!read(4 + i, INT32_MIN, INT32_MAX, value))
            return false;
        step.values[i] = static_cast<int32_t>(value);
    }
    // Nine inputs are used up above, so the rest fill the parameters from index 0: input 10 goes
    // to parameter 0 and input 12 to parameter 2. A larger kStepInputCount needs a parameter array
    // to match.
    for (int32_t i = 0; i < kStepInputCount - 9; ++i)
    {
        if (!read(10 + i, INT32_MIN, INT32_MAX, value))
            return false;
        (*step.parameters)[i] = static_cast<int32_t>(value);
    }
    for (int32_t i = 0; i < kStepToggleCount; ++i)
    {
        NuvraEngine::UI::Toggle* toggle = stepToggles[i];
        // A missing toggle counts as off. The conditional applies to both tests together, so a
        // byte is 1 only for a toggle that exists and is on. The toggle count must not exceed the
        // number of bytes in the step.
        step.bytes[i] = ObjectRef<NuvraEngine::UI::Toggle>(toggle) != nullptr && toggle->get_isOn() ? 1 : 0;
    }
    return true;
}

// The common end of typed and loaded steps. It adds to the list and leaves the sequence alone;
// with no list or no item template it does nothing.
void DebugPanelWindow::AddStep(const CameraShotStep& step)
{
    if (stepList == nullptr || ObjectRef<GameObject>(stepItemTemplate) == nullptr)
        return;
    ShotStepItem* item = stepList->AddItem<ShotStepItem>(stepItemTemplate);
    // Null here means the template carries no ShotStepItem. The new item is then taken as the last
    // in the list, index GetCount() - 1, and given the component.
    if (item == nullptr)
        item = stepList->GetItem(stepList->GetCount() - 1)->AddComponent<ShotStepItem>();
    item->SetStep(step);
}

void DebugPanelWindow::AddTypedStep()
{
    CameraShotStep step;
    // ReadStep writes into this array, so it has to exist first. A new one per click keeps a step
    // already in the list from being overwritten by the next one typed.
    step.parameters = System::ArrayOf<int32_t>::New(CameraShotStep::kParameterCount);
    // Read before anything is changed: a refused input leaves both the sequence and the list as
    // they were.
    if (!ReadStep(step))
        return;
    // A completed sequence is not replayed: a fresh one takes the steps from here on.
    if (sequence == nullptr || sequence->IsComplete())
        sequence = NewSequence();
    AddStep(step);
}

void DebugPanelWindow::LoadStepSet()
{
    int64_t id = 0;
    // A missing input, an empty text, a text that is no number and an id above 65535 all end here
    // without a log line.
    if (ObjectRef<InputField>(setIdInput) == nullptr || !ParseUnsigned(setIdInput->get_text(), UINT16_MAX, id))
        return;
    const CameraShotSet set = CameraShotSets::get_Instance()->GetShotSet(static_cast<uint16_t>(id));
    // A set counts only when it is marked used and has a step array.
    if (set.used == 0 || set.steps == nullptr)
        return;
    // The steps are appended to what the list already holds, so loading the same set twice lists
    // its steps twice unless ResetShots comes in between.
    for (int32_t i = 0; i < set.steps->GetLength(); ++i)
        AddStep((*set.steps)[i]);
}

void DebugPanelWindow::ToggleSwitchA()
{
    switchA = !switchA;
    // Send takes no value of its own: the payload is what PacketCodec was just given, so no other
    // write may come between the two calls.
    PacketCodec::WriteBool(switchA);
    NetClient::Send(kSwitchGroup, kSwitchASubtype, false);
    // Runs straight after the send without waiting for an answer, so the colour shows the state
    // that was asked for.
    RefreshIndicators();
}

void DebugPanelWindow::ToggleSwitchB()
{
    switchB = !switchB;
    PacketCodec::WriteBool(switchB);
    // The two switches share a group and a payload form; the subtype alone tells them apart.
    NetClient::Send(kSwitchGroup, kSwitchBSubtype, false);
    RefreshIndicators();
}

// The shared body of the two commands, which differ only in `kind`. Both checks come before the
// first write, so a refused text leaves nothing half written in the codec.
void DebugPanelWindow::SendCommand(int8_t kind)
{
    System::String* text = InputText(inputA);
    if (IsEmpty(text))
    {
        PanelLog(kNoValueLog);
        return;
    }
    int32_t value = 0;
    if (!System::Number::TryParseInt32(text, value))
    {
        PanelLog(kNotNumberLog);
        return;
    }
    // The order of these writes is the order in the packet: the signed byte with the kind, then
    // the 32-bit value.
    PacketCodec::WriteSByte(kind);
    PacketCodec::WriteInt32(value);
    NetClient::Send(kCommandGroup, kCommandSubtype, false);
}

void DebugPanelWindow::SendCommandOne()
{
    SendCommand(1);
}

void DebugPanelWindow::SendCommandTwo()
{
    SendCommand(2);
}

// Reads the id as a signed 32-bit number, so ids above 2147483647 are logged as not a number;
// ShowTextOfId accepts the full unsigned range.
void DebugPanelWindow::LogTextOfId()
{
    System::String* text = InputText(inputA);
    if (IsEmpty(text))
    {
        PanelLog(kNoValueLog);
        return;
    }
    int32_t id = 0;
    if (!System::Number::TryParseInt32(text, id))
    {
        PanelLog(kNotNumberLog);
        return;
    }
    System::String* shown = TextUtil::GetText(static_cast<uint32_t>(id));
    // An id that yields no text is passed over without a log line.
    if (!IsEmpty(shown))
        NuvraEngine::Debug::Log(shown);
}

// An empty input leaves both labels as they are instead of clearing them.
void DebugPanelWindow::CopyInputToLabels()
{
    System::String* text = InputText(inputC);
    if (IsEmpty(text))
        return;
    ObjectRef<NuvraEngine::UI::Text>(labelA)->set_text(text);
    ObjectRef<NuvraEngine::UI::Text>(labelB)->set_text(text);
}

void DebugPanelWindow::SendRequest4_118()
{
    System::String* text = InputText(inputC);
    int64_t value = 0;
    // A value that does not fit 16 bits is dropped without a log line, unlike in SendCommand and
    // SendRequest5_9.
    if (IsEmpty(text) || !ParseUnsigned(text, UINT16_MAX, value))
        return;
    PacketCodec::WriteUInt16(static_cast<uint16_t>(value));
    NetClient::Send(kValueGroup, kValueSubtype, false);
}

// Reached through OnTextIdEdited when editing ends. An unusable id keeps the label's old text.
void DebugPanelWindow::ShowTextOfId()
{
    System::String* text = InputText(textIdInput);
    int64_t id = 0;
    if (IsEmpty(text) || !ParseUnsigned(text, UINT32_MAX, id))
        return;
    ObjectRef<NuvraEngine::UI::Text>(labelA)->set_text(TextUtil::GetText(static_cast<uint32_t>(id)));
}

// The event's own text is ignored; ShowTextOfId reads the field again, so it also works without
// the event.
void DebugPanelWindow::OnTextIdEdited(System::String*)
{
    ShowTextOfId();
}

// Does nothing without a UI manager or when the window is not visible, so calling it again after a
// hide has no effect.
void DebugPanelWindow::HideSelf()
{
    if (!UIMgr::HasInstance())
        return;
    UIMgr* ui = UIMgr::get_Instance();
    if (ui->IsWindowVisible(kWindowId))
        ui->HideWindow(kWindowId, true);
}

void DebugPanelWindow::HideAndOpen(int32_t id, System::ArrayOf<int32_t>* args)
{
    if (!UIMgr::HasInstance())
        return;
    // A panel opened through the navigation is hidden (with its report) by the opening itself:
    // hiding it here as well would report it hidden twice.
    if (UIMgr::GetTopWindowId() != kWindowId)
        HideSelf();
    // Runs in both cases: with this window on top, the hiding is left to this call; with another
    // one on top, HideSelf has already run.
    UIMgr::get_Instance()->OpenWindow(id, args);
}

void DebugPanelWindow::OpenWindow12()
{
    // With nothing typed, the click merely restores the placeholder and the window stays closed; a
    // second click gives the same result until a value is entered.
    if (ResetWhenUnset(inputA, kPlaceholderA))
        return;
    // The cast keeps the low eight bits of the number, so 257 is passed on as 1.
    const auto selection = static_cast<uint8_t>(SystemUtil::ParseInt(InputText(inputA)));
    HideAndOpen(12, WindowArgs({1, selection}));
}

void DebugPanelWindow::SendRequest3_50()
{
    // The request carries no payload, so there is nothing to check and the panel can be hidden
    // first.
    HideSelf();
    NetClient::Send(kSceneGroup, kSceneSubtype, false);
}

void DebugPanelWindow::OpenWindow80()
{
    // The test stops at the first unset input, so one click restores one placeholder: with A and B
    // both unset, B is left for the next click.
    if (ResetWhenUnset(inputA, kPlaceholderA) || ResetWhenUnset(inputB, kPlaceholderB) ||
        ResetWhenUnset(inputC, kPlaceholderC))
        return;
    // The three inputs are read, in the order A, B, C of the arguments, before HideAndOpen runs
    // and hides this window.
    HideAndOpen(80, WindowArgs({SystemUtil::ParseInt(InputText(inputA)), SystemUtil::ParseInt(InputText(inputB)),
                               SystemUtil::ParseInt(InputText(inputC))}));
}

void DebugPanelWindow::Close()
{
    HideSelf();
}

// Takes its argument from the caller, so it does not fit ListenToPanelClicks, which accepts
// handlers without parameters.
void DebugPanelWindow::OpenWindow48(int32_t argument)
{
    HideAndOpen(48, WindowArgs({argument}));
}

void DebugPanelWindow::OpenWindow126()
{
    HideAndOpen(126, WindowArgs({0}));
}

void DebugPanelWindow::OpenWindow111()
{
    HideAndOpen(111, WindowArgs({}));
}

void DebugPanelWindow::OpenWindow127()
{
    HideAndOpen(127, WindowArgs({}));
}

void DebugPanelWindow::OpenWindow87()
{
    HideAndOpen(87, WindowArgs({}));
}

void DebugPanelWindow::OpenWindow44()
{
    HideAndOpen(44, WindowArgs({}));
}

void DebugPanelWindow::OpenWindow60()
{
    HideAndOpen(60, WindowArgs({}));
}

void DebugPanelWindow::OpenWindow113()
{
    HideAndOpen(113, WindowArgs({1}));
}

void DebugPanelWindow::OpenWindow106()
{
    HideAndOpen(106, WindowArgs({255}));
}

// Opens the same window as OpenWindow60, but with the argument 1 instead of an empty list.
void DebugPanelWindow::OpenWindow60WithOne()
{
    HideAndOpen(60, WindowArgs({1}));
}

void DebugPanelWindow::SendRequest5_9()
{
    int64_t value = 0;
    // Checked before HideSelf, so a refused value leaves the panel open for another try. An empty
    // text is not told apart here and gives the same log line.
    if (!ParseUnsigned(InputText(inputC), UINT16_MAX, value))
    {
        PanelLog(kNotNumberLog);
        return;
    }
    HideSelf();
    PacketCodec::WriteUInt16(static_cast<uint16_t>(value));
    NetClient::Send(kBattleGroup, kBattleSubtype, false);
}

void DebugPanelWindow::OpenWindow138()
{
    if (ResetWhenUnset(inputA, kPlaceholderA))
        return;
    // The whole number is passed on, not cut to eight bits as in OpenWindow12.
    HideAndOpen(138, WindowArgs({SystemUtil::ParseInt(InputText(inputA))}));
}

void DebugPanelWindow::RegisterClass(Runtime::ClassBuilder<DebugPanelWindow>& builder)
{
    // The fields that SetWidgets fills are registered as public; the window's own state, from
    // `switchA` on, is registered without that flag. `started` and the arrays of numbered widgets
    // are not registered.
    builder.Field("switchAIndicator", &DebugPanelWindow::switchAIndicator, Runtime::kFieldPublic);
    builder.Field("switchBIndicator", &DebugPanelWindow::switchBIndicator, Runtime::kFieldPublic);
    builder.Field("inputA", &DebugPanelWindow::inputA, Runtime::kFieldPublic);
    builder.Field("inputB", &DebugPanelWindow::inputB, Runtime::kFieldPublic);
    builder.Field("inputC", &DebugPanelWindow::inputC, Runtime::kFieldPublic);
    builder.Field("labelA", &DebugPanelWindow::labelA, Runtime::kFieldPublic);
    builder.Field("labelB", &DebugPanelWindow::labelB, Runtime::kFieldPublic);
    builder.Field("textIdInput", &DebugPanelWindow::textIdInput, Runtime::kFieldPublic);
    builder.Field("flipButton", &DebugPanelWindow::flipButton, Runtime::kFieldPublic);
    builder.Field("slidePanel", &DebugPanelWindow::slidePanel, Runtime::kFieldPublic);
    builder.Field("previewImage", &DebugPanelWindow::previewImage, Runtime::kFieldPublic);
    builder.Field("setIdInput", &DebugPanelWindow::setIdInput, Runtime::kFieldPublic);
    builder.Field("stepListRoot", &DebugPanelWindow::stepListRoot, Runtime::kFieldPublic);
    builder.Field("stepItemTemplate", &DebugPanelWindow::stepItemTemplate, Runtime::kFieldPublic);
    builder.Field("switchA", &DebugPanelWindow::switchA);
    builder.Field("switchB", &DebugPanelWindow::switchB);
    builder.Field("flipping", &DebugPanelWindow::flipping);
    builder.Field("previewCamera", &DebugPanelWindow::previewCamera);
    builder.Field("previewTexture", &DebugPanelWindow::previewTexture);
    builder.Field("sequence", &DebugPanelWindow::sequence);
    builder.Field("stepList", &DebugPanelWindow::stepList);
    // The strings are separate from the C++ names, so a renamed method needs its entry looked at
    // too. Shared helpers such as HideSelf, HideAndOpen, SendCommand and AddStep are not listed.
    builder.Method<&DebugPanelWindow::OnStart>("OnStart");
    builder.Method<&DebugPanelWindow::FlipPanel>("FlipPanel");
    builder.Method<&DebugPanelWindow::SlidePanelIn>("SlidePanelIn");
    builder.Method<&DebugPanelWindow::SlidePanelOut>("SlidePanelOut");
    builder.Method<&DebugPanelWindow::OnUnfoldStarted>("OnUnfoldStarted");
    builder.Method<&DebugPanelWindow::OnUnfoldCompleted>("OnUnfoldCompleted");
    builder.Method<&DebugPanelWindow::OnFoldStarted>("OnFoldStarted");
    builder.Method<&DebugPanelWindow::OnFoldCompleted>("OnFoldCompleted");
    builder.Method<&DebugPanelWindow::PlaySequence>("PlaySequence");
    builder.Method<&DebugPanelWindow::PauseSequence>("PauseSequence");
    builder.Method<&DebugPanelWindow::CompleteSequence>("CompleteSequence");
    builder.Method<&DebugPanelWindow::RestartSequence>("RestartSequence");
    builder.Method<&DebugPanelWindow::ResetShots>("ResetShots");
    builder.Method<&DebugPanelWindow::AddTypedStep>("AddTypedStep");
    builder.Method<&DebugPanelWindow::LoadStepSet>("LoadStepSet");
    builder.Method<&DebugPanelWindow::ToggleSwitchA>("ToggleSwitchA");
    builder.Method<&DebugPanelWindow::ToggleSwitchB>("ToggleSwitchB");
    builder.Method<&DebugPanelWindow::SendCommandOne>("SendCommandOne");
    builder.Method<&DebugPanelWindow::SendCommandTwo>("SendCommandTwo");
    builder.Method<&DebugPanelWindow::LogTextOfId>("LogTextOfId");
    builder.Method<&DebugPanelWindow::CopyInputToLabels>("CopyInputToLabels");
    builder.Method<&DebugPanelWindow::SendRequest4_118>("SendRequest4_118");
    builder.Method<&DebugPanelWindow::ShowTextOfId>("ShowTextOfId");
    builder.Method<&DebugPanelWindow::OnTextIdEdited>("OnTextIdEdited");
    builder.Method<&DebugPanelWindow::OpenWindow12>("OpenWindow12");
    builder.Method<&DebugPanelWindow::SendRequest3_50>("SendRequest3_50");
    builder.Method<&DebugPanelWindow::OpenWindow80>("OpenWindow80");
    builder.Method<&DebugPanelWindow::Close>("Close");
    builder.Method<&DebugPanelWindow::OpenWindow48>("OpenWindow48");
    builder.Method<&DebugPanelWindow::OpenWindow126>("OpenWindow126");
    builder.Method<&DebugPanelWindow::OpenWindow111>("OpenWindow111");
    builder.Method<&DebugPanelWindow::OpenWindow127>("OpenWindow127");
    builder.Method<&DebugPanelWindow::OpenWindow87>("OpenWindow87");
    builder.Method<&DebugPanelWindow::OpenWindow44>("OpenWindow44");
    builder.Method<&DebugPanelWindow::OpenWindow60>("OpenWindow60");
    builder.Method<&DebugPanelWindow::OpenWindow113>("OpenWindow113");
    builder.Method<&DebugPanelWindow::OpenWindow106>("OpenWindow106");
    builder.Method<&DebugPanelWindow::OpenWindow60WithOne>("OpenWindow60WithOne");
    builder.Method<&DebugPanelWindow::SendRequest5_9>("SendRequest5_9");
    builder.Method<&DebugPanelWindow::OpenWindow138>("OpenWindow138");
}

void RegisterDebugPanelWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a nested call made during the registration returns at once.
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterTweenDriverClasses();
    // The step list and the shot sets come from these two groups of classes; OnStart and
    // LoadStepSet use them.
    RegisterRuntimeItemListClasses();
    RegisterCameraShotSetClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<DebugPanelWindow, WindowBase>(game, "", "DebugPanelWindow");
    // Registered beside the window because AddStep adds this component to list items by its type.
    Runtime::RegisterClass<ShotStepItem, NuvraEngine::MonoBehaviour>(game, "", "ShotStepItem");
}
