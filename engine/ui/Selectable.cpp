/*
 * Turns pointer, selection and move events into a visual state and shows that state on a target
 * graphic. The event handlers write three flags (inside, held, selected) and call
 * RefreshFromEvent, which derives the stored state with EvaluateState; ApplyState then hands it,
 * or Disabled in its place, to ShowState, which runs the chosen transition. Setters that refresh
 * skip the evaluation and only show the stored state again. OnEnable and OnDisable maintain the
 * shared list that SearchNeighbour scans for directional navigation. OnCanvasGroupChanged caches
 * whether the enclosing groups allow interaction, and CanInteract reads that cache.
 */
#include "engine/ui/Selectable.h"

#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/internal/StoredField.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <limits>

namespace NuvraEngine::UI
{
namespace
{
// Gate for set_colors: one differing field is enough to store the whole record and show the state
// again.
bool SameColors(const TransitionColors& a, const TransitionColors& b)
{
    return a.m_NormalColor == b.m_NormalColor && a.m_HighlightedColor == b.m_HighlightedColor &&
           a.m_PressedColor == b.m_PressedColor && a.m_DisabledColor == b.m_DisabledColor &&
           a.m_ColorMultiplier == b.m_ColorMultiplier && a.m_FadeDuration == b.m_FadeDuration;
}

// A state's trigger name of the record (none without a record).
System::String* TriggerOf(TransitionTriggers* triggers, System::String* (TransitionTriggers::*name)() const)
{
    // The record can be set to null through set_animationTriggers; callers then get a null name,
    // which FireAnimationTrigger refuses as the trigger to set.
    return triggers != nullptr ? (triggers->*name)() : nullptr;
}

// The engine's approximate vector equality: squared distance below 1e-10.
bool NearlyZero(Vector2 v)
{
    // The limit corresponds to a length of about 0.00001: (0.000005, 0) gives 2.5e-11 and counts
    // as zero, (0.0001, 0) gives 1e-8 and does not.
    return v.x * v.x + v.y * v.y < 9.99999944e-11f;
}
} // namespace

void SpriteState::RegisterClass(Runtime::ClassBuilder<SpriteState>& builder)
{
    internal::StoreField(builder, "m_HighlightedSprite", &SpriteState::m_HighlightedSprite,
                         {"m_SelectedSprite", "highlightedSprite"});
    internal::StoreField(builder, "m_PressedSprite", &SpriteState::m_PressedSprite, {"pressedSprite"});
    internal::StoreField(builder, "m_DisabledSprite", &SpriteState::m_DisabledSprite, {"disabledSprite"});
}

void NavigationRecord::RegisterClass(Runtime::ClassBuilder<NavigationRecord>& builder)
{
    internal::StoreField(builder, "m_Mode", &NavigationRecord::m_Mode);
    internal::StoreField(builder, "m_SelectOnUp", &NavigationRecord::m_SelectOnUp, {"selectOnUp"});
    internal::StoreField(builder, "m_SelectOnDown", &NavigationRecord::m_SelectOnDown, {"selectOnDown"});
    internal::StoreField(builder, "m_SelectOnLeft", &NavigationRecord::m_SelectOnLeft, {"selectOnLeft"});
    internal::StoreField(builder, "m_SelectOnRight", &NavigationRecord::m_SelectOnRight, {"selectOnRight"});
}

// The scratch list is created once here and reused by every OnCanvasGroupChanged walk, which uses
// it without a null check.
Selectable::Selectable()
    : m_Navigation(NavigationRecord::MakeDefault()), m_Colors(TransitionColors::Default()),
      m_AnimationTriggers(Runtime::New<TransitionTriggers>()),
      m_GroupScratch(Runtime::New<System::Collections::Generic::List<Component*>>())
{
}

Selectable::SelectableList& Selectable::GetEnabledSelectables()
{
    // Created on the first call and never deleted, so the list outlives static destruction and a
    // control disabled late in shutdown can still look itself up.
    static SelectableList* list = new SelectableList();
    return *list;
}

void Selectable::set_navigation(NavigationRecord value)
{
    // An equal value returns before anything is stored, so assigning the same setting repeatedly
    // does not restart a fade. The other setters that call RefreshState follow the same pattern.
    if (m_Navigation == value)
        return;
    m_Navigation = value;
    RefreshState();
}

void Selectable::set_transition(TransitionKind value)
{
    if (m_Transition == value)
        return;
    m_Transition = value;
    RefreshState();
}

void Selectable::set_colors(TransitionColors value)
{
    if (SameColors(m_Colors, value))
        return;
    m_Colors = value;
    RefreshState();
}

void Selectable::set_spriteState(SpriteState value)
{
    if (m_SpriteState == value)
        return;
    m_SpriteState = value;
    RefreshState();
}

void Selectable::set_animationTriggers(TransitionTriggers* value)
{
    // Compares pointers, not contents: changing names inside the current record and assigning it
    // again refreshes nothing.
    if (m_AnimationTriggers == value)
        return;
    m_AnimationTriggers = value;
    RefreshState();
}

void Selectable::set_highlightGraphic(Graphic* value)
{
    if (m_TargetGraphic == value)
        return;
    m_TargetGraphic = value;
    RefreshState();
}

// Leaves m_VisualState alone. While the control is not interactable the handlers still track the
// pointer and selection, so switching it back on shows the state that is true by then.
void Selectable::set_interactable(bool value)
{
    if (m_Interactable == value)
        return;
    m_Interactable = value;
    RefreshState();
}

bool Selectable::CanInteract()
{
    // Two independent gates: m_GroupsAllow is the cached result of the last OnCanvasGroupChanged
    // walk, m_Interactable is the control's own setting. Being virtual, an override changes the
    // disabled look, selection by click and the neighbour search together.
    return m_GroupsAllow && m_Interactable;
}

bool Selectable::IsHeldDown()
{
    // Dragging off the control ends the pressed look but leaves m_PointerHeld set, so dragging
    // back in with the button still down brings it back.
    return IsActive() && m_PointerInside && m_PointerHeld;
}

bool Selectable::ShouldHighlight(BaseEventData* eventData)
{
    // Pressed outranks highlighted, so a held control never reports a highlight, even when it is
    // selected.
    if (!IsActive() || IsHeldDown())
        return false;
    bool highlight = m_Selected;
    if (auto* pointer = dynamic_cast<PointerEventData*>(eventData))
    {
        GameObject* press = pointer->get_pointerPress();
        GameObject* own = get_gameObject();
        // Besides selection, three pointer cases highlight: the press began here and was dragged
        // outside, the pointer is inside after a press that belongs to this object, or it hovers
        // with nothing pressed. If a press that began on another control is dragged over this one,
        // press is that other object and all three fail, so the control stays Normal unless
        // selected.
        const bool pressIsOwn = Object::op_Equality(press, own);
        highlight = highlight || (m_PointerHeld && !m_PointerInside && pressIsOwn) ||
                    (!m_PointerHeld && m_PointerInside && pressIsOwn) ||
                    (!m_PointerHeld && m_PointerInside && Object::op_Equality(press, nullptr));
    }
    else
    {
        // Reached for non-pointer events and for a null event, where dynamic_cast gives null.
        // There is no press to compare, so the pointer being inside is enough.
        highlight = highlight || m_PointerInside;
    }
    return highlight;
}

void Selectable::EvaluateState(BaseEventData* eventData)
{
    // Example for a selected control: pressing it gives Pressed, and releasing gives Highlighted
    // rather than Normal, because m_Selected is still set.
    if (IsHeldDown())
        m_VisualState = VisualState::Pressed;
    else if (ShouldHighlight(eventData))
        m_VisualState = VisualState::Highlighted;
    else
        m_VisualState = VisualState::Normal;
}

void Selectable::RefreshFromEvent(BaseEventData* eventData)
{
    // The handlers have already written their flag by now, so an inactive control keeps its flags
    // current while the stored state waits for OnEnable.
    if (!IsActive())
        return;
    EvaluateState(eventData);
    ApplyState(false);
}

void Selectable::ApplyState(bool instant)
{
    // Disabled replaces only this local copy. The stored state survives underneath and reappears
    // once the control can interact again.
    VisualState state = m_VisualState;
    if (IsActive() && !CanInteract())
        state = VisualState::Disabled;
    ShowState(state, instant);
}

void Selectable::ShowState(VisualState state, bool instant)
{
    Color tint;
    // Stays null for Normal, so a sprite swap then removes the override left by an earlier state.
    Sprite* sprite = nullptr;
    System::String* trigger = System::String::GetEmpty();
    switch (state)
    {
    case VisualState::Normal:
        tint = m_Colors.m_NormalColor;
        trigger = TriggerOf(m_AnimationTriggers, &TransitionTriggers::get_normalTrigger);
        break;
    case VisualState::Highlighted:
        tint = m_Colors.m_HighlightedColor;
        sprite = m_SpriteState.m_HighlightedSprite;
        trigger = TriggerOf(m_AnimationTriggers, &TransitionTriggers::get_highlightedTrigger);
        break;
    case VisualState::Pressed:
        tint = m_Colors.m_PressedColor;
        sprite = m_SpriteState.m_PressedSprite;
        trigger = TriggerOf(m_AnimationTriggers, &TransitionTriggers::get_pressedTrigger);
        break;
    case VisualState::Disabled:
        tint = m_Colors.m_DisabledColor;
        sprite = m_SpriteState.m_DisabledSprite;
        trigger = TriggerOf(m_AnimationTriggers, &TransitionTriggers::get_disabledTrigger);
        break;
    // A value outside the enum gets an opaque black tint and no sprite.
    default: tint = Color{0.0f, 0.0f, 0.0f, 1.0f}; break;
    }
    // No transition runs for an object that is gone or inactive in the hierarchy. ResetLook calls
    // the transition helpers directly, so this check does not stop the reset when a control is
    // being deactivated.
    GameObject* own = get_gameObject();
    if (!Object::op_Implicit(own) || !own->get_activeInHierarchy())
        return;
    // The multiplier affects colour tinting only. TransitionKind::None matches no branch and
    // leaves the graphic as it is.
    if (m_Transition == TransitionKind::ColorTint)
        FadeGraphicTo(tint * m_Colors.m_ColorMultiplier, instant);
    else if (m_Transition == TransitionKind::SpriteSwap)
        SwapSprite(sprite);
    else if (m_Transition == TransitionKind::Animation)
        FireAnimationTrigger(trigger);
}

Image* Selectable::get_image() const
{
    return dynamic_cast<Image*>(m_TargetGraphic);
}

void Selectable::set_image(Image* value)
{
    m_TargetGraphic = value;
}

void Selectable::SwapSprite(Sprite* sprite)
{
    Image* image = get_image();
    // get_image gives null when the target is missing or is another kind of graphic; a sprite swap
    // then has no effect.
    if (!Object::op_Implicit(image))
        return;
    image->set_overrideSprite(sprite);
}

void Selectable::FadeGraphicTo(Color color, bool instant)
{
    if (!Object::op_Implicit(m_TargetGraphic))
        return;
    // An instant change is a fade of zero seconds, as used by OnEnable and ResetLook.
    m_TargetGraphic->CrossFadeColor(color, instant ? 0.0f : m_Colors.m_FadeDuration, true, true);
}

Animator* Selectable::get_animator()
{
    return GetComponent<Animator>();
}

void Selectable::FireAnimationTrigger(System::String* trigger)
{
    Animator* animator = get_animator();
    if (!Object::op_Implicit(animator) || !animator->get_isActiveAndEnabled() ||
        !Object::op_Implicit(animator->get_runtimeAnimatorController()) || System::String::IsNullOrEmpty(trigger))
        return;
    // An animator trigger stays set until a transition consumes it. Clearing all four first means
    // that a quick change from highlighted to pressed leaves only the pressed trigger pending, not
    // a queue of old states.
    animator->ResetTrigger(TriggerOf(m_AnimationTriggers, &TransitionTriggers::get_normalTrigger));
    animator->ResetTrigger(TriggerOf(m_AnimationTriggers, &TransitionTriggers::get_pressedTrigger));
    animator->ResetTrigger(TriggerOf(m_AnimationTriggers, &TransitionTriggers::get_highlightedTrigger));
    animator->ResetTrigger(TriggerOf(m_AnimationTriggers, &TransitionTriggers::get_disabledTrigger));
    animator->SetTrigger(trigger);
}

// Called from OnDisable. Clearing the flags keeps a control that was disabled while hovered or
// held from returning in that state, since no exit or release event may reach it in the meantime.
// m_VisualState is not touched here; OnEnable sets it anew.
void Selectable::ResetLook()
{
    System::String* normalTrigger = TriggerOf(m_AnimationTriggers, &TransitionTriggers::get_normalTrigger);
    m_PointerInside = false;
    m_PointerHeld = false;
    m_Selected = false;
    if (m_Transition == TransitionKind::ColorTint)
        FadeGraphicTo(Color::white(), true);
    else if (m_Transition == TransitionKind::SpriteSwap)
        SwapSprite(nullptr);
    else if (m_Transition == TransitionKind::Animation)
        FireAnimationTrigger(normalTrigger);
}

// Takes a world-space direction and returns the best enabled control that way, or null when none
// qualifies. Distances run from the point on this control's edge facing the direction to each
// candidate's centre.
Selectable* Selectable::SearchNeighbour(Vector3 direction)
{
    const Vector3 dir = direction.normalized();
    Transform* own = get_transform();
    // EdgePointToward works in the rectangle's own axes, so the world direction is rotated back
    // first and the resulting point is transformed out again.
    const Vector3 localDir = Quaternion::Inverse(own->get_rotation()) * dir;
    const Vector3 start =
        own->TransformPoint(EdgePointToward(dynamic_cast<RectTransform*>(own), Vector2{localDir.x, localDir.y}));
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* candidate : GetEnabledSelectables())
    {
        if (candidate == this || !Object::op_Implicit(candidate))
            continue;
        // Navigation mode None also hides a control from the searches of others, not just from its
        // own.
        if (!candidate->CanInteract() || candidate->m_Navigation.m_Mode == NavigationMode::None)
            continue;
        Transform* transform = candidate->get_transform();
        // Without a RectTransform the candidate is measured at its transform's origin.
        Vector3 centre{0.0f, 0.0f, 0.0f};
        if (auto* rect = dynamic_cast<RectTransform*>(transform))
        {
            const Vector2 c = rect->get_rect().center();
            centre = Vector3{c.x, c.y, 0.0f};
        }
        const Vector3 v = transform->TransformPoint(centre) - start;
        const float d = Vector3::Dot(dir, v);
        // Drops candidates behind or exactly sideways. Written as a negation so that a NaN result
        // is dropped too.
        if (!(d > 0.0f))
            continue;
        // This is the cosine of the angle divided by the distance, so near and well-aligned
        // candidates win. Searching right, an offset of (50, 0) scores 50/2500 = 0.02, while (100,
        // 0) and (50, 50) both score 0.01. The strict comparison below gives such a tie to the
        // control enabled earlier.
        const float score = d / v.sqrMagnitude();
        if (score > bestScore)
        {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

Vector3 Selectable::EdgePointToward(RectTransform* rect, Vector2 direction)
{
    if (rect == nullptr)
        return Vector3{0.0f, 0.0f, 0.0f};
    // Scales the larger component to 1 or -1 so the point lands on the border. For a 100 by 40
    // rectangle centred on the origin, (0.6, 0.8) becomes (0.75, 1) and yields (37.5, 20) on the
    // top edge. A near-zero direction skips the division, which could otherwise divide by zero.
    if (!NearlyZero(direction))
    {
        const float larger = std::max(std::abs(direction.x), std::abs(direction.y));
        direction = Vector2{direction.x / larger, direction.y / larger};
    }
    const Rect r = rect->get_rect();
    const Vector2 c = r.center();
    return Vector3{c.x + r.width * direction.x * 0.5f, c.y + r.height * direction.y * 0.5f, 0.0f};
}

Selectable* Selectable::NeighbourOnLeft()
{
    // An explicit link is returned even when it is null; there is no fallback to the search.
    if (m_Navigation.m_Mode == NavigationMode::Explicit)
        return m_Navigation.m_SelectOnLeft;
    // The direction follows the control's own rotation: turned by 90 degrees about z, left (-1, 0,
    // 0) becomes (0, -1, 0) in world space.
    if (m_Navigation.AllowsHorizontal())
        return SearchNeighbour(get_transform()->get_rotation() * Vector3{-1.0f, 0.0f, 0.0f});
    return nullptr;
}

Selectable* Selectable::NeighbourOnRight()
{
    if (m_Navigation.m_Mode == NavigationMode::Explicit)
        return m_Navigation.m_SelectOnRight;
    if (m_Navigation.AllowsHorizontal())
        return SearchNeighbour(get_transform()->get_rotation() * Vector3{1.0f, 0.0f, 0.0f});
    return nullptr;
}

Selectable* Selectable::NeighbourAbove()
{
    if (m_Navigation.m_Mode == NavigationMode::Explicit)
        return m_Navigation.m_SelectOnUp;
    if (m_Navigation.AllowsVertical())
        return SearchNeighbour(get_transform()->get_rotation() * Vector3{0.0f, 1.0f, 0.0f});
    // A mode that is neither Explicit nor allows vertical moves ends here, and MoveSelection then
    // leaves the selection where it is.
    return nullptr;
}

Selectable* Selectable::NeighbourBelow()
{
    if (m_Navigation.m_Mode == NavigationMode::Explicit)
        return m_Navigation.m_SelectOnDown;
    if (m_Navigation.AllowsVertical())
        return SearchNeighbour(get_transform()->get_rotation() * Vector3{0.0f, -1.0f, 0.0f});
    return nullptr;
}

void Selectable::MoveSelection(AxisEventData* eventData, Selectable* target)
{
    // Matters mostly for explicit links, which may point at a disabled control; the search only
    // sees enabled ones. Whether the target can interact is not checked here.
    if (Object::op_Implicit(target) && target->IsActive())
        eventData->set_selectedObject(target->get_gameObject());
}

void Selectable::OnMove(AxisEventData* eventData)
{
    switch (eventData->moveDir)
    {
    case MoveDirection::Left: MoveSelection(eventData, NeighbourOnLeft()); break;
    case MoveDirection::Up: MoveSelection(eventData, NeighbourAbove()); break;
    case MoveDirection::Right: MoveSelection(eventData, NeighbourOnRight()); break;
    case MoveDirection::Down: MoveSelection(eventData, NeighbourBelow()); break;
    default: break;
    }
}

void Selectable::OnPointerDown(PointerEventData* eventData)
{
    if (eventData->button != InputButton::Left)
        return;
    // Mode None keeps a click from selecting the control, yet the press below is still recorded
    // and shown.
    if (CanInteract() && m_Navigation.m_Mode != NavigationMode::None)
    {
        // Without a current event system there is nothing to select; the press still counts.
        if (EventSystem* system = EventSystem::get_current(); Object::op_Implicit(system))
            system->SetSelectedGameObject(get_gameObject(), eventData);
    }
    m_PointerHeld = true;
    RefreshFromEvent(eventData);
}

void Selectable::OnPointerUp(PointerEventData* eventData)
{
    // Must filter the same button as OnPointerDown, or releasing the right button would end a
    // press still held with the left.
    if (eventData->button != InputButton::Left)
        return;
    m_PointerHeld = false;
    RefreshFromEvent(eventData);
}

void Selectable::OnPointerEnter(PointerEventData* eventData)
{
    // The flag is written before the refresh because EvaluateState reads it; the other handlers
    // keep the same order.
    m_PointerInside = true;
    RefreshFromEvent(eventData);
}

void Selectable::OnPointerExit(PointerEventData* eventData)
{
    m_PointerInside = false;
    RefreshFromEvent(eventData);
}

void Selectable::OnSelect(BaseEventData* eventData)
{
    m_Selected = true;
    RefreshFromEvent(eventData);
}

void Selectable::OnDeselect(BaseEventData* eventData)
{
    // With a non-pointer event, a pointer still inside keeps the control highlighted, or pressed
    // while held.
    m_Selected = false;
    RefreshFromEvent(eventData);
}

void Selectable::Select()
{
    EventSystem* system = EventSystem::get_current();
    if (!Object::op_Implicit(system) || system->get_alreadySelecting())
        return;
    system->SetSelectedGameObject(get_gameObject());
}

void Selectable::Awake()
{
    // A target already assigned is kept. If the object has no graphic either, the target stays
    // null and the tint and sprite transitions do nothing.
    if (!Object::op_Implicit(m_TargetGraphic))
        m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    // There is no duplicate check, so each enable needs its matching OnDisable. An override that
    // skips this base method leaves the control out of every neighbour search.
    GetEnabledSelectables().push_back(this);
    // ResetLook cleared m_Selected at the last disable, but an OnSelect received while inactive
    // sets it again, and the control then starts out highlighted.
    m_VisualState = m_Selected ? VisualState::Highlighted : VisualState::Normal;
    ApplyState(true);
}

void Selectable::OnDisable()
{
    SelectableList& list = GetEnabledSelectables();
    // Tolerates a control that is not in the list. Erasing keeps the order of the rest, on which
    // ties in SearchNeighbour depend.
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end())
        list.erase(it);
    ResetLook();
}

void Selectable::OnDidApplyAnimationProperties()
{
    // An animation can write the fields directly, without passing through the setters and their
    // refresh.
    RefreshState();
}

void Selectable::OnCanvasGroupChanged()
{
    // Walks from this object up to the root, assuming permission until a group refuses. Example: a
    // panel whose group is interactable and ignores parent groups ends the walk with true, even if
    // a group further up forbids interaction.
    bool allowed = true;
    for (Transform* t = get_transform(); t != nullptr;)
    {
        t->GetComponents<Component>(m_GroupScratch);
        bool stopAfterLevel = false;
        for (int32_t i = 0; i < m_GroupScratch->GetCount(); ++i)
        {
            auto* group = Runtime::As<CanvasGroup>(m_GroupScratch->Get(i));
            if (group == nullptr)
                continue;
            if (!group->get_interactable())
            {
                allowed = false;
                stopAfterLevel = true;
            }
            if (group->get_ignoreParentGroups())
                stopAfterLevel = true;
        }
        // Tested after the whole level, so every group on this object is heard before the walk
        // stops.
        if (stopAfterLevel)
            break;
        t = t->get_parent();
    }
    // Refreshing only on a real change avoids restarting the fade each time a group higher up
    // changes something else.
    if (allowed != m_GroupsAllow)
    {
        m_GroupsAllow = allowed;
        RefreshState();
    }
}

void Selectable::RegisterClass(Runtime::ClassBuilder<Selectable>& builder)
{
    internal::StoreField(builder, "m_Navigation", &Selectable::m_Navigation, {"navigation"});
    internal::StoreField(builder, "m_Transition", &Selectable::m_Transition, {"transition"});
    internal::StoreField(builder, "m_Colors", &Selectable::m_Colors, {"colors"});
    internal::StoreField(builder, "m_SpriteState", &Selectable::m_SpriteState, {"spriteState"});
    internal::StoreField(builder, "m_AnimationTriggers", &Selectable::m_AnimationTriggers, {"animationTriggers"});
    // Editor description: "Can the Selectable be interacted with?".
    internal::StoreField(builder, "m_Interactable", &Selectable::m_Interactable);
    internal::StoreField(builder, "m_TargetGraphic", &Selectable::m_TargetGraphic, {"m_HighlightGraphic"});
    // From here on the fields hold working state that the class computes itself, not settings, and
    // use Field instead of StoreField.
    builder.Field("m_GroupsAllow", &Selectable::m_GroupsAllow);
    builder.Field("m_VisualState", &Selectable::m_VisualState);
    builder.Field("m_GroupScratch", &Selectable::m_GroupScratch);
    builder.Field("m_PointerInside", &Selectable::m_PointerInside);
    builder.Field("m_PointerHeld", &Selectable::m_PointerHeld);
    builder.Field("m_Selected", &Selectable::m_Selected);
    // These calls mirror the handler interfaces in the class declaration and have to be kept in
    // step with it.
    builder.Implements<IMoveHandler>();
    builder.Implements<IPointerDownHandler>();
    builder.Implements<IPointerUpHandler>();
    builder.Implements<IPointerEnterHandler>();
    builder.Implements<IPointerExitHandler>();
    builder.Implements<ISelectHandler>();
    builder.Implements<IDeselectHandler>();
}
} // namespace NuvraEngine::UI
