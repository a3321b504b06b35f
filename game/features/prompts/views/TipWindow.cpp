/*
 * Shows short notices in four forms: floating lines that rise and fade, a scrolling marquee, a
 * timed item tip and a panel that slides in and out. A tip change reaches Show, which picks the
 * form by style number: floating and marquee texts go into bounded queues, while the item tip and
 * the panel are filled and shown at once. UpdateFor then advances each form whose active flag is
 * set, and a form clears its own flag once it has nothing left to show. Positions, timers and
 * shown flags live in the window's own fields, so the sequences run on even where a layout element
 * is missing.
 */
#include "game/features/prompts/views/TipWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/PromptText.h"
#include "game/features/prompts/views/PromptElements.h"
#include "game/ui/RegisteredWindow.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Ease.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::RectTransform;
using NuvraEngine::UI::Image;
using NuvraEngine::UI::Text;
using System::String;
using StringList = System::Collections::Generic::List<String*>;

namespace
{
using PromptElements::Alive;
using PromptElements::SetText;

void ShowElement(NuvraEngine::Component* element, bool shown)
{
    if (Alive(element))
        element->get_gameObject()->SetActive(shown);
}


// Returns 0 for a missing text, so the size sums built on it still give a usable number.
float PreferredWidth(Text* element)
{
    return Alive(element) ? element->get_preferredWidth() : 0.0f;
}

// Changes x only; y and z keep the values the layout or a tween gave them.
void SetLocalX(NuvraEngine::Transform* transform, float x)
{
    if (!Alive(transform))
        return;
    NuvraEngine::Vector3 position = transform->get_localPosition();
    position.x = x;
    transform->set_localPosition(position);
}

// The slot mover: the rise tween's getter and setter of a slot root's local position.
void GetLocalPosition(System::Object* target, float* values)
{
    const NuvraEngine::Vector3 position = static_cast<NuvraEngine::Transform*>(target)->get_localPosition();
    values[0] = position.x;
    values[1] = position.y;
    values[2] = position.z;
}

// Called by the tween for as long as it runs, so it checks that the slot root still exists before
// writing to it.
void SetLocalPosition(System::Object* target, const float* values)
{
    auto* transform = static_cast<NuvraEngine::Transform*>(target);
    if (Alive(transform))
        transform->set_localPosition(NuvraEngine::Vector3{values[0], values[1], values[2]});
}

// Gives null for a missing array or an index past its end, so layout arrays shorter than the slot
// count are accepted. Callers pass indexes from 0 up.
template <class T>
T* ElementAt(System::ArrayOf<T*>* array, int32_t index)
{
    return array != nullptr && index < array->GetLength() ? array->At(index) : nullptr;
}

// Builds the layout name of a numbered element: "TipSlot" with index 0 gives "TipSlot0".
String* Name(const char* base, int32_t index)
{
    return String::NewUtf8((std::string(base) + std::to_string(index)).c_str());
}

// Local position the rise tween ends at: 32 units above the origin to which a retired slot is put
// back.
const NuvraEngine::Vector3 kRiseTarget{0.0f, 32.0f, 0.0f};
} // namespace

// The flag is stored even when the root is missing, because StepFloatingTips decides by the flag
// and not by the element.
void TipSlot::SetActive(bool value)
{
    active = value;
    if (Alive(root))
        root->get_gameObject()->SetActive(value);
}

void TipSlot::Reset()
{
    SetActive(false);
    age = 0.0f;
}

void TipSlot::SetText(String* value)
{
    shownText = value;
    // The qualified name is needed: inside the class a plain SetText would find this member and
    // not the helper.
    PromptElements::SetText(text, value);
}

void TipSlot::RegisterClass(Runtime::ClassBuilder<TipSlot>& builder)
{
    builder.Field("active", &TipSlot::active);
    builder.Field("risen", &TipSlot::risen);
    builder.Field("age", &TipSlot::age);
    builder.Field("root", &TipSlot::root);
    builder.Field("text", &TipSlot::text);
    builder.Field("backs", &TipSlot::backs);
    builder.Field("shownText", &TipSlot::shownText);
}

TipWindow* TipWindow::Registered()
{
    return RegisteredWindow<TipWindow>(kWindowId);
}

// The queues are created here and not in OnInit, so a tip change arriving right after the listener
// is added already has lists to go into.
TipWindow::TipWindow()
    : marqueeUrgent(Runtime::New<StringList>()), marqueeQueue(Runtime::New<StringList>()),
      floatQueue(Runtime::New<StringList>())
{
    TipChanges().AddListener(this);
}

// Pairs with the AddListener in the constructor; without it the change source would keep a
// listener whose window is gone.
void TipWindow::OnDestroy()
{
    TipChanges().RemoveListener(this);
}

// Listening starts at construction, so an instance that is not the registered one hears changes
// too. The check makes it ignore them.
void TipWindow::OnGameEvent(TipChange change)
{
    if (Registered() == this)
        Show(change.style, change.text, change.id, change.flag);
}

String* TipWindow::GetWindowName()
{
    return String::NewUtf8("UI005Tip");
}

// Creates the slots on first use and copies the layout references into them again on each call. It
// works before OnInit as well, since ElementAt gives null for arrays that do not exist yet.
void TipWindow::EnsureSlots()
{
    if (slots == nullptr)
        slots = System::ArrayOf<TipSlot*>::New(kSlotCount);
    for (int32_t i = 0; i < slots->GetLength(); ++i)
    {
        if (slots->At(i) == nullptr)
            slots->At(i) = Runtime::New<TipSlot>();
        TipSlot* slot = slots->At(i);
        slot->root = ElementAt(slotRoots, i);
        slot->text = ElementAt(slotTexts, i);
        Image* back = ElementAt(slotBacks, i);
        // The images under the back are collected only while the list is missing or empty, so the
        // child search is not repeated on each floating-tip step that calls this.
        if ((slot->backs == nullptr || slot->backs->GetLength() == 0) && Alive(back))
            slot->backs = back->GetComponentsInChildren<Image>();
    }
}

// Looks up by name only those references that are not already set, so elements assigned in the
// layout win.
void TipWindow::OnInit()
{
    GameObject* root = get_gameObject();
    if (!Alive(marqueeBack))
        marqueeBack = FindChildComponent<RectTransform>(root, String::NewUtf8("MarqueeBack"));
    if (!Alive(marqueeText))
        marqueeText = FindChildComponent<Text>(root, String::NewUtf8("MarqueeText"));
    if (!Alive(itemTipBox))
        itemTipBox = FindChildComponent<RectTransform>(root, String::NewUtf8("ItemTip"));
    if (!Alive(itemTipIcon))
        itemTipIcon = FindChildComponent<Image>(root, String::NewUtf8("ItemTipIcon"));
    if (!Alive(itemTipName))
        itemTipName = FindChildComponent<Text>(root, String::NewUtf8("ItemTipName"));
    if (!Alive(itemTipText))
        itemTipText = FindChildComponent<Text>(root, String::NewUtf8("ItemTipText"));
    if (!Alive(panel))
        panel = FindChildComponent<RectTransform>(root, String::NewUtf8("SlidePanel"));
    // The marker, icon and text are searched under the panel and not under the window, because
    // their names are too general to be unique there. The panel itself must therefore be resolved
    // first.
    GameObject* panelObject = Alive(panel) ? panel->get_gameObject() : nullptr;
    if (!Alive(panelMarker))
        if (Image* marker = FindChildComponent<Image>(panelObject, String::NewUtf8("Marker")))
            panelMarker = marker->get_gameObject();
    if (!Alive(panelIcon))
        panelIcon = FindChildComponent<Image>(panelObject, String::NewUtf8("Icon"));
    if (!Alive(panelText))
        panelText = FindChildComponent<Text>(panelObject, String::NewUtf8("Text"));
    if (slotRoots == nullptr)
        slotRoots = System::ArrayOf<RectTransform*>::New(kSlotCount);
    if (slotTexts == nullptr)
        slotTexts = System::ArrayOf<Text*>::New(kSlotCount);
    if (slotBacks == nullptr)
        slotBacks = System::ArrayOf<Image*>::New(kSlotCount);
    // An array supplied by the layout keeps its own length, which may be below kSlotCount; hence
    // the length test in front of each access.
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        if (i < slotRoots->GetLength() && !Alive(slotRoots->At(i)))
            slotRoots->At(i) = FindChildComponent<RectTransform>(root, Name("TipSlot", i));
        if (i < slotTexts->GetLength() && !Alive(slotTexts->At(i)))
            slotTexts->At(i) = FindChildComponent<Text>(root, Name("TipText", i));
        if (i < slotBacks->GetLength() && !Alive(slotBacks->At(i)))
            slotBacks->At(i) = FindChildComponent<Image>(root, Name("TipBack", i));
    }
    // Must follow the loop above, since it copies the found elements into the slots. HideAll then
    // needs those roots to switch them off.
    EnsureSlots();
    HideAll();
}

// Fills in timing values that are still 0 when the window becomes visible; any other value is
// kept. The marquee steps are distances per update call, the other two are seconds.
void TipWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    if (marqueeFastStep == 0.0f)
        marqueeFastStep = 1.0f;
    if (marqueeSlowStep == 0.0f)
        marqueeSlowStep = 0.5f;
    if (itemTipTime == 0.0f)
        itemTipTime = 3.0f;
    if (panelHoldTime == 0.0f)
        panelHoldTime = 2.0f;
}

// Drops the oldest text when the queue is full, so a burst of tips keeps the newest ones. Each
// queue has this limit for itself.
void TipWindow::PushBounded(StringList* queue, String* text)
{
    if (queue->GetCount() >= kQueueLimit)
        queue->RemoveAt(0);
    queue->Add(text);
}

// Compares with the newest waiting text only: A, A queues one entry, while A, B, A queues three. A
// text that has already moved from the queue into a slot is not compared. The active flag is set
// even for a dropped repeat, which is harmless because the step clears it when nothing is left.
void TipWindow::AddFloatingTip(String* text)
{
    const int32_t count = floatQueue->GetCount();
    if (count == 0 || !String::Equals(floatQueue->Get(count - 1), text))
        PushBounded(floatQueue, text);
    floatActive = true;
}

// Style 7 is a floating tip, 8 the marquee, 9 the item tip and 12 the slide panel. The flag
// matters to style 8 only, where it selects the urgent queue. Empty texts are not queued for 7 and
// 8, but 9 and 12 show with an empty text too.
void TipWindow::Show(int32_t style, String* text, int32_t id, bool flag)
{
    String* plain = PromptText::Plain(text);
    // Only the four handled styles update the record of the last tip; another style leaves it as
    // it was.
    if (style == 7 || style == 8 || style == 9 || style == 12)
    {
        tipText = plain;
        tipStyle = style;
        tipValue = id;
    }
    switch (style)
    {
    case 7:
        if (!String::IsNullOrEmpty(plain))
            AddFloatingTip(plain);
        break;
    case 8:
        if (!String::IsNullOrEmpty(plain))
        {
            PushBounded(flag ? marqueeUrgent : marqueeQueue, plain);
            marqueeActive = true;
        }
        break;
    case 9:
        SetIconFromId(id, true);
        itemTipMessage = plain;
        SetText(itemTipText, plain);
        SetItemTipVisible(true);
        itemTipActive = true;
        break;
    case 12:
        SetIconFromId(id, false);
        // An id of 0 switches the marker off, so the panel shows its text without it.
        if (Alive(panelMarker))
            panelMarker->SetActive(id != 0);
        panelMessage = plain;
        SetText(panelText, plain);
        SetPanelVisible(true);
        panelActive = true;
        break;
    default:
        break;
    }
    // Reached for each style, including unhandled ones and empty texts, so a call to Show asks for
    // the window in any case.
    UIMgr* ui = UIMgr::get_Instance();
    if (Alive(ui))
        ui->ShowWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
}

// Sets the icon of the item tip or of the panel from the item table, and for the item tip the name
// as well. When the id gives no row, icon and name stay as they are.
void TipWindow::SetIconFromId(int32_t id, bool itemTip)
{
    // The table is keyed by 16 bits. Without this range test the cast below would wrap, and 65537
    // would look up item 1.
    if (id < 0 || id > 0xFFFF)
        return;
    ItemRow row{};
    DataMgr* data = DataMgr::get_Instance();
    if (data->GetItemTable() == nullptr || !data->TryGetItem(static_cast<uint16_t>(id), row) || row.id == 0)
        return;
    Image* icon = itemTip ? itemTipIcon : panelIcon;
    if (Alive(icon))
        icon->set_overrideSprite(GameUtil::GetIconSprite(row.id));
    if (itemTip)
    {
        itemTipNameText = TextUtil::GetText(row.nameText);
        SetText(itemTipName, itemTipNameText);
    }
}

void TipWindow::SetMarqueeX(float x)
{
    marqueeX = x;
    if (Alive(marqueeText))
        SetLocalX(marqueeText->get_transform(), x);
}

// Showing places the text just outside the right edge and works out the run from the text's width,
// so the new text must be set before this is called with true.
void TipWindow::SetMarqueeVisible(bool show)
{
    marqueeShowing = show;
    if (show)
    {
        const float width = Alive(marqueeBack) ? marqueeBack->get_rect().width : marqueeWidth;
        // Half the back plus half the text plus a gap of 18. With a back of 600 and a text of 200
        // the run starts at 300 + 100 + 18 = 418 and ends once x is below -418.
        marqueeStartX = width * 0.5f + PreferredWidth(marqueeText) * 0.5f + 18.0f;
        SetMarqueeX(marqueeStartX);
        // Above this x the marquee takes the fast step, below it the slow one. With a start of 418
        // and a lead-in of 100 the change comes at 318.
        marqueeSwitchX = marqueeStartX - marqueeLeadIn;
    }
    if (Alive(marqueeBack))
        marqueeBack->get_gameObject()->SetActive(show);
}

void TipWindow::SetItemTipVisible(bool show)
{
    itemTipShown = show;
    ShowElement(itemTipBox, show);
}

void TipWindow::SetPanelVisible(bool show)
{
    panelShown = show;
    ShowElement(panel, show);
}

// Hides the elements but leaves the queues and active flags alone, so waiting marquee and floating
// texts are still shown by later updates.
void TipWindow::HideAll()
{
    marqueeShowing = false;
    if (Alive(marqueeBack))
        marqueeBack->get_gameObject()->SetActive(false);
    EnsureSlots();
    for (int32_t i = 0; i < slots->GetLength(); ++i)
        slots->At(i)->SetActive(false);
    SetItemTipVisible(false);
    SetPanelVisible(false);
}

void TipWindow::Update()
{
    UpdateFor(NuvraEngine::Time::get_deltaTime());
}

// Advances each form independently by the given seconds, so several can be on screen together. The
// marquee takes no time value because it moves by a fixed distance per call.
void TipWindow::UpdateFor(float deltaTime)
{
    if (marqueeActive)
        StepMarquee();
    if (floatActive)
        StepFloatingTips(deltaTime);
    if (itemTipActive)
        StepItemTip(deltaTime);
    if (panelActive && panelShown)
        StepPanel(deltaTime);
    else if (panelActive)
    {
        // Runs on the first update after the panel was hidden. Zeroing the timer here matters:
        // StepPanel ends with a full timer, and the next slide-in has to count from 0.
        panelTimer = 0.0f;
        panelMessage = TextUtil::GetEmptyText();
        SetText(panelText, panelMessage);
        panelActive = false;
    }
}

// Each call does one thing: move the running text, hide it once it has left on the left side, or
// start the next one. Hiding and starting therefore fall in separate calls.
void TipWindow::StepMarquee()
{
    if (marqueeShowing)
    {
        const float x = marqueeX;
        if (x < -marqueeStartX)
            SetMarqueeVisible(false);
        else
            SetMarqueeX(x - (x > marqueeSwitchX ? marqueeFastStep : marqueeSlowStep));
        return;
    }
    // Urgent texts go first, but only when a new text is chosen; one that is already running is
    // not interrupted.
    StringList* from = marqueeUrgent->GetCount() > 0 ? marqueeUrgent : marqueeQueue;
    if (from->GetCount() == 0)
    {
        marqueeActive = false;
        return;
    }
    marqueeShown = from->Get(0);
    // The text has to be in the element before SetMarqueeVisible measures its width.
    SetText(marqueeText, marqueeShown);
    SetMarqueeVisible(true);
    from->RemoveAt(0);
}

// Takes each slot through its life: filled from the queue, risen, faded, then reset and hidden. A
// slot that is reset in one call can take a new text in the next call at the earliest.
void TipWindow::StepFloatingTips(float deltaTime)
{
    EnsureSlots();
    for (int32_t i = 0; i < slots->GetLength(); ++i)
    {
        TipSlot* slot = slots->At(i);
        if (slot->IsActive() && slot->age < kSlotLife)
        {
            // The risen flag lets the tween start once per life. The fade test is the else branch,
            // so the call that starts the rise does not fade as well.
            if (!slot->IsRisen() && slot->age > kRiseStart)
            {
                if (Alive(slot->root))
                {
                    // Three values, matching the x, y and z that the getter and setter above read
                    // and write.
                    const float end[3] = {kRiseTarget.x, kRiseTarget.y, kRiseTarget.z};
                    DG::Tweening::DOTween::To(slot->root, &GetLocalPosition, &SetLocalPosition, end, 3, kRiseTime)
                        ->SetEase(DG::Tweening::Ease::Linear);
                }
                slot->SetRisen(true);
            }
            else if (slot->age > kFadeStart)
            {
                if (slot->backs != nullptr)
                    for (int32_t b = 0; b < slot->backs->GetLength(); ++b)
                        if (Alive(slot->backs->At(b)))
                            slot->backs->At(b)->CrossFadeAlpha(0.0f, kFadeTime, true);
                if (Alive(slot->text))
                    slot->text->CrossFadeAlpha(0.0f, kFadeTime, true);
            }
            slot->age += deltaTime;
        }
        else if (slot->IsActive())
        {
            // Age, risen flag and position are put back on retirement, because the branch that
            // fills a slot does not set them and relies on a fresh start.
            slot->age = 0.0f;
            slot->SetRisen(false);
            if (Alive(slot->root))
                slot->root->set_localPosition(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
            slot->SetText(TextUtil::GetEmptyText());
            slot->SetActive(false);
        }
        else if (floatQueue->GetCount() > 0)
        {
            // Finds the slot to wait for: slot 1 for slot 0, and slot 0 for the others. With a
            // single slot it is the slot itself, which is inactive here and so never blocks.
            TipSlot* other = slots->At(i == 0 ? (slots->GetLength() > 1 ? 1 : 0) : 0);
            // Staggers the tips: a new one appears when the other slot is free or in its last 0.75
            // seconds. If both are free and two texts wait, slot 0 takes the first and slot 1 then
            // waits, because slot 0 is now active with age 0.
            if (!other->IsActive() || other->age >= kSlotLife - 0.75f)
            {
                // The text is set before the backs are resized, since their width is the text's
                // preferred width plus padding. The height is kept.
                slot->SetText(floatQueue->Get(0));
                if (slot->backs != nullptr)
                    for (int32_t b = 0; b < slot->backs->GetLength(); ++b)
                        if (Image* back = slot->backs->At(b); Alive(back))
                        {
                            RectTransform* rect = back->get_rectTransform();
                            rect->set_sizeDelta(NuvraEngine::Vector2{PreferredWidth(slot->text) + kSlotPadding,
                                                                     rect->get_sizeDelta().y});
                        }
                slot->SetActive(true);
                floatQueue->RemoveAt(0);
            }
        }
    }
    // The step may stop only when no text waits and neither of the first two slots is showing;
    // stopping earlier would leave a tip on screen.
    if (floatQueue->GetCount() == 0 && !slots->At(0)->IsActive() &&
        (slots->GetLength() < 2 || !slots->At(1)->IsActive()))
        floatActive = false;
}

// Hides the tip when its time is used up and clears it one call later. With a time of 3 and steps
// of 1 second, calls 1 to 3 bring the timer to 3, call 4 hides the tip and call 5 resets timer,
// text and active flag.
void TipWindow::StepItemTip(float deltaTime)
{
    if (itemTipShown)
    {
        if (itemTipTimer < itemTipTime)
            itemTipTimer += deltaTime;
        else
            SetItemTipVisible(false);
        return;
    }
    itemTipTimer = 0.0f;
    itemTipMessage = TextUtil::GetEmptyText();
    SetText(itemTipText, itemTipMessage);
    itemTipActive = false;
}

// The field records the position even without a panel element, where SetLocalX does nothing.
void TipWindow::SetPanelX(float x)
{
    panelX = x;
    SetLocalX(panel, x);
}

// Runs state 0 (slide in from the left), 1 (hold at x 0) and 2 (slide out to the right), with one
// timer that is restarted at each change of state. Without a panel element the width comes from
// panelWidth.
void TipWindow::StepPanel(float deltaTime)
{
    const float width = Alive(panel) ? panel->get_sizeDelta().x : panelWidth;
    const float slide = panelSlideTime;
    if (panelState == 0)
    {
        // A slide time of 0 makes this test false, so the division below is never reached with a
        // zero divisor; the slide-out test works the same way.
        if (panelTimer < slide)
        {
            // Goes from -width to 0. With a width of 400, a slide time of 0.5 and a timer of 0.1,
            // x is 400 * (-0.4 / 0.5) = -320.
            SetPanelX(width * (-(slide - panelTimer) / slide));
            panelTimer += deltaTime;
            return;
        }
        panelState = 1;
        panelTimer = 0.0f;
        SetPanelX(0.0f);
        return;
    }
    if (panelState == 1)
    {
        if (panelTimer < panelHoldTime)
        {
            panelTimer += deltaTime;
            return;
        }
        // Falls through to the slide-out below, so the first outward position, x 0, is set in this
        // same call.
        panelState = 2;
        panelTimer = 0.0f;
    }
    if (panelTimer < slide)
    {
        SetPanelX(width * panelTimer / slide);
        panelTimer += deltaTime;
        return;
    }
    // Back to state 0 for the next message. The timer is left full here; UpdateFor clears it on
    // the next call, once it sees the panel hidden.
    panelState = 0;
    SetPanelVisible(false);
    SetPanelX(width);
}

int32_t TipWindow::GetFloatQueueCount() const
{
    return floatQueue->GetCount();
}

String* TipWindow::GetFloatQueued(int32_t index) const
{
    return index >= 0 && index < floatQueue->GetCount() ? floatQueue->Get(index) : nullptr;
}

// Counts waiting texts of both queues; the running one has already been removed from its queue and
// is not included.
int32_t TipWindow::GetMarqueeQueueCount() const
{
    return marqueeUrgent->GetCount() + marqueeQueue->GetCount();
}

// Null before the slots are first created and for an index outside the array.
TipSlot* TipWindow::GetSlot(int32_t index) const
{
    return slots != nullptr && index >= 0 && index < slots->GetLength() ? slots->At(index) : nullptr;
}

// The names are plain strings that the compiler does not compare with the members, so renaming a
// member means changing its string by hand.
void TipWindow::RegisterClass(Runtime::ClassBuilder<TipWindow>& builder)
{
    builder.Field("marqueeBack", &TipWindow::marqueeBack);
    builder.Field("marqueeText", &TipWindow::marqueeText);
    builder.Field("marqueeFastStep", &TipWindow::marqueeFastStep);
    builder.Field("marqueeSlowStep", &TipWindow::marqueeSlowStep);
    builder.Field("marqueeLeadIn", &TipWindow::marqueeLeadIn);
    builder.Field("marqueeWidth", &TipWindow::marqueeWidth);
    builder.Field("slotRoots", &TipWindow::slotRoots);
    builder.Field("slotTexts", &TipWindow::slotTexts);
    builder.Field("slotBacks", &TipWindow::slotBacks);
    builder.Field("itemTipBox", &TipWindow::itemTipBox);
    builder.Field("itemTipIcon", &TipWindow::itemTipIcon);
    builder.Field("itemTipName", &TipWindow::itemTipName);
    builder.Field("itemTipText", &TipWindow::itemTipText);
    builder.Field("itemTipTime", &TipWindow::itemTipTime);
    builder.Field("panel", &TipWindow::panel);
    builder.Field("panelMarker", &TipWindow::panelMarker);
    builder.Field("panelIcon", &TipWindow::panelIcon);
    builder.Field("panelText", &TipWindow::panelText);
    builder.Field("panelSlideTime", &TipWindow::panelSlideTime);
    builder.Field("panelHoldTime", &TipWindow::panelHoldTime);
    builder.Field("panelWidth", &TipWindow::panelWidth);
    builder.Field("tipText", &TipWindow::tipText);
    builder.Field("tipStyle", &TipWindow::tipStyle);
    builder.Field("tipValue", &TipWindow::tipValue);
    builder.Field("marqueeShowing", &TipWindow::marqueeShowing);
    builder.Field("marqueeActive", &TipWindow::marqueeActive);
    builder.Field("marqueeUrgent", &TipWindow::marqueeUrgent);
    builder.Field("marqueeQueue", &TipWindow::marqueeQueue);
    builder.Field("marqueeShown", &TipWindow::marqueeShown);
    builder.Field("marqueeStartX", &TipWindow::marqueeStartX);
    builder.Field("marqueeSwitchX", &TipWindow::marqueeSwitchX);
    builder.Field("marqueeX", &TipWindow::marqueeX);
    builder.Field("slots", &TipWindow::slots);
    builder.Field("floatQueue", &TipWindow::floatQueue);
    builder.Field("floatActive", &TipWindow::floatActive);
    builder.Field("itemTipShown", &TipWindow::itemTipShown);
    builder.Field("itemTipActive", &TipWindow::itemTipActive);
    builder.Field("itemTipTimer", &TipWindow::itemTipTimer);
    builder.Field("itemTipMessage", &TipWindow::itemTipMessage);
    builder.Field("itemTipNameText", &TipWindow::itemTipNameText);
    builder.Field("panelShown", &TipWindow::panelShown);
    builder.Field("panelActive", &TipWindow::panelActive);
    builder.Field("panelState", &TipWindow::panelState);
    builder.Field("panelTimer", &TipWindow::panelTimer);
    builder.Field("panelX", &TipWindow::panelX);
    builder.Field("panelMessage", &TipWindow::panelMessage);
    builder.Method<&TipWindow::Update>("Update");
    builder.Method<&TipWindow::OnDestroy>("OnDestroy");
}

void RegisterTipWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a nested call made during registration returns at once.
    s_Registered = true;
    // Comes before the registrations below, as TipWindow is registered with WindowBase as its base
    // class.
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TipSlot, System::Object>(game, "", "TipSlot");
    Runtime::RegisterClass<TipWindow, WindowBase>(game, "", "TipWindow");
}
