// NuvraEngine.UI.Slider: a selectable that keeps a value between a minimum and a maximum
// (optionally whole numbers, halves rounded to even), shows it by the anchors of a fill rect (or
// the fill amount of a filled image on it) and of a handle rect, and changes it by a press, a drag
// or move keys (a tenth of the range, or 1 with whole numbers). Moves along its axis under automatic navigation change the value; moves across
// it leave the control. Main thread.
#pragma once

#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Selectable.h"

namespace NuvraEngine
{
class Camera;
}

namespace NuvraEngine::UI
{
class Image;

enum class SliderDirection : int32_t
{
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3,
};

class SliderValueEvent : public NuvraEngine::Events::EngineEvent1<float>
{
public:
    static void RegisterClass(Runtime::ClassBuilder<SliderValueEvent>&) {}
};

class Slider : public Selectable,
               public IDragHandler,
               public IInitializePotentialDragHandler,
               public ICanvasRebuildTarget
{
public:
    Slider();

    RectTransform* get_fillRect() const { return m_FillRect; }
    void set_fillRect(RectTransform* value);
    RectTransform* get_handleRect() const { return m_HandleRect; }
    void set_handleRect(RectTransform* value);
    SliderDirection get_direction() const { return m_Direction; }
    void set_direction(SliderDirection value);
    float get_minValue() const { return m_MinValue; }
    void set_minValue(float value);
    float get_maxValue() const { return m_MaxValue; }
    void set_maxValue(float value);
    bool get_wholeNumbers() const { return m_WholeNumbers; }
    void set_wholeNumbers(bool value);
    // The stored value, rounded half to even with whole numbers.
    virtual float get_value();
    virtual void set_value(float value) { SetValue(value, true); }
    // 0 when minimum and maximum are about equal.
    float get_normalizedValue();
    void set_normalizedValue(float value);
    float get_keyStep() const;
    SliderValueEvent* get_onValueChanged() const { return m_OnValueChanged; }
    void set_onValueChanged(SliderValueEvent* value) { m_OnValueChanged = value; }

    // Clamps (and rounds) the input; a change is stored, placed and, with send, sent.
    virtual void SetValue(float input, bool send);
    // Sets the direction; with includeRectLayouts the own rect's layout (with its children's)
    // follows: axes exchanged when the axis changed, then mirrored on the new axis when the
    // reversal changed, so the value keeps its place on screen.
    void SetDirectionAndFlip(SliderDirection direction, bool includeRectLayouts);

    // ---- ICanvasRebuildTarget: nothing to rebuild ----
    void Rebuild(CanvasUpdateStage) override {}
    void OnLayoutRebuilt() override {}
    void OnGraphicRebuilt() override {}
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }
    Transform* GetTransform() override { return get_transform(); }

    // ---- Events ----
    void OnPointerDown(PointerEventData* eventData) override;
    virtual void OnDrag(PointerEventData* eventData) override;
    virtual void OnInitializePotentialDrag(PointerEventData* eventData) override;
    void OnMove(AxisEventData* eventData) override;
    Selectable* NeighbourOnLeft() override;
    Selectable* NeighbourOnRight() override;
    Selectable* NeighbourAbove() override;
    Selectable* NeighbourBelow() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDidApplyAnimationProperties() override;
    void OnRectTransformDimensionsChange() override;

    static void RegisterClass(Runtime::ClassBuilder<Slider>& builder);

private:
    float Constrain(float input) const;
    bool IsVertical() const { return m_Direction == SliderDirection::BottomToTop || m_Direction == SliderDirection::TopToBottom; }
    bool IsReversed() const { return m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom; }
    int Axis() const { return IsVertical() ? 1 : 0; }
    void CacheParts();
    // The fill rect's image is of the filled type: the value shows as its fill amount.
    bool HasFilledImage() const;
    void PlaceFillAndHandle();
    void DragTo(PointerEventData* eventData, Camera* camera);
    bool CanDrag(PointerEventData* eventData);

    RectTransform* m_FillRect = nullptr;
    RectTransform* m_HandleRect = nullptr;
    SliderDirection m_Direction = SliderDirection::LeftToRight;
    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    bool m_WholeNumbers = false;
    float m_Value = 0.0f;
    SliderValueEvent* m_OnValueChanged;
    Image* m_FillImage = nullptr;
    Transform* m_FillTransform = nullptr;
    RectTransform* m_FillContainerRect = nullptr;
    Transform* m_HandleTransform = nullptr;
    RectTransform* m_HandleContainerRect = nullptr;
    Vector2 m_GrabOffset{0.0f, 0.0f};
};

// Rounds to the nearest integer, an exact half to the even neighbour.
float RoundHalfToEven(float value);
} // namespace NuvraEngine::UI
