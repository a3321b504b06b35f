// NuvraEngine.UI.Toggle: the on/off control, a selectable with a check-mark graphic that shows
// (alpha 1) when on and hides (alpha 0) when off, faded over 0.1 s unscaled or switched at once,
// and a value event sent with the state. In a toggle group it behaves as a radio button.
// "m_IsOn" was stored as "m_IsActive" by older data. Main thread.
#pragma once

#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Selectable.h"

namespace NuvraEngine::UI
{
class ToggleGroup;

enum class ToggleFade : int32_t
{
    None = 0,
    Fade = 1,
};

class ToggleValueEvent : public NuvraEngine::Events::EngineEvent1<bool>
{
public:
    static void RegisterClass(Runtime::ClassBuilder<ToggleValueEvent>&) {}
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICanvasRebuildTarget
{
public:
    Toggle();

    bool get_isOn() const { return m_IsOn; }
    void set_isOn(bool value) { SetState(value, true); }
    void Set(bool value) { SetState(value, true); }
    ToggleGroup* get_group() const { return m_Group; }
    void set_group(ToggleGroup* group);
    ToggleFade get_fadeMode() const { return m_FadeMode; }
    void set_fadeMode(ToggleFade value) { m_FadeMode = value; }
    Graphic* get_checkGraphic() const { return m_CheckGraphic; }
    void set_checkGraphic(Graphic* value) { m_CheckGraphic = value; }
    ToggleValueEvent* get_onValueChanged() const { return m_OnValueChanged; }
    void set_onValueChanged(ToggleValueEvent* value) { m_OnValueChanged = value; }

    // A changed state runs the group's rule (the last member on stays on unless the group allows
    // all off), shows the check mark and, when send is set, sends the resulting state.
    void SetState(bool value, bool send);
    void ShowCheckmark(bool instant);
    // The opposite state, while active and able to interact.
    void Flip();
    void OnPointerClick(PointerEventData* eventData) override;
    void OnSubmit(BaseEventData* eventData) override;

    // ---- ICanvasRebuildTarget: nothing to rebuild ----
    void Rebuild(CanvasUpdateStage) override {}
    void OnLayoutRebuilt() override {}
    void OnGraphicRebuilt() override {}
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }
    Transform* GetTransform() override { return get_transform(); }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDidApplyAnimationProperties() override;

    static void RegisterClass(Runtime::ClassBuilder<Toggle>& builder);

private:
    void JoinGroup(ToggleGroup* newGroup, bool store);

    ToggleFade m_FadeMode = ToggleFade::Fade;
    Graphic* m_CheckGraphic = nullptr;
    ToggleGroup* m_Group = nullptr;
    ToggleValueEvent* m_OnValueChanged;
    bool m_IsOn = false;
};
} // namespace NuvraEngine::UI
