// NuvraEngine.UI.Selectable: the base of every interactive control. It keeps a visual state
// (normal, highlighted, pressed; disabled is shown, never stored) from the pointer and selection
// events it receives, shows it by a colour tint of its target graphic (faded in unscaled time), a
// sprite swap on its target image or a trigger of the animator on its own object,
// takes part in directional navigation (explicit links or a search over every enabled
// selectable) and shows disabled inside a canvas group that forbids interaction. Only the left
// pointer button presses or selects. Every enabled selectable is in one class-wide list, in
// enabling order. Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/ui/NavigationRecord.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/tween/TransitionRecords.h"
#include "platform/runtime/ScannedAllocator.h"

#include <cstdint>
#include <vector>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine
{
class Animator;
class CanvasGroup;
class Component;
class RectTransform;
class Sprite;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Graphic;
class Image;

enum class TransitionKind : int32_t
{
    None = 0,
    ColorTint = 1,
    SpriteSwap = 2,
    Animation = 3,
};

enum class VisualState : int32_t
{
    Normal = 0,
    Highlighted = 1,
    Pressed = 2,
    Disabled = 3,
};

struct SpriteState
{
    Sprite* m_HighlightedSprite = nullptr;
    Sprite* m_PressedSprite = nullptr;
    Sprite* m_DisabledSprite = nullptr;

    Sprite* get_highlightedSprite() const { return m_HighlightedSprite; }
    void set_highlightedSprite(Sprite* value) { m_HighlightedSprite = value; }
    Sprite* get_pressedSprite() const { return m_PressedSprite; }
    void set_pressedSprite(Sprite* value) { m_PressedSprite = value; }
    Sprite* get_disabledSprite() const { return m_DisabledSprite; }
    void set_disabledSprite(Sprite* value) { m_DisabledSprite = value; }
    friend bool operator==(const SpriteState&, const SpriteState&) = default;

    static void RegisterClass(Runtime::ClassBuilder<SpriteState>& builder);
};

class Selectable : public UIBehaviour,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler
{
public:
    using SelectableList = std::vector<Selectable*, ::Runtime::ScannedAllocator<Selectable*>>;

    Selectable();

    // Every enabled selectable, in the order they were enabled.
    static SelectableList& GetEnabledSelectables();

    // ---- Properties: a changed value re-applies the state with a fade ----
    NavigationRecord get_navigation() const { return m_Navigation; }
    void set_navigation(NavigationRecord value);
    TransitionKind get_transition() const { return m_Transition; }
    void set_transition(TransitionKind value);
    TransitionColors get_colors() const { return m_Colors; }
    void set_colors(TransitionColors value);
    SpriteState get_spriteState() const { return m_SpriteState; }
    void set_spriteState(SpriteState value);
    TransitionTriggers* get_animationTriggers() const { return m_AnimationTriggers; }
    void set_animationTriggers(TransitionTriggers* value);
    Graphic* get_highlightGraphic() const { return m_TargetGraphic; }
    void set_highlightGraphic(Graphic* value);
    // The target graphic when it is an image, else null.
    Image* get_image() const;
    // Stores the image as the target graphic; nothing is re-applied.
    void set_image(Image* value);
    bool get_interactable() const { return m_Interactable; }
    void set_interactable(bool value);
    // The animator on the same object, looked up on every call.
    Animator* get_animator();
    VisualState get_visualState() const { return m_VisualState; }

    // ---- State ----
    // The enclosing canvas groups allow it and the control is interactable.
    virtual bool CanInteract();
    // Active, with the pointer inside and the left button held on it.
    bool IsHeldDown();
    bool ShouldHighlight(BaseEventData* eventData);
    void EvaluateState(BaseEventData* eventData);
    void RefreshFromEvent(BaseEventData* eventData);
    // Shows the stored state, or disabled while active and unable to interact.
    void ApplyState(bool instant);
    void RefreshState() { ApplyState(false); }
    virtual void ShowState(VisualState state, bool instant);
    // Clears the pointer and selection flags and shows the plain look at once.
    virtual void ResetLook();
    void FadeGraphicTo(Color color, bool instant);
    // Shows the sprite on the image as its override (null shows the image's own sprite again).
    void SwapSprite(Sprite* sprite);
    // Resets the four state triggers and sets the named one, on a usable animator (active and
    // enabled, with a controller); an empty or null name does nothing.
    void FireAnimationTrigger(System::String* trigger);

    // ---- Navigation ----
    Selectable* SearchNeighbour(Vector3 direction);
    // The point of the rectangle's edge in a local direction (its centre for zero).
    static Vector3 EdgePointToward(RectTransform* rect, Vector2 direction);
    virtual Selectable* NeighbourOnLeft();
    virtual Selectable* NeighbourOnRight();
    virtual Selectable* NeighbourAbove();
    virtual Selectable* NeighbourBelow();
    void MoveSelection(AxisEventData* eventData, Selectable* target);

    // ---- Event handlers ----
    void OnMove(AxisEventData* eventData) override;
    void OnPointerDown(PointerEventData* eventData) override;
    void OnPointerUp(PointerEventData* eventData) override;
    void OnPointerEnter(PointerEventData* eventData) override;
    void OnPointerExit(PointerEventData* eventData) override;
    void OnSelect(BaseEventData* eventData) override;
    void OnDeselect(BaseEventData* eventData) override;
    // Asks the current event system to select this object, unless a selection change runs.
    virtual void Select();

    // ---- Life cycle ----
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDidApplyAnimationProperties() override;
    void OnCanvasGroupChanged() override;

    static void RegisterClass(Runtime::ClassBuilder<Selectable>& builder);

protected:
    bool get_pointerInside() const { return m_PointerInside; }
    void set_pointerInside(bool value) { m_PointerInside = value; }
    bool get_pointerHeld() const { return m_PointerHeld; }
    void set_pointerHeld(bool value) { m_PointerHeld = value; }
    bool get_selected() const { return m_Selected; }
    void set_selected(bool value) { m_Selected = value; }

private:
    NavigationRecord m_Navigation;
    TransitionKind m_Transition = TransitionKind::ColorTint;
    TransitionColors m_Colors;
    SpriteState m_SpriteState;
    TransitionTriggers* m_AnimationTriggers;
    bool m_Interactable = true;
    Graphic* m_TargetGraphic = nullptr;
    bool m_GroupsAllow = true;
    VisualState m_VisualState = VisualState::Normal;
    // The components of one level of the canvas-group walk.
    System::Collections::Generic::List<Component*>* m_GroupScratch;
    bool m_PointerInside = false;
    bool m_PointerHeld = false;
    bool m_Selected = false;
};
} // namespace NuvraEngine::UI
