/*
 * Drives window 130: it turns the trio pick's changes into slot data, models, texts and a
 * selection, and sends the player's clicks back to TrioPickMgr. The window joins
 * TrioPickMgr::Changes() when it is made and leaves in OnDestroy; between the two, OnGameEvent
 * sorts each change by its step. An animated slot takes the longest path: OnGameEvent hands back a
 * Window130SlotAnimation, which waits for the routine of LoadSlotModel and then calls UpdateSlot.
 * SelectSlot is shared by the slot buttons and the end of a roll, and RefreshSelection then
 * redraws from the selection field. Models are reached only through the static s_ModelHooks, whose
 * entries may each be null.
 */
#include "game/features/triopick/views/Window130.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/core/Coroutine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/update/LoadDoneCallback.h"
#include "game/framework/TextUtil.h"
#include "game/framework/TimeUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/RegisteredWindow.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowArgs.h"
#include "game/features/triopick/TrioPickMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cstdio>
#include <initializer_list>

namespace
{
bool Live130(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// A widget that is unset or no longer live is passed over, so callers can hand in text fields that
// were never filled.
void SetText130(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Live130(text))
        text->set_text(value);
}

// The text of the id formatted with the value (composite formatting: "{0}", as window 125
// formats the power text it shares with this window).
System::String* TextWithValue(uint32_t id, System::Object* value)
{
    // One argument is passed, so the text of the id may refer to {0} only.
    return System::StringFormatter::Format(TextUtil::GetText(id), {value});
}
} // namespace

// A slot button's click: its slot selected.
class PartySlotClick final : public System::Object
{
public:
    // The click delegate calls Run without arguments, so the window and the slot number have to
    // travel in this object, one object per button.
    PartySlotClick(Window130* window, int32_t slot) : window(window), slot(slot) {}
    void Run() { window->SelectSlot(slot); }
    static void RegisterClass(Runtime::ClassBuilder<PartySlotClick>& builder)
    {
        builder.Field("window", &PartySlotClick::window);
        builder.Field("slot", &PartySlotClick::slot);
        builder.Method<&PartySlotClick::Run>("Run");
    }

private:
    Window130* window;
    int32_t slot;
};

// The match button's cool-down: two seconds, then the button answers again.
class PartyMatchCoolDown final : public System::Object, public System::Collections::IEnumerator
{
public:
    explicit PartyMatchCoolDown(Window130* window) : window(window) {}
    bool MoveNext() override
    {
        // The first call yields the wait and raises step to 1; the second, made once the wait is
        // over, raises it to 2 and ends the routine.
        if (step++ == 0)
        {
            current = Runtime::New<NuvraEngine::WaitForSeconds>(Window130::kMatchCoolDownSeconds);
            return true;
        }
        current = nullptr;
        // Testing for exactly 2 frees the button once: a further call would find step at 3 and
        // leave busy alone. The window may have been destroyed during the two seconds, so it is
        // tested again before use.
        if (step == 2 && Live130(window))
            window->EndMatchCoolDown();
        return false;
    }
    System::Object* get_Current() override { return current; }
    void Reset() override {}
    static void RegisterClass(Runtime::ClassBuilder<PartyMatchCoolDown>& builder)
    {
        builder.Field("window", &PartyMatchCoolDown::window);
        builder.Field("current", &PartyMatchCoolDown::current);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&PartyMatchCoolDown::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&PartyMatchCoolDown::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    Window130* window;
    System::Object* current = nullptr;
    int32_t step = 0;
};

// The five fields are registered as public under fixed strings; a renamed member needs its string
// looked at too, as the compiler does not tie the two together.
void PartySlotWidget::RegisterClass(Runtime::ClassBuilder<PartySlotWidget>& builder)
{
    builder.Field("modelAnchor", &PartySlotWidget::modelAnchor, Runtime::kFieldPublic);
    builder.Field("button", &PartySlotWidget::button, Runtime::kFieldPublic);
    builder.Field("nameText", &PartySlotWidget::nameText, Runtime::kFieldPublic);
    builder.Field("powerText", &PartySlotWidget::powerText, Runtime::kFieldPublic);
    builder.Field("levelText", &PartySlotWidget::levelText, Runtime::kFieldPublic);
}

// Each slot gets an empty holder at once, so the array has three entries whose widget pointers are
// still null. Code that shows something must therefore test the holder and the widget in it.
Window130::Window130() : slotWidgets(System::ArrayOf<PartySlotWidget*>::New(kSlotCount))
{
    for (int32_t i = 0; i < kSlotCount; ++i)
        slotWidgets->At(i) = Runtime::New<PartySlotWidget>();
    // Joined last, when the slot holders exist, since a change may lead straight to SetSlotTexts,
    // which reads them. OnDestroy is the counterpart.
    TrioPickMgr::Changes().AddListener(this);
}

System::String* Window130::GetWindowName()
{
    return System::String::NewUtf8("UI130Party");
}

// Only the pointers are stored, and null is accepted for each: the methods that use these widgets
// test them first.
void Window130::SetWidgets(LoopScrollList* historyList, NuvraEngine::GameObject* panel, NuvraEngine::GameObject* hint,
                           NuvraEngine::UI::Text* countdown, NuvraEngine::UI::Text* counter)
{
    list = historyList;
    listPanel = panel;
    emptyHint = hint;
    countdownText = countdown;
    counterText = counter;
}

// Each run adds a new click listener to every live slot button and removes none, so it is meant to
// run once per window; a second run would make one click select twice.
void Window130::OnInit()
{
    for (int32_t i = 0; i < slotWidgets->GetLength(); ++i)
    {
        PartySlotWidget* widget = slotWidgets->At(i);
        if (widget == nullptr || !Live130(widget->button))
            continue;
        // The loop index is stored in the click object, so button 2 goes on calling SelectSlot(2)
        // after the loop has ended.
        auto* click = Runtime::New<PartySlotClick>(this, i);
        widget->button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&PartySlotClick::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
    }
    if (Live130(list))
        list->EnsureInit();
}

// Hiding clears the models and stops there; the stored slot data and the selection stay. Showing
// resets the list and the match button before it asks the server and the trio pick for fresh
// state.
void Window130::OnVisible(bool visible)
{
    if (!visible)
    {
        if (s_ModelHooks.clear != nullptr)
            s_ModelHooks.clear();
        return;
    }
    HideList();
    busy = 0;
    // Each show asks for the party board's own entry (kind 2, board 18), the pick's counters and
    // its history.
    PacketCodec::WriteByte(kInfoKind);
    // Send takes no payload argument, so the fields are written beforehand and in wire order: the
    // kind as one byte, then the board as two.
    PacketCodec::WriteUInt16(kInfoBoard);
    NetClient::Send(15, 101, true);
    TrioPickMgr::get_Instance()->RequestState();
    TrioPickMgr::get_Instance()->RequestHistory();
    LoadImages();
}

// imagesLoaded is 1 only between the end of the first load and the end of the second, and a call
// in that time returns without starting another pair.
void Window130::LoadImages()
{
    if (imagesLoaded != 0)
        return;
    // Builds a new delegate for each load; both lead to OnImageLoaded, which does not need to know
    // which picture ended.
    auto loaded = [this] {
        return static_cast<LoadDoneCallback*>(
            System::Delegate::Of<&Window130::OnImageLoaded>(Runtime::ClassOf<LoadDoneCallback>(), this));
    };
    LocalImageCache::LoadImage(System::String::NewUtf8(kTopImageName), topImage, true, loaded());
    LocalImageCache::LoadImage(System::String::NewUtf8(kMarkerImageName), markerImage, true, loaded());
}

// The count goes 0, 1 and then straight back to 0 on the second call, so the next show can start
// the loads again.
void Window130::OnImageLoaded()
{
    if (++imagesLoaded > 1)
        imagesLoaded = 0;
}

// The path of a button click and of ShowSelected alike. The trio pick is told before the redraw,
// so its selected index and the window's agree by the time the frame moves.
void Window130::SelectSlot(int32_t slot)
{
    // The range test comes before the cast to uint8_t below: an index of -1 would otherwise become
    // 255 and be stored as the selection.
    if (slot < 0 || slot >= kSlotCount || !TrioPickMgr::get_Instance()->IsIdle() || !UIMgr::HasInstance() ||
        !UIMgr::get_Instance()->IsWindowVisible(kWindowId))
        return;
    selection = static_cast<uint8_t>(slot);
    TrioPickMgr::get_Instance()->SetSelected(selection);
    RefreshSelection();
}

// shownSelected is stored even when SelectSlot refuses, for instance while the window is hidden,
// so it can differ from selection.
void Window130::ShowSelected(int32_t index)
{
    shownSelected = index;
    SelectSlot(index);
}

// Touches the widgets only; the stored values that GetSlot reads are written by UpdateSlot.
void Window130::SetSlotTexts(int32_t index, System::String* name, int32_t power, int32_t level)
{
    if (index < 0 || index >= slotWidgets->GetLength() || slotWidgets->At(index) == nullptr)
        return;
    PartySlotWidget* widget = slotWidgets->At(index);
    SetText130(widget->nameText, name == nullptr ? System::String::GetEmpty() : name);
    // UpdateSlot passes the power as int32_t and the cast here undoes that: 3000000000 arrives as
    // -1294967296 and is shown as 3000000000 again.
    SetText130(widget->powerText, TextWithValue(kPowerText, Runtime::Box(static_cast<uint32_t>(power))));
    // The level is shown as an unsigned 16-bit number but boxed as an int32_t; the levels array
    // keeps the full value.
    SetText130(widget->levelText, TextWithValue(kLevelText, Runtime::Box(static_cast<int32_t>(static_cast<uint16_t>(level)))));
}

void Window130::SetCounterText(System::String* text)
{
    SetText130(counterText, text);
}

// busy locks the button from the roll until EndMatchCoolDown, called by the routine started here,
// or until the window is next shown, which also sets it to 0.
void Window130::Match()
{
    if (busy != 0)
        return;
    TrioPickMgr::get_Instance()->RollAgain();
    busy = 1;
    StartCoroutine(Runtime::New<PartyMatchCoolDown>(this));
}

namespace
{
bool TrioIdle()
{
    return TrioPickMgr::get_Instance()->IsIdle();
}

// The values become the opened window's arguments in the order given. Without a UI manager the
// call does nothing.
void OpenWith(int32_t window, std::initializer_list<int32_t> values)
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(window, WindowArgs(values));
}
} // namespace

void Window130::StartParty()
{
    if (TrioIdle())
        TrioPickMgr::get_Instance()->OnPickButton();
}

void Window130::OpenWindow13()
{
    if (TrioIdle())
        OpenWith(13, {1});
}

void Window130::OpenWindow106()
{
    if (TrioIdle())
        OpenWith(106, {1, 51});
}

void Window130::OpenWindow80()
{
    OpenWith(80, {8, 24, 0});
}

void Window130::BackToMain()
{
    if (TrioIdle() && UIMgr::HasInstance())
        UIMgr::get_Instance()->BackToMain();
}

void Window130::GoBack()
{
    if (TrioIdle() && UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

// A count of zero or less turns the hint on and gives the list 0 lines, so a negative count never
// reaches SetLineCount. The three widgets are tested apart, so a missing one does not stop the
// others.
void Window130::ShowList()
{
    const int32_t count = TrioPickMgr::get_Instance()->GetHistoryCount();
    if (Live130(listPanel))
        listPanel->SetActive(true);
    if (Live130(emptyHint))
        emptyHint->SetActive(count <= 0);
    if (Live130(list))
    {
        list->SetLineCount(count > 0 ? count : 0);
        list->RefreshItems();
    }
}

// Only the panel is switched off. The hint and the lines keep their state, which ShowList sets
// anew.
void Window130::HideList()
{
    if (Live130(listPanel))
        listPanel->SetActive(false);
}

// While time is left the text is rewritten on each call; afterwards the end text is set once and
// later calls return early.
void Window130::UpdateCountdown()
{
    TrioPickMgr* mgr = TrioPickMgr::get_Instance();
    const double end = mgr->GetTimeValue();
    double remaining = 0.0;
    // An end of 0.0 means that no cooldown is set: remaining stays 0 and control falls through to
    // the end text, as it does for an end already past.
    if (end != 0.0)
        remaining = TimeUtil::ToDateTime(end).Subtract(DataMgr::get_Instance()->GetServerNow()).GetTotalSeconds();
    if (remaining > 0.0)
    {
        mgr->SetCooldownActive(true);
        mgr->RequestTimeValue();
        const System::TimeSpan left = System::TimeSpan::FromSeconds(remaining);
        char clock[16];
        // With 125.7 seconds left the minutes are 2 and the seconds 5, giving "02:05"; the
        // fraction is dropped, so the last part of a second reads "00:00".
        std::snprintf(clock, sizeof(clock), "%02d:%02d", left.GetMinutes(), left.GetSeconds());
        auto* args = System::ArrayOf<System::Object*>::New(2);
        args->At(0) = TextUtil::GetText(kCooldownText);
        args->At(1) = System::String::NewUtf8(clock);
        SetText130(countdownText, TextUtil::GetText(kCountdownText, args));
        return;
    }
    System::String* over = TextUtil::GetText(kOverText);
    // The shown text serves as the memory that the end was handled: once it equals the end text,
    // SetCooldownActive(false) is not called again. Writing another text into this widget would
    // make the branch run once more.
    if (!Live130(countdownText) || System::String::Equals(countdownText->get_text(), over))
        return;
    mgr->SetCooldownActive(false);
    countdownText->set_text(over);
}

// Stores the values first and shows them second, so GetSlot answers correctly even when the slot
// has no widgets.
void Window130::UpdateSlot(int32_t slot, System::String* name, uint32_t power, int32_t experienceLevel)
{
    // Needed before NameOf as well as before the arrays, since NameOf takes any number other than
    // 0 and 1 as slot 2.
    if (slot < 0 || slot >= kSlotCount)
        return;
    NameOf(slot) = name;
    powers[slot] = power;
    levels[slot] = experienceLevel;
    SetSlotTexts(slot, name, static_cast<int32_t>(power), experienceLevel);
}

// Outside the slots the result is a null name with power 0 and level 0. The name is chosen here
// again because NameOf returns a writable reference and cannot be called on a const window.
Window130Slot Window130::GetSlot(int32_t slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return {};
    System::String* name = slot == 0 ? name0 : slot == 1 ? name1 : name2;
    return {name, powers[slot], levels[slot]};
}

void Window130::SetOwnExperience(int32_t level, uint32_t value)
{
    ownLevel = level;
    ownValue = value;
}

// Nothing is loaded or shown yet; the work starts with the routine's first MoveNext. The slot is
// not checked here, as LoadSlotModel and UpdateSlot both refuse one out of range.
Window130SlotAnimation* Window130::CreateSlotAnimation(int32_t slot, System::String* name, uint32_t power,
                                                      int32_t experienceLevel, uint16_t characterId, uint8_t outfit)
{
    return Window130SlotAnimation::New(this, slot, name, power, experienceLevel, characterId, outfit);
}

System::Collections::IEnumerator* Window130::LoadSlotModel(int32_t slot, uint16_t characterId, uint8_t outfit)
{
    if (slot < 0 || slot >= kSlotCount || characterId == 0 || outfit == 0 || s_ModelHooks.load == nullptr)
        return nullptr;
    // Outfits count from 1 while the model array counts from 0: outfit 3 reads entry 2, and outfit
    // 5 is shown as 1 and reads entry 0.
    const uint8_t shown = outfit > kOutfitCount ? 1 : outfit;
    DataMgr* data = DataMgr::get_Instance();
    const CharacterRow record = data->GetCharacterTable() != nullptr ? data->GetCharacter(characterId) : CharacterRow{};
    // A record without model ids, or with fewer than the outfit needs, gives 0, which the load
    // hook takes as the character's default model.
    const uint16_t modelId = record.modelIds != nullptr && shown <= record.modelIds->GetLength()
                                 ? record.modelIds->At(shown - 1)
                                 : 0;
    // The array's own length is tested besides kSlotCount, so a shorter array leads to a null
    // parent and not to a read past its end.
    PartySlotWidget* widget = slot < slotWidgets->GetLength() ? slotWidgets->At(slot) : nullptr;
    return s_ModelHooks.load(slot, widget != nullptr ? widget->modelAnchor : nullptr, modelId, characterId);
}

namespace
{
// An object that is not live or has no RectTransform is left where it is.
void PlaceAt(NuvraEngine::GameObject* object, const NuvraEngine::Vector3& position)
{
    auto* rect = Live130(object) ? object->GetComponent<NuvraEngine::RectTransform>() : nullptr;
    if (Live130(rect))
        rect->set_anchoredPosition3D(position);
}
} // namespace

// Redraws all three slots from the selection field, so it can be called again at any time without
// knowing which slot was chosen before.
void Window130::RefreshSelection()
{
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->IsWindowVisible(kWindowId))
        return;
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        // SetSelection takes any byte. With a value such as 7 no slot matches: all three are
        // dimmed and the frame and marker keep their parents.
        const bool selected = i == selection;
        if (s_ModelHooks.resetSlot != nullptr)
            s_ModelHooks.resetSlot(i);
        if (s_ModelHooks.playState != nullptr)
            s_ModelHooks.playState(i, selected ? 1 : 0);
        if (s_ModelHooks.setTint != nullptr)
            s_ModelHooks.setTint(i, selected ? kSelectedTint : kOtherTint);
        PartySlotWidget* widget = selected ? slotWidgets->At(i) : nullptr;
        if (widget == nullptr)
            continue;
        if (Live130(selectionFrame) && Live130(widget->button))
        {
            // With false the frame keeps its local values under the new parent and not its place
            // on the screen; PlaceAt then sets the final position after the loop.
            selectionFrame->get_transform()->SetParent(widget->button->get_transform(), false);
            selectionFrame->get_transform()->SetAsFirstSibling();
        }
        // The marker goes under the anchor's parent, beside the anchor and not inside it, so it is
        // not a child of the anchor that the model is loaded under.
        NuvraEngine::Transform* anchorParent = Live130(widget->modelAnchor) ? widget->modelAnchor->get_parent() : nullptr;
        if (Live130(markerImage) && Live130(anchorParent))
            markerImage->get_transform()->SetParent(anchorParent, false);
    }
    // Placed after the loop because the positions are relative to the parent, which the loop may
    // just have changed.
    PlaceAt(selectionFrame, selectionFramePosition);
    PlaceAt(Live130(markerImage) ? markerImage->get_gameObject() : nullptr, markerPosition);
}

// Fills in a routine made by the default constructor; step and current keep their start values, so
// the first MoveNext begins with the model.
Window130SlotAnimation* Window130SlotAnimation::New(Window130* window, int32_t slot, System::String* name,
                                                    uint32_t power, int32_t experienceLevel, uint16_t characterId,
                                                    uint8_t outfit)
{
    Window130SlotAnimation* made = Runtime::New<Window130SlotAnimation>();
    made->window = window;
    made->slot = slot;
    made->name = name;
    made->power = power;
    made->experienceLevel = experienceLevel;
    made->characterId = characterId;
    made->outfit = outfit;
    return made;
}

// Runs in two stages: the model load, then the texts. With a model, the first call returns true to
// wait and the second shows the texts; without one, both stages pass in a single call that returns
// false.
bool Window130SlotAnimation::MoveNext()
{
    if (step == 0)
    {
        step = 1;
        System::Collections::IEnumerator* model =
            NuvraEngine::Object::op_Implicit(window) ? window->LoadSlotModel(slot, characterId, outfit) : nullptr;
        // step is already 1 here, so the call after the wait skips the load and goes on with the
        // texts.
        if (model != nullptr)
        {
            current = CoroutineMgr::StartAndWait(model);
            return true;
        }
    }
    // A separate test and not an else, so that a slot without a model reaches its texts in the
    // same call. Setting step to 2 keeps further calls from updating the slot again.
    if (step == 1)
    {
        step = 2;
        current = nullptr;
        // The window is tested a second time because it may have been destroyed while the model
        // was loading; the routine then ends without touching it.
        if (NuvraEngine::Object::op_Implicit(window))
            window->UpdateSlot(slot, name, power, experienceLevel);
    }
    return false;
}

void Window130SlotAnimation::RegisterClass(Runtime::ClassBuilder<Window130SlotAnimation>& builder)
{
    builder.Field("window", &Window130SlotAnimation::window);
    builder.Field("name", &Window130SlotAnimation::name);
    builder.Field("current", &Window130SlotAnimation::current);
}

// The widgets, pictures and placement values are registered as public fields, the window's own
// state without that flag. The strings stand apart from the C++ names, so a rename has to be made
// in both.
void Window130::RegisterClass(Runtime::ClassBuilder<Window130>& builder)
{
    builder.Field("topImage", &Window130::topImage, Runtime::kFieldPublic);
    builder.Field("markerImage", &Window130::markerImage, Runtime::kFieldPublic);
    builder.Field("selectionFramePosition", &Window130::selectionFramePosition, Runtime::kFieldPublic);
    builder.Field("markerPosition", &Window130::markerPosition, Runtime::kFieldPublic);
    builder.Field("selectionFrame", &Window130::selectionFrame, Runtime::kFieldPublic);
    builder.Field("name0", &Window130::name0);
    builder.Field("name1", &Window130::name1);
    builder.Field("name2", &Window130::name2);
    builder.Field("shownSelected", &Window130::shownSelected);
    builder.Field("freeAttemptText", &Window130::freeAttemptText);
    builder.Field("ownLevel", &Window130::ownLevel);
    builder.Field("ownValue", &Window130::ownValue);
    builder.Field("countText", &Window130::countText);
    builder.Field("powerLabel", &Window130::powerLabel);
    builder.Field("selection", &Window130::selection);
    builder.Field("slotWidgets", &Window130::slotWidgets, Runtime::kFieldPublic);
    builder.Field("list", &Window130::list, Runtime::kFieldPublic);
    builder.Field("listPanel", &Window130::listPanel, Runtime::kFieldPublic);
    builder.Field("emptyHint", &Window130::emptyHint, Runtime::kFieldPublic);
    builder.Field("countdownText", &Window130::countdownText, Runtime::kFieldPublic);
    builder.Field("counterText", &Window130::counterText, Runtime::kFieldPublic);
    builder.Field("busy", &Window130::busy);
    builder.Field("imagesLoaded", &Window130::imagesLoaded);
    builder.Method<&Window130::SelectSlot>("SelectSlot");
    builder.Method<&Window130::OnDestroy>("OnDestroy");
    builder.Method<&Window130::Match>("Match");
    builder.Method<&Window130::ShowList>("ShowList");
    builder.Method<&Window130::HideList>("HideList");
    builder.Method<&Window130::StartParty>("StartParty");
    builder.Method<&Window130::OpenWindow13>("OpenWindow13");
    builder.Method<&Window130::OpenWindow106>("OpenWindow106");
    builder.Method<&Window130::OpenWindow80>("OpenWindow80");
    builder.Method<&Window130::BackToMain>("BackToMain");
    builder.Method<&Window130::GoBack>("GoBack");
    builder.Method<&Window130::Update>("Update");
}

void Window130::OnGameEvent(TrioPickChange* change)
{
    // A window joins the changes as soon as it is made, so one that is not, or no longer,
    // registered under the id still receives them. This test keeps it from acting on them.
    if (change == nullptr || RegisteredWindow<Window130>(kWindowId) != this)
        return;
    switch (change->step)
    {
    case TrioPickStep::UpdateSlot:
        UpdateSlot(change->index, change->name, change->power, change->experienceLevel);
        break;
    case TrioPickStep::ShowSelected:
        ShowSelected(change->index);
        break;
    // The change's fields are shared between the steps: here name carries the label's text, and
    // for OwnExperience index carries the level and power the value.
    case TrioPickStep::FreeAttemptText:
        SetFreeAttemptText(change->name);
        break;
    case TrioPickStep::OwnExperience:
        SetOwnExperience(change->index, change->power);
        break;
    case TrioPickStep::AnimateSlot:
        // The only step that answers: the routine goes back to the sender through the change's
        // wait field, and the slot's texts change only when that routine is run.
        change->wait = CreateSlotAnimation(change->index, change->name, change->power, change->experienceLevel,
                                           change->characterId, change->outfit);
        break;
    }
}

// Undoes the constructor's AddListener, so the list of listeners does not keep a pointer to a
// window that is gone.
void Window130::OnDestroy()
{
    TrioPickMgr::Changes().RemoveListener(this);
}

void RegisterPartyWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a call that came back here in the meantime would return at
    // once. Main thread only, as the flag has no lock.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The slots' widget holders are stored with the window's prefab.
    Runtime::RegisterClass<PartySlotWidget, System::Object>(game, "", "PartySlotWidget",
                                                            Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<PartySlotClick, System::Object>(game, "", "PartySlotClick");
    Runtime::RegisterClass<PartyMatchCoolDown, System::Object>(game, "", "PartyMatchCoolDown");
}

void RegisterWindow130Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // The trio pick's classes go first, because the window listens to TrioPickMgr and takes its
    // TrioPickChange. That function is called before this one registers anything of its own.
    RegisterTrioPickClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window130, WindowBase>(game, "", "Window130");
    Runtime::RegisterClass<Window130SlotAnimation, System::Object>(game, "", "Window130SlotAnimation");
    RegisterPartyWindowClasses();
}
