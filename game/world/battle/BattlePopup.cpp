/*
 * Turns battle results and announcements into short animations on pooled popups. A unit's entries
 * enter through ShowOnWindow, which starts a BattlePopupQueue; its steps take popups from the
 * window and run ShowAt, then ShowEntry, while window banners get theirs from SpawnBanner. A show
 * with something to display builds one DOTween sequence whose completion calls Release, and the
 * release hook hands the popup back. The sequence pointer doubles as the sign that a popup is
 * showing, so Release and OnDespawn both clear it. Shows scale parts from their current values, so
 * OnDespawn has to restore them before the next use.
 */
#include "game/world/battle/BattlePopup.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/effects/SceneFx.h"
#include "platform/runtime/Cast.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/world/battle/BattleUnitView.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace
{
using NuvraEngine::Color;
using NuvraEngine::Vector3;
using DG::Tweening::Ease;

// Uses the engine's own object test rather than a pointer comparison, so a part whose engine
// object has been destroyed counts as missing too.
bool LivePart(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// The null test has to come first: a null string counts as empty and never reaches ToUtf8.
bool IsEmpty(System::String* text)
{
    return text == nullptr || System::String::ToUtf8(text).empty();
}

// The divisor is a float on purpose, since integer division would turn channels below 255 into 0.
// For example 51 becomes 0.2.
Color Rgb(int r, int g, int b)
{
    return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

// What a kind overrides in the caller's entry. A textId of 0 keeps the caller's main text; any
// other id replaces it.
struct KindLook
{
    uint32_t textId;
    int r, g, b;
    // 0 the given value, 1 empty, 2 the given value with the suffix.
    uint8_t value;
    // 0 hidden, 1 icon A, 2 icon B.
    uint8_t icon;
};

// Indexed directly by kind, so the order of the rows is the meaning of the kinds. A new row also
// needs the array size and the bound in LookOf raised.
constexpr KindLook kLooks[18] = {
    {20835, 77, 233, 247, 1, 0}, {0, 250, 226, 96, 0, 0},     {0, 250, 226, 96, 0, 0},     {0, 146, 252, 52, 0, 0},
    {20752, 255, 59, 53, 0, 1},  {20753, 77, 233, 247, 0, 2}, {20067, 146, 252, 52, 0, 0}, {20067, 255, 50, 50, 2, 0},
    {20065, 146, 252, 52, 0, 0}, {20065, 255, 50, 50, 0, 0},  {0, 146, 252, 52, 0, 0},     {0, 255, 50, 50, 0, 0},
    {0, 250, 226, 96, 0, 0},     {0, 146, 252, 52, 1, 0},     {0, 250, 226, 96, 1, 0},     {0, 77, 233, 247, 0, 0},
    {20833, 250, 226, 96, 1, 0}, {20832, 250, 226, 96, 1, 0},
};
constexpr KindLook kOtherLook = {0, 250, 226, 96, 0, 0};

// Negative kinds and kinds from 18 up share the fallback look, so no kind can read outside the
// table.
const KindLook& LookOf(int32_t kind)
{
    return kind >= 0 && kind < 18 ? kLooks[kind] : kOtherLook;
}

// The object's rect; NullReferenceException for an object without one (a broken prefab).
NuvraEngine::RectTransform* RectOf(NuvraEngine::GameObject* object)
{
    if (!LivePart(object))
        Runtime::ThrowNullReference("the popup part is missing");
    auto* rect = object->GetComponent<NuvraEngine::RectTransform>();
    if (!LivePart(rect))
        Runtime::ThrowNullReference("the popup part has no rect");
    return rect;
}
// Goes through the component's game object, so a missing component and an object without a rect
// both end in the same exception.
NuvraEngine::RectTransform* RectOf(NuvraEngine::Component* component)
{
    if (!LivePart(component))
        Runtime::ThrowNullReference("the popup part is missing");
    return RectOf(component->get_gameObject());
}

// Tween getter for Move. The cast is unchecked, so the target must be the RectTransform that Move
// passed in. With the rect gone the values stay untouched, and SetAnchored likewise does nothing,
// so a running tween outlives its part without touching it.
void GetAnchored(System::Object* target, float* values)
{
    auto* rect = static_cast<NuvraEngine::RectTransform*>(target);
    if (!LivePart(rect))
        return;
    const Vector3 p = rect->get_anchoredPosition3D();
    values[0] = p.x;
    values[1] = p.y;
    values[2] = p.z;
}
void SetAnchored(System::Object* target, const float* values)
{
    auto* rect = static_cast<NuvraEngine::RectTransform*>(target);
    if (LivePart(rect))
        rect->set_anchoredPosition3D(Vector3{values[0], values[1], values[2]});
}
void GetScale(System::Object* target, float* values)
{
    auto* transform = static_cast<NuvraEngine::Transform*>(target);
    if (!LivePart(transform))
        return;
    const Vector3 s = transform->get_localScale();
    values[0] = s.x;
    values[1] = s.y;
    values[2] = s.z;
}
void SetScale(System::Object* target, const float* values)
{
    auto* transform = static_cast<NuvraEngine::Transform*>(target);
    if (LivePart(transform))
        transform->set_localScale(Vector3{values[0], values[1], values[2]});
}

// The end value is absolute, not a distance, so callers that want a relative move add the start
// position themselves.
DG::Tweening::Tween* Move(NuvraEngine::RectTransform* rect, Vector3 to, float seconds)
{
    const float end[3] = {to.x, to.y, to.z};
    return DG::Tweening::DOTween::To(rect, &GetAnchored, &SetAnchored, end, 3, seconds)->SetEase(Ease::Linear);
}

// Scales towards an absolute local scale. Callers multiply the current scale first, which makes
// the result depend on what an earlier show left there.
DG::Tweening::Tween* Scale(NuvraEngine::Transform* transform, Vector3 to, float seconds)
{
    const float end[3] = {to.x, to.y, to.z};
    return DG::Tweening::DOTween::To(transform, &GetScale, &SetScale, end, 3, seconds)->SetEase(Ease::OutQuint);
}
} // namespace

// A colour fade of one graphic: the tweened value is the fraction from the start to the end colour.
class BattlePopupFade final : public System::Object
{
public:
    NuvraEngine::UI::Graphic* graphic = nullptr;
    Color from{0, 0, 0, 0};
    Color to{0, 0, 0, 0};
    float fraction = 0.0f;

    // The fraction lives in this object rather than in the graphic, so the tween runs one number
    // from 0 to 1 while Set derives all four channels from it.
    static void Get(System::Object* target, float* values) { values[0] = static_cast<BattlePopupFade*>(target)->fraction; }
    static void Set(System::Object* target, const float* values)
    {
        auto* fade = static_cast<BattlePopupFade*>(target);
        // Stored before the graphic is checked, so Get keeps reporting the progress even when the
        // graphic is gone.
        fade->fraction = values[0];
        if (!LivePart(fade->graphic))
            return;
        const float t = values[0];
        // Each channel is mixed on its own: with alpha going from 1 to 0, a fraction of 0.25 gives
        // 0.75.
        fade->graphic->set_color(Color{fade->from.r + (fade->to.r - fade->from.r) * t,
                                       fade->from.g + (fade->to.g - fade->from.g) * t,
                                       fade->from.b + (fade->to.b - fade->from.b) * t,
                                       fade->from.a + (fade->to.a - fade->from.a) * t});
    }
    static DG::Tweening::Tween* Of(NuvraEngine::UI::Graphic* graphic, Color to, float seconds)
    {
        auto* fade = Runtime::New<BattlePopupFade>();
        fade->graphic = graphic;
        // The start colour is taken when the tween is built, not when it begins to play, so the
        // graphic must already have its full colour before Of is called. A fade built over a
        // transparent graphic would stay transparent.
        fade->from = graphic->get_color();
        fade->to = to;
        const float end[1] = {1.0f};
        return DG::Tweening::DOTween::To(fade, &Get, &Set, end, 1, seconds)->SetEase(Ease::OutExpo);
    }
    static void RegisterClass(Runtime::ClassBuilder<BattlePopupFade>& builder)
    {
        builder.Field("graphic", &BattlePopupFade::graphic);
    }
};

// Wires the parts by hand instead of from the prefab. The icon may be null, as the shows test for
// it; the scale target and both texts are needed by ShowEntry.
void BattlePopup::SetParts(NuvraEngine::GameObject* scale, NuvraEngine::UI::Text* main, NuvraEngine::UI::Text* value,
                           NuvraEngine::UI::Image* image)
{
    scaleTarget = scale;
    mainText = main;
    valueText = value;
    icon = image;
}

Color BattlePopup::KindColor(int32_t kind)
{
    const KindLook& look = LookOf(kind);
    return Rgb(look.r, look.g, look.b);
}

// Applies the kind's look, places the parts, then builds the animation from where they stand. The
// result is the height the caller adds to its offset for the next entry, and 0 means that no
// sequence was started.
float BattlePopup::ShowEntry(int32_t kind, System::String* main, System::String* value, float x, float y, float z,
                             float offset)
{
    (void)z;
    const KindLook& look = LookOf(kind);
    if (look.textId != 0)
        main = TextUtil::GetText(look.textId);
    // The kind can drop the caller's value or extend it: kind 0 blanks it, and kind 7 turns 12
    // into 12%.
    if (look.value == 1)
        value = System::String::NewUtf8("");
    else if (look.value == 2)
        value = System::String::NewUtf8((System::String::ToUtf8(value) + kPercentSuffix).c_str());
    if (LivePart(icon))
    {
        // Set on every show, since a pooled popup may still have the icon state of the kind it
        // showed before.
        icon->get_gameObject()->SetActive(look.icon != 0);
        if (look.icon != 0)
            RectOf(icon)->set_sizeDelta(look.icon == 1 ? NuvraEngine::Vector2{112, 56} : NuvraEngine::Vector2{46, 50});
    }
    // Tested after the kind's replacements, because a kind may supply a main text the caller left
    // out or blank the value it gave. Returning here leaves the sequence unset, which
    // BattlePopupQueue reads as nothing shown.
    if (IsEmpty(main) && IsEmpty(value))
        return 0.0f;

    const Color colour = KindColor(kind);
    NuvraEngine::RectTransform* own = RectOf(get_CachedGameObject());
    // With y at 100 and an offset of 45 the popup stands at 170. The depth is fixed at -1 whatever
    // the given point has.
    own->set_anchoredPosition3D(Vector3{x, y + 25.0f + offset, -1.0f});
    NuvraEngine::RectTransform* scaled = RectOf(scaleTarget);
    scaled->set_anchoredPosition(NuvraEngine::Vector2{0.0f, 80.0f});
    float step = kHighStep;
    // An earlier fade left both texts at alpha 0, so the full colour has to be put back before the
    // new fades read it as their start.
    for (NuvraEngine::UI::Text* text : {mainText, valueText})
    {
        text->get_transform()->set_localScale(Vector3{1, 1, 1});
        text->set_color(colour);
    }
    mainText->set_text(main);
    valueText->set_text(value);
    // White shows the sprite untinted and undoes the transparent colour left by a fade or by
    // Reset.
    if (LivePart(icon))
        icon->set_color(Color{1, 1, 1, 1});
    // These kinds put both texts on the same spot and take the low step; the others stack main
    // text over value and need twice the height.
    if (kind >= 0 && kind <= 2)
    {
        RectOf(mainText)->set_localPosition(Vector3{0, 0, 0});
        RectOf(valueText)->set_localPosition(Vector3{0, 0, 0});
        step = kLowStep;
    }
    else
    {
        RectOf(mainText)->set_localPosition(Vector3{0, 40, 0});
        RectOf(valueText)->set_localPosition(Vector3{kind == 5 ? -3.0f : 0.0f, 15, 0});
    }
    // Activated only after texts, colours and places are set, so the previous show's content does
    // not appear.
    get_CachedGameObject()->SetActive(true);

    const float tf = BattleTurnMgr::CurrentTimeFactor();
    // On a screen 1080 high the rise is 216. From the start height of 80 the first move ends at
    // 188 and the second at 404, both counted from the same start.
    const float rise = 0.2f * static_cast<float>(NuvraEngine::Screen::get_height());
    const Color fade{colour.r, colour.g, colour.b, 0.0f};
    const Vector3 start = scaled->get_anchoredPosition3D();
    sequence = DG::Tweening::DOTween::Sequence();
    // Held until every part is attached; Play at the end starts it as a whole.
    sequence->Pause();
    DG::Tweening::Tween* firstMove = Move(scaled, Vector3{start.x, start.y + rise * 0.5f, start.z}, tf * 0.3f);
    if (!IsEmpty(main))
    {
        // Relative to the current scale, which is why OnDespawn resets it: without that a second
        // use would go from 1.5 to 2.25.
        const Vector3 s = scaled->get_localScale();
        sequence->Append(Scale(scaled, Vector3{s.x * 1.5f, s.y * 1.5f, s.z * 1.5f}, tf * 0.15f));
        // Join starts beside the tween appended last, so the scale must be appended first. The
        // longer move sets the length of this stage, and the whole show lasts 0.9 s at a time
        // factor of 1.
        sequence->Join(firstMove);
    }
    else
        sequence->Append(firstMove);
    sequence->Append(Move(scaled, Vector3{start.x, start.y + rise * 1.5f, start.z}, tf * 0.6f));
    // The icon starts white and ends in the kind's colour at alpha 0, so it takes on that tint
    // while it vanishes. The texts already have the colour and only lose alpha.
    if (LivePart(icon))
        sequence->Join(BattlePopupFade::Of(icon, fade, tf * 0.6f));
    sequence->Join(BattlePopupFade::Of(valueText, fade, tf * 0.6f));
    sequence->Join(BattlePopupFade::Of(mainText, fade, tf * 0.6f));
    sequence->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&BattlePopup::Release>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
    sequence->Play();
    return step;
}

// Remembers the model for Follow before showing, even if the entry turns out to be empty.
float BattlePopup::ShowAt(NuvraEngine::GameObject* unitModel, const BattlePopupEntry& entry, float offset)
{
    followUnit = unitModel;
    const Vector3 p = BattleMgr::WorldToCanvas(LivePart(unitModel) ? unitModel->get_transform() : nullptr);
    return ShowEntry(entry.kind, entry.text, entry.value, p.x, p.y, p.z, offset);
}

void BattlePopup::Follow()
{
    if (!LivePart(followUnit))
        return;
    const Vector3 p = BattleMgr::WorldToCanvas(followUnit->get_transform());
    RectOf(get_CachedGameObject())->set_anchoredPosition3D(p);
}

// Only prepares the routine; nothing shows until its first MoveNext. The list is shared with the
// caller, not copied.
System::Collections::IEnumerator* BattlePopup::ShowEntries(System::Collections::Generic::List<BattlePopupEntry>* entries,
                                                          float x, float y, float z)
{
    auto* routine = Runtime::New<BattlePopupRoutine>();
    routine->popup = this;
    routine->entries = entries;
    routine->x = x;
    routine->y = y;
    routine->z = z;
    return routine;
}

// Each step shows one entry and then waits. Heights add up: kinds 4, 1 and 3 show at offsets 0, 45
// and 67.5. The routine also ends when the popup is gone.
bool BattlePopupRoutine::MoveNext()
{
    current = nullptr;
    if (entries == nullptr || index >= entries->GetCount() || !NuvraEngine::Object::op_Implicit(popup))
        return false;
    const BattlePopupEntry& entry = (*entries)[index];
    offset += popup->ShowEntry(entry.kind, entry.text, entry.value, x, y, z, offset);
    ++index;
    current = Runtime::New<NuvraEngine::WaitForSeconds>(BattlePopup::kEntrySeconds);
    return true;
}

// Runs when a sequence completes. The pointer is cleared before the hook so that whatever the hook
// calls finds no sequence to kill. Without a hook the popup is only hidden.
void BattlePopup::Release()
{
    sequence = nullptr;
    get_CachedGameObject()->SetActive(false);
    if (s_ReleaseHook != nullptr)
        s_ReleaseHook(this);
}

void BattlePopup::OnDespawn()
{
    // The member is cleared before the kill, so code reached from it already sees the popup as
    // idle. Passing false stops the sequence without completing it, so Release is not run for a
    // popup that is already going back.
    DG::Tweening::Sequence* running = sequence;
    sequence = nullptr;
    if (running != nullptr)
        running->Kill(false);
    followUnit = nullptr;
    // The show scales this part up from where it stands: a popup taken again starts at 1.
    if (LivePart(scaleTarget))
        scaleTarget->get_transform()->set_localScale(Vector3{1, 1, 1});
    // Only banners move these parts in ways that ShowEntry does not set again, such as the icon's
    // place and scale, so the reset is limited to them.
    if (showedBanner)
    {
        showedBanner = false;
        for (NuvraEngine::Component* part : {static_cast<NuvraEngine::Component*>(mainText), static_cast<NuvraEngine::Component*>(icon)})
            if (LivePart(part))
            {
                part->get_transform()->set_localPosition(Vector3{0, 0, 0});
                part->get_transform()->set_localScale(Vector3{1, 1, 1});
            }
    }
}

// The root goes to the origin, so the text and the icon carry the whole slide. They are separate
// parts and stay together because each pair of moves is joined with the same duration. In, hold
// and out take 1.5 s at a time factor of 1.
void BattlePopup::ShowBannerA(System::String* text)
{
    using NuvraEngine::Vector2;
    RectOf(get_CachedGameObject())->set_anchoredPosition(Vector2{0.0f, 0.0f});
    NuvraEngine::RectTransform* textRect = RectOf(mainText);
    textRect->set_anchoredPosition(Vector2{960.0f, 230.0f});
    NuvraEngine::RectTransform* iconRect = LivePart(icon) ? RectOf(icon) : nullptr;
    if (iconRect != nullptr)
    {
        iconRect->set_anchoredPosition(Vector2{960.0f, 230.0f});
        iconRect->set_sizeDelta(Vector2{480.0f, 50.0f});
        icon->get_gameObject()->SetActive(true);
        icon->set_color(Color{89 / 255.0f, 149 / 255.0f, 141 / 255.0f, 200 / 255.0f});
    }
    get_CachedGameObject()->SetActive(true);
    // Tells OnDespawn to put the text and the icon back; without it the next popup would inherit
    // their places.
    showedBanner = true;
    mainText->set_text(text);
    mainText->set_color(Rgb(255, 232, 193));

    const float tf = BattleTurnMgr::CurrentTimeFactor();
    sequence = DG::Tweening::DOTween::Sequence();
    sequence->Pause();
    sequence->Append(Move(textRect, Vector3{0.0f, 200.0f, 0.0f}, tf * 0.25f));
    if (iconRect != nullptr)
        sequence->Join(Move(iconRect, Vector3{0.0f, 200.0f, 0.0f}, tf * 0.25f));
    sequence->AppendInterval(tf * 1.0f);
    sequence->Append(Move(textRect, Vector3{-960.0f, 200.0f, 0.0f}, tf * 0.25f));
    if (iconRect != nullptr)
        sequence->Join(Move(iconRect, Vector3{-960.0f, 200.0f, 0.0f}, tf * 0.25f));
    sequence->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&BattlePopup::Release>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
    sequence->Play();
}

// The stages run one after another: icon in, window effect, text in, hold, fade. That is 2.25 s at
// a time factor of 1, or 2 s without an icon, when the effect comes right at the start.
void BattlePopup::ShowBannerB(System::String* text)
{
    using NuvraEngine::Vector2;
    RectOf(get_CachedGameObject())->set_anchoredPosition(Vector2{0.0f, 0.0f});
    NuvraEngine::RectTransform* textRect = RectOf(mainText);
    textRect->set_anchoredPosition(Vector2{500.0f, -195.0f});
    NuvraEngine::RectTransform* iconRect = LivePart(icon) ? RectOf(icon) : nullptr;
    if (iconRect != nullptr)
    {
        iconRect->set_anchoredPosition(Vector2{500.0f, -247.0f});
        iconRect->set_sizeDelta(Vector2{700.0f, 700.0f});
        icon->get_gameObject()->SetActive(true);
        icon->set_color(Rgb(245, 245, 245));
        const Vector3 s = iconRect->get_localScale();
        iconRect->set_localScale(Vector3{s.x * 1.2f, s.y * 1.2f, s.z * 1.2f});
    }
    get_CachedGameObject()->SetActive(true);
    showedBanner = true;
    mainText->set_text(text);
    mainText->set_color(Rgb(255, 250, 219));
    // Doubles the current scale, so it counts on the reset in OnDespawn: a second banner without
    // it would show the text at 4 instead of 2.
    const Vector3 ts = textRect->get_localScale();
    textRect->set_localScale(Vector3{ts.x * 2.0f, ts.y * 2.0f, ts.z * 2.0f});

    const float tf = BattleTurnMgr::CurrentTimeFactor();
    sequence = DG::Tweening::DOTween::Sequence();
    sequence->Pause();
    if (iconRect != nullptr)
        sequence->Append(Move(iconRect, Vector3{73.0f, -247.0f, 0.0f}, tf * 0.25f));
    // A callback takes no time in the sequence, so the effect starts when the icon has arrived and
    // the text sets off at once.
    sequence->AppendCallback(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&BattlePopup::PlayWindowEffect>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
    sequence->Append(Move(textRect, Vector3{237.0f, -195.0f, 0.0f}, tf * 0.25f));
    sequence->AppendInterval(tf * 1.55f);
    // Same red, green and blue as the text's own colour, so only the alpha changes during the
    // fade.
    const Color textEnd{1.0f, 250 / 255.0f, 219 / 255.0f, 0.0f};
    // The later SetEase replaces the out-expo curve that Of has set.
    sequence->Append(BattlePopupFade::Of(mainText, textEnd, tf * 0.2f)->SetEase(Ease::Linear));
    if (LivePart(icon))
        sequence->Join(BattlePopupFade::Of(icon, Color{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 0.0f}, tf * 0.2f)
                           ->SetEase(Ease::Linear));
    sequence->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&BattlePopup::Release>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
    sequence->Play();
}

namespace
{
// Gives null when there is no battle, no window, a window of another type or one already
// destroyed. Callers take null as nothing to do.
BattleWindow* PopupWindow()
{
    if (!BattleMgr::HasInstance())
        return nullptr;
    auto* window = Runtime::As<BattleWindow>(BattleMgr::get_Instance()->GetBattleWindow());
    return LivePart(window) ? window : nullptr;
}

// The queue keeps this list and reads its count at every step, so entries added while it runs are
// shown too, and clearing the list ends it early.
void ShowOnWindow(BattleUnitView* view, System::Collections::Generic::List<BattlePopupEntry>* entries)
{
    BattleWindow* window = PopupWindow();
    if (window == nullptr || view == nullptr || entries == nullptr || entries->GetCount() == 0)
        return;
    CoroutineMgr::StartRoutine(Runtime::New<BattlePopupQueue>(window, view, entries));
}

// A skill's name over a unit: one popup of the yellow word kind, no value.
constexpr uint8_t kSkillNameKind = 12;

void CaptionOverUnit(int32_t serial, System::String* text)
{
    BattleManData* unit = BattleMgr::HasInstance() ? BattleMgr::get_Instance()->FindUnitById(serial) : nullptr;
    if (unit == nullptr || IsEmpty(text))
        return;
    // Wrapped in a list of one so that a caption takes the same route as a unit's other popups,
    // including the return to the pool.
    auto* entries = Runtime::New<System::Collections::Generic::List<BattlePopupEntry>>();
    entries->Add(BattlePopupEntry{kSkillNameKind, text, System::String::GetEmpty()});
    ShowOnWindow(BattleUnitView::Of(unit), entries);
}

// The release hook. With the window gone there is no pool to return to, and the popup just stays
// hidden by Release.
void GiveBack(BattlePopup* popup)
{
    if (BattleWindow* window = PopupWindow())
        window->RemoveFloating(popup);
}

System::Type* PopupType()
{
    return NuvraEngine::TypeOf<BattlePopup>();
}
} // namespace

void BattlePopup::PlayWindowEffect()
{
    // Durations here are multiplied by the time factor while this argument is divided by it: a
    // factor of 0.5 halves the slides and passes 2.
    if (BattleWindow* window = PopupWindow())
        SceneFx::PlayEffectTimed(5, 35, 0, false, window->get_transform(), nullptr, 1.0f / BattleTurnMgr::CurrentTimeFactor(), 0.0f);
}

namespace
{
BattlePopup* SpawnBanner()
{
    BattleWindow* window = PopupWindow();
    BattlePopup* popup = window != nullptr ? Runtime::As<BattlePopup>(window->SpawnPopup()) : nullptr;
    if (popup == nullptr)
        return nullptr;
    // Banners write only the main text, so a value text left by an earlier popup has to be blanked
    // first.
    popup->Reset();
    return popup;
}
} // namespace

void BattlePopup::ShowWindowBanner(System::String* text)
{
    if (BattlePopup* popup = SpawnBanner())
        popup->ShowBannerA(text);
}

void BattlePopup::ShowWindowSkillName(uint32_t textId)
{
    if (BattlePopup* popup = SpawnBanner())
        popup->ShowBannerB(TextUtil::GetText(textId));
}

// Connects the unit views and the window to this code through static hooks. Until this has run, a
// finished popup hides but is not handed back.
void InstallBattlePopupPool()
{
    BattleUnitView::SetPopupSink(&ShowOnWindow);
    BattlePopup::SetReleaseHook(&GiveBack);
    BattleWindow::SetPopupTypeSource(&PopupType);
    BattleWindow::SetUnitCaption(&CaptionOverUnit);
}

bool BattlePopupQueue::MoveNext()
{
    current = nullptr;
    if (entries == nullptr || index >= entries->GetCount() || !LivePart(window))
        return false;
    // The index moves on before the popup is taken, so an entry is used up even if the window
    // gives none, and the routine cannot get stuck on it.
    const BattlePopupEntry& entry = (*entries)[index++];
    auto* popup = Runtime::As<BattlePopup>(window->SpawnPopup());
    ActorBody* body = view != nullptr ? view->GetHolder() : nullptr;
    if (LivePart(popup))
    {
        if (LivePart(body))
            offset += popup->ShowAt(body->get_gameObject(), entry, offset);
        // Nothing to show over (no model) or nothing shown (no text): back at once.
        if (popup->GetSequence() == nullptr)
            window->RemoveFloating(popup);
    }
    // Waits after the last entry as well; the end is noticed only at the following step.
    current = Runtime::New<NuvraEngine::WaitForSeconds>(BattlePopup::kEntrySeconds);
    return true;
}

void BattlePopupQueue::RegisterClass(Runtime::ClassBuilder<BattlePopupQueue>& builder)
{
    builder.Field("window", &BattlePopupQueue::window);
    builder.Field("view", &BattlePopupQueue::view);
    builder.Field("entries", &BattlePopupQueue::entries);
    builder.Field("current", &BattlePopupQueue::current);
}

// Blanks the visible content only. Places, scales and a running sequence are left to OnDespawn.
void BattlePopup::Reset()
{
    followUnit = nullptr;
    if (LivePart(icon))
        icon->set_color(Color{0, 0, 0, 0});
    if (LivePart(mainText))
        mainText->set_text(System::String::NewUtf8(""));
    if (LivePart(valueText))
        valueText->set_text(System::String::NewUtf8(""));
}

void BattlePopup::RegisterClass(Runtime::ClassBuilder<BattlePopup>& builder)
{
    // The prefab's parts: serialized, so that a pooled copy keeps its own.
    builder.Field("scaleTarget", &BattlePopup::scaleTarget, Runtime::kFieldPublic);
    builder.Field("mainText", &BattlePopup::mainText, Runtime::kFieldPublic);
    builder.Field("valueText", &BattlePopup::valueText, Runtime::kFieldPublic);
    builder.Field("icon", &BattlePopup::icon, Runtime::kFieldPublic);
    builder.Field("followUnit", &BattlePopup::followUnit);
    builder.Field("sequence", &BattlePopup::sequence);
}

void BattlePopupRoutine::RegisterClass(Runtime::ClassBuilder<BattlePopupRoutine>& builder)
{
    builder.Field("popup", &BattlePopupRoutine::popup);
    builder.Field("entries", &BattlePopupRoutine::entries);
    builder.Field("current", &BattlePopupRoutine::current);
}

// Has no guard against a second call of its own; RegisterBattlePresentationClasses provides it
// with its static flag.
void RegisterBattlePopupClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BattlePopup, CachedBehaviour>(game, "", "BattlePopup");
    Runtime::RegisterClass<BattlePopupRoutine, System::Object>(game, "", "BattlePopupRoutine");
    Runtime::RegisterClass<BattlePopupQueue, System::Object>(game, "", "BattlePopupQueue");
    Runtime::RegisterClass<BattlePopupFade, System::Object>(game, "", "BattlePopupFade");
}
