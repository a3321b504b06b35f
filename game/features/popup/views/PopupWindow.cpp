/*
 * Plays queued records as short animated popups from two pools, one for texts and one for value
 * changes. Step paces each pool with its own timer and takes a record from FloatTextMgr once an
 * item is free; StartItem and PlayItem then set the item going. The tween only advances a time in
 * seconds: Apply turns that time into position, scale and phase, while Step rolls the digits of
 * number items. On completion Finished resets the item, which releases its record and frees the
 * item for reuse. OnInit has to build the pools before anything can be shown.
 */
#include "game/features/popup/views/PopupWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Random.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIMgr.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cmath>
#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

namespace
{
bool Exists(const NuvraEngine::Object* object)
{
    // The engine's own object-to-bool conversion decides, not a pointer test; the cast is there
    // because it takes a non-const pointer.
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}

// The tween kit's eases 17 (in-exponential) and 19 (in-out exponential).
float InExpo(float t)
{
    // The formula starts at 2^-10, about 0.001, so the start is pinned to an exact 0. At t = 0.5
    // it has only reached 2^-5, about 0.03; at 1 it is 1.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}

float InOutExpo(float t)
{
    // Both ends are pinned because the formula gives about 0.0005 at 0 and 0.9995 at 1, which
    // would leave a shrunken popup just short of scale 0.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    // Doubling t splits the curve in the middle: t = 0.25 gives 0.5 * 2^-5, about 0.016, and t =
    // 0.5 enters the second half at 0.5 * (2 - 1) = 0.5.
    t *= 2.0f;
    return t < 1.0f ? 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f)) : 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
}

float Fraction(float time, float start, float length)
{
    // A zero or negative length acts as a step at start and avoids the division. Apply relies on
    // it for scale values of 2 and more, where 1 - d / 2 is no longer positive.
    if (length <= 0.0f)
        return time >= start ? 1.0f : 0.0f;
    const float t = (time - start) / length;
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

void ReadElapsed(System::Object* target, float* values)
{
    // The cast is unchecked here and in WriteElapsed; it holds because PlayItem passes both
    // functions with a PopupItem as the target.
    values[0] = static_cast<PopupItem*>(target)->elapsed;
}

void WriteElapsed(System::Object* target, const float* values)
{
    static_cast<PopupItem*>(target)->Apply(values[0]);
}

template <class T>
T* ChildComponent(GameObject* root, const char* name)
{
    NuvraEngine::Transform* child = root->get_transform()->Find(System::String::NewUtf8(name));
    // A missing child gives null, so a template may lack a named part; code that uses the parts
    // tests them with Exists first.
    return Exists(child) ? child->GetComponent<T>() : nullptr;
}
} // namespace

// ---- PopupItem.

void PopupItem::Setup(int32_t digitCount, uint32_t first, uint32_t second)
{
    digits = digitCount;
    firstValue = first;
    secondValue = second;
}

void PopupItem::Roll()
{
    if (stopped || !Exists(label))
        return;
    // Three digits give p = 1000 and low = 100, so values run from 100 to 999 and never start with
    // a zero. 64 bits are needed because ten digits make p 10^10, beyond 32 bits.
    int64_t p = 1;
    for (int32_t i = 0; i < digits && p < 1000000000000LL; ++i)
        p *= 10;
    const int64_t low = p / 10;
    const double span = static_cast<double>(p - low);
    const int64_t value = low + static_cast<int64_t>(std::floor(NuvraEngine::Random::Range(0.0f, 1.0f) * span));
    // A random fraction of exactly 1 would give p itself, one digit too long, so it is cut to p -
    // 1.
    label->set_text(System::Number::ToString(value < p ? value : p - 1));
}

void PopupItem::Stop()
{
    stopped = true;
    if (!Exists(label))
        return;
    // The width is the longer of the two values, so a change from 120 to 95 settles on "095" and
    // the label keeps the length it rolled with.
    const std::string format = "D" + std::to_string(digits > 0 ? digits : 1);
    label->set_text(System::Number::ToString(static_cast<int64_t>(secondValue), System::String::NewUtf8(format.c_str())));
}

void PopupItem::Reset()
{
    active = false;
    stopped = true;
    if (Exists(root))
        root->SetActive(false);
    // The field is cleared before Kill, so that a call back into Reset during the kill would find
    // no tween to kill again.
    DG::Tweening::Tweener* running = tween;
    tween = nullptr;
    if (running != nullptr)
        running->Kill();
    // Clearing record after the release means that a repeated Reset does not release it twice.
    // Window hiding, the queue's resets and Finished can all reach the same item.
    if (record != nullptr && FloatTextMgr::HasInstance())
        FloatTextMgr::get_Instance()->Release(record);
    record = nullptr;
}

void PopupItem::Apply(float time)
{
    elapsed = time;
    // The record supplies the start position and duration, so an item that has been reset ignores
    // further time updates.
    if (!Exists(root) || record == nullptr)
        return;
    NuvraEngine::Transform* transform = root->get_transform();
    const Vector3 start = record->StartPosition;
    if (!numberItem)
    {
        // The item's scale value is the rise's length in seconds.
        const float d = record->Scale;
        Vector3 position = start;
        position.y = start.y + 50.0f * Fraction(time, 0.0f, d);
        transform->set_localPosition(position);
        float scale = InExpo(Fraction(time, 0.0f, d / 6.0f));
        // With d = 1 the scale grows to 1 by 0.17 s, holds until 0.5 s and is back at 0 at 1 s.
        // This overrides the grow-in value computed above.
        if (time >= d / 2.0f)
            scale = 1.0f - InOutExpo(Fraction(time, d / 2.0f, 1.0f - d / 2.0f));
        transform->set_localScale(Vector3{scale, scale, scale});
        return;
    }
    Vector3 position = start;
    position.y = start.y + 30.0f * Fraction(time, 0.0f, 0.3f);
    transform->set_localPosition(position);
    // 0.3 s rise, 0.2 s wait, the digits roll for 0.5 s, then 0.4 s on the new value.
    if (time >= 0.5f && phase < 2)
    {
        // The phase test makes this run once although Apply runs for each tween update. If a long
        // frame jumps from 0.4 to 1.1 s, this block and the next both run in that call, so the
        // arrow still appears.
        phase = 2;
        stopped = false;
        if (Exists(arrow))
            arrow->get_gameObject()->SetActive(true);
    }
    if (time >= 1.0f && phase < 3)
    {
        phase = 3;
        Stop();
    }
}

void PopupItem::Finished()
{
    // Forgetting the tween first keeps Reset from killing the one that is just completing. The
    // idle check comes last, when this item's record has already been released.
    tween = nullptr;
    Reset();
    if (FloatTextMgr::HasInstance())
        FloatTextMgr::get_Instance()->HideWindowIfIdle();
}

void PopupItem::RegisterClass(Runtime::ClassBuilder<PopupItem>& builder)
{
    builder.Field("active", &PopupItem::active, Runtime::kFieldPublic);
    builder.Field("stopped", &PopupItem::stopped, Runtime::kFieldPublic);
    builder.Field("digits", &PopupItem::digits, Runtime::kFieldPublic);
    builder.Field("firstValue", &PopupItem::firstValue, Runtime::kFieldPublic);
    builder.Field("secondValue", &PopupItem::secondValue, Runtime::kFieldPublic);
    builder.Field("root", &PopupItem::root, Runtime::kFieldPublic);
    builder.Field("back", &PopupItem::back, Runtime::kFieldPublic);
    builder.Field("valueRect", &PopupItem::valueRect, Runtime::kFieldPublic);
    builder.Field("label", &PopupItem::label, Runtime::kFieldPublic);
    builder.Field("arrow", &PopupItem::arrow, Runtime::kFieldPublic);
    builder.Field("tween", &PopupItem::tween, Runtime::kFieldPublic);
    builder.Field("record", &PopupItem::record, Runtime::kFieldPublic);
    builder.Field("numberItem", &PopupItem::numberItem, Runtime::kFieldPublic);
    builder.Field("elapsed", &PopupItem::elapsed, Runtime::kFieldPublic);
    builder.Field("phase", &PopupItem::phase, Runtime::kFieldPublic);
}

// ---- PopupWindow.

System::String* PopupWindow::GetWindowName()
{
    return System::String::NewUtf8("UI009Popup");
}

int32_t PopupWindow::DigitCount(uint32_t value)
{
    int32_t count = 1;
    // 120 becomes 12, then 1, giving 3. The largest 32-bit value gives 10, so Roll's limit on p is
    // not reached with counts from here.
    while (value >= 10)
    {
        value /= 10;
        ++count;
    }
    return count;
}

System::ArrayOf<PopupItem*>* PopupWindow::BuildPool(GameObject* source, bool numbers)
{
    // Without a template the pool is empty, not null; FreeItem then finds nothing and the records
    // of that kind stay queued.
    auto* items = System::ArrayOf<PopupItem*>::New(Exists(source) ? kPoolSize : 0);
    for (int32_t i = 0; i < items->GetLength(); ++i)
    {
        GameObject* root = i == 0 ? source : NuvraEngine::Object::Instantiate<GameObject>(source);
        root->get_transform()->SetParent(get_transform(), false);
        root->get_transform()->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
        root->get_transform()->set_localPosition(Vector3{0.0f, 0.0f, 0.0f});
        auto* item = Runtime::New<PopupItem>();
        item->root = root;
        item->numberItem = numbers;
        item->label = ChildComponent<NuvraEngine::UI::Text>(root, kLabelName);
        if (numbers)
        {
            item->back = ChildComponent<NuvraEngine::RectTransform>(root, kBackName);
            item->valueRect = ChildComponent<NuvraEngine::RectTransform>(root, kValueName);
            item->arrow = ChildComponent<NuvraEngine::UI::Image>(root, kArrowName);
        }
        // Runs after root is set, since Reset is what hides the new item.
        item->Reset();
        items->At(i) = item;
    }
    return items;
}

void PopupWindow::OnInit()
{
    textItems = BuildPool(textTemplate, false);
    numberItems = BuildPool(numberTemplate, true);
}

void PopupWindow::OnVisible(bool visible)
{
    if (visible)
        return;
    // With the timers at 0, a record that is pending at the next Step starts in that Step without
    // waiting an interval.
    ResetTimers();
    ResetTextItems();
    ResetNumberItems();
}

void PopupWindow::ResetTimers()
{
    textTimer = 0.0f;
    numberTimer = 0.0f;
}

void PopupWindow::ResetTextItems()
{
    for (int32_t i = 0; textItems != nullptr && i < textItems->GetLength(); ++i)
        textItems->At(i)->Reset();
}

void PopupWindow::ResetNumberItems()
{
    for (int32_t i = 0; numberItems != nullptr && i < numberItems->GetLength(); ++i)
        numberItems->At(i)->Reset();
}

PopupItem* PopupWindow::GetTextItem(int32_t index) const
{
    return textItems != nullptr && index >= 0 && index < textItems->GetLength() ? textItems->At(index) : nullptr;
}

PopupItem* PopupWindow::GetNumberItem(int32_t index) const
{
    return numberItems != nullptr && index >= 0 && index < numberItems->GetLength() ? numberItems->At(index) : nullptr;
}

PopupItem* PopupWindow::FreeItem(System::ArrayOf<PopupItem*>* items)
{
    // Takes the lowest free index. Only Reset clears active again, so an item is busy for its
    // whole animation.
    for (int32_t i = 0; items != nullptr && i < items->GetLength(); ++i)
        if (!items->At(i)->active)
            return items->At(i);
    return nullptr;
}

void PopupWindow::Update()
{
    Step(NuvraEngine::Time::get_deltaTime());
}

void PopupWindow::Step(float deltaTime)
{
    FloatTextMgr* queue = FloatTextMgr::get_Instance();
    // An empty queue holds the timer at the full interval, so a text arriving then waits about 0.6
    // s before it starts.
    if (queue->GetPendingTextCount() == 0)
        textTimer = kTextInterval;
    else if ((textTimer -= deltaTime) <= 0.0f)
    {
        ShowNextText();
        // Restarted even when no item was free, so the next try comes an interval later. At 0.6 s
        // between starts, five items run out only if a text plays for more than about 3 s.
        textTimer = kTextInterval;
    }
    if (queue->GetPendingValueCount() == 0)
        numberTimer = kNumberInterval;
    else if ((numberTimer -= deltaTime) <= 0.0f)
    {
        ShowNextNumber();
        numberTimer = kNumberInterval;
    }
    for (int32_t i = 0; numberItems != nullptr && i < numberItems->GetLength(); ++i)
        if (numberItems->At(i)->active)
            numberItems->At(i)->Roll();
}

namespace
{
DG::Tweening::Tweener* PlayItem(PopupItem* item, float seconds)
{
    // Reset leaves elapsed at the end of the last run, and ReadElapsed hands it to the tween, so
    // it has to go back to 0 here.
    item->elapsed = 0.0f;
    const float end = seconds;
    DG::Tweening::Tweener* tween = DG::Tweening::DOTween::To(item, &ReadElapsed, &WriteElapsed, &end, 1, seconds);
    // End value and duration are equal, so a linear ease keeps elapsed in real seconds, which the
    // time limits in Apply depend on. The easing curves are applied there.
    tween->SetEase(DG::Tweening::Ease::Linear);
    tween->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&PopupItem::Finished>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), item)));
    return tween;
}

void StartItem(PopupItem* item, FloatTextItem* record, float scale)
{
    item->active = true;
    item->record = record;
    // Reset does not clear phase. Left at 3 from the last run, it would skip both the arrow and
    // the settling step.
    item->phase = 0;
    item->root->SetActive(true);
    NuvraEngine::Transform* transform = item->root->get_transform();
    transform->SetSiblingIndex(PopupWindow::kSiblingIndex);
    transform->set_localScale(Vector3{scale, scale, scale});
    transform->set_localPosition(record->StartPosition);
}
} // namespace

void PopupWindow::ShowNextText()
{
    // Looked up before the record is taken, because a record taken without an item would have
    // nothing to release it.
    PopupItem* item = FreeItem(textItems);
    if (item == nullptr)
        return; // the record waits for a free item
    FloatTextItem* record = FloatTextMgr::get_Instance()->TakeText();
    if (record == nullptr)
        return;
    // Starts at scale 0 so the text is not seen at full size before Apply first sets its scale.
    StartItem(item, record, 0.0f);
    if (Exists(item->label))
    {
        item->label->set_text(record->Caption);
        item->label->set_color(record->Colour);
    }
    // The rise takes d; the scale-down runs from d / 2 for 1 - d / 2, so it ends at 1 s.
    item->tween = PlayItem(item, std::max(record->Scale, 1.0f));
}

void PopupWindow::ShowNextNumber()
{
    PopupItem* item = FreeItem(numberItems);
    if (item == nullptr)
        return;
    FloatTextItem* record = FloatTextMgr::get_Instance()->TakeValueChange();
    if (record == nullptr)
        return;
    StartItem(item, record, 1.0f);
    // The values are shown as the unsigned numbers the queue compares.
    const uint32_t first = static_cast<uint32_t>(record->OldValue);
    const uint32_t second = static_cast<uint32_t>(record->NewValue);
    // Sizing by the longer value keeps the layout fixed while the digits change: 95 to 120 gives n
    // = 3, so arrow x 214, back width 330 and value x -54.
    const int32_t n = std::max(DigitCount(first), DigitCount(second));
    if (Exists(item->label))
    {
        item->label->set_text(System::Number::ToString(static_cast<int64_t>(first)));
        item->label->set_color(record->Colour);
    }
    if (Exists(item->arrow))
    {
        item->arrow->set_color(record->Colour);
        // Equal values also get the 180 degree turn, as only a real increase leaves the arrow
        // unturned.
        item->arrow->get_transform()->set_localEulerAngles(
            Vector3{0.0f, 0.0f, second > first ? 0.0f : 180.0f});
        item->arrow->get_rectTransform()->set_anchoredPosition(Vector2{static_cast<float>(n * 40 + 94), -6.0f});
        item->arrow->get_gameObject()->SetActive(false);
    }
    if (Exists(item->back))
        item->back->set_sizeDelta(Vector2{static_cast<float>(n * 30 + 240), 56.0f});
    if (Exists(item->valueRect))
        item->valueRect->set_anchoredPosition(Vector2{static_cast<float>(n * -18), 6.0f});
    // Step calls Roll on active items from the first frame; stopped keeps the old value on the
    // label until Apply reaches 0.5 s.
    item->stopped = true;
    item->Setup(n, first, second);
    item->tween = PlayItem(item, kNumberSeconds);
}

void PopupWindow::RegisterClass(Runtime::ClassBuilder<PopupWindow>& builder)
{
    builder.Field("textTemplate", &PopupWindow::textTemplate, Runtime::kFieldPublic);
    builder.Field("numberTemplate", &PopupWindow::numberTemplate, Runtime::kFieldPublic);
    builder.Field("textTimer", &PopupWindow::textTimer);
    builder.Field("numberTimer", &PopupWindow::numberTimer);
    builder.Field("textItems", &PopupWindow::textItems);
    builder.Field("numberItems", &PopupWindow::numberItems);
    builder.Method<&PopupWindow::Update>("Update");
}

namespace
{
PopupWindow* LoadedPopupWindow()
{
    // No UI manager or no loaded window gives null, which turns the two resets below into no-ops.
    if (!UIMgr::HasInstance())
        return nullptr;
    PopupWindow* window = nullptr;
    return UIMgr::get_Instance()->TryGetWindow<PopupWindow>(PopupWindow::kWindowId, window) ? window : nullptr;
}

void ResetShownTextItems()
{
    if (PopupWindow* window = LoadedPopupWindow())
        window->ResetTextItems();
}

void ResetShownNumberItems()
{
    if (PopupWindow* window = LoadedPopupWindow())
        window->ResetNumberItems();
}
} // namespace

void RegisterPopupClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<PopupItem, System::Object>(game, "", "PopupItem");
    Runtime::RegisterClass<PopupWindow, WindowBase>(game, "", "PopupWindow");
    RegisterFloatTextClasses();
    // The queue gets plain functions that look the window up on each call, so it holds no pointer
    // to a window that may be gone.
    FloatTextMgr::SetSlotResetters(&ResetShownTextItems, &ResetShownNumberItems);
}
