/*
 * Keeps the on/off state, the check mark's alpha and the group's member list in step. Clicks and
 * submits pass through Flip to SetState, which settles the new state with the group, then shows
 * the mark and sends the event. Joining and leaving a group run through JoinGroup, which is called
 * when the group is set and again on enable and disable.
 */
#include "engine/ui/Toggle.h"

#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

namespace NuvraEngine::UI
{
Toggle::Toggle() : m_OnValueChanged(Runtime::New<ToggleValueEvent>())
{
}

void Toggle::set_group(ToggleGroup* group)
{
    // JoinGroup stores the group after leaving the old one, so no group lists a toggle that no
    // longer points to it.
    JoinGroup(group, true);
    ShowCheckmark(true);
}

void Toggle::SetState(bool value, bool send)
{
    if (m_IsOn == value)
        return;
    m_IsOn = value;
    if (Object::op_Implicit(m_Group) && IsActive())
    {
        // Switching off the last member on, without allowAllOff: AnyOn finds none, so m_IsOn goes
        // back to true and listeners receive true. Switching B on while A is on: B's state is
        // already stored, so A's own SetState(false) finds B on and A stays off.
        if (m_IsOn || (!m_Group->AnyOn() && !m_Group->get_allowAllOff()))
        {
            m_IsOn = true;
            m_Group->OnMemberSwitchedOn(this);
        }
    }
    ShowCheckmark(m_FadeMode == ToggleFade::None);
    if (send)
        m_OnValueChanged->Invoke(m_IsOn);
}

void Toggle::ShowCheckmark(bool instant)
{
    if (!Object::op_Implicit(m_CheckGraphic))
        return;
    m_CheckGraphic->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::Flip()
{
    if (!IsActive() || !CanInteract())
        return;
    SetState(!m_IsOn, true);
}

void Toggle::OnPointerClick(PointerEventData* eventData)
{
    if (eventData->button != InputButton::Left)
        return;
    Flip();
}

void Toggle::OnSubmit(BaseEventData*)
{
    Flip();
}

void Toggle::JoinGroup(ToggleGroup* newGroup, bool store)
{
    ToggleGroup* old = m_Group;
    if (Object::op_Implicit(m_Group))
        m_Group->RemoveMember(this);
    if (store)
        m_Group = newGroup;
    if (Object::op_Implicit(m_Group) && IsActive())
        m_Group->AddMember(this);
    // Must follow AddMember, since the group throws for a toggle it does not list. On enable
    // newGroup equals old, so this is skipped and OnEnable notifies the group itself.
    if (newGroup != nullptr && newGroup != old && m_IsOn && IsActive())
        m_Group->OnMemberSwitchedOn(this);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    JoinGroup(m_Group, false);
    // Rejoining on, it switches the others off, so at most one member stays on.
    if (Object::op_Implicit(m_Group) && m_IsOn && IsActive())
        m_Group->OnMemberSwitchedOn(this);
    ShowCheckmark(true);
}

void Toggle::OnDisable()
{
    // Null with store false takes the toggle off the list but leaves m_Group set, so the next
    // OnEnable can rejoin.
    JoinGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::Start()
{
    ShowCheckmark(true);
}

void Toggle::OnDidApplyAnimationProperties()
{
    if (Object::op_Implicit(m_CheckGraphic))
    {
        const bool shown = !Mathf::Approximately(m_CheckGraphic->get_canvasRenderer()->GetColor().a, 0.0f);
        if (m_IsOn != shown)
        {
            // The animation wrote the opposite state: apply it again through the full rule.
            m_IsOn = shown;
            // With m_IsOn true and alpha 0, shown is false: m_IsOn becomes false, and
            // SetState(true) then passes its equality test.
            SetState(!shown, true);
        }
    }
    Selectable::OnDidApplyAnimationProperties();
}

void Toggle::RegisterClass(Runtime::ClassBuilder<Toggle>& builder)
{
    internal::StoreField(builder, "m_FadeMode", &Toggle::m_FadeMode);
    internal::StoreField(builder, "m_CheckGraphic", &Toggle::m_CheckGraphic);
    internal::StoreField(builder, "m_Group", &Toggle::m_Group);
    internal::StoreField(builder, "m_OnValueChanged", &Toggle::m_OnValueChanged);
    // Editor description: "Is the toggle currently on or off?".
    internal::StoreField(builder, "m_IsOn", &Toggle::m_IsOn, {"m_IsActive"});
    builder.Implements<IPointerClickHandler>();
    builder.Implements<ISubmitHandler>();
    builder.Implements<ICanvasRebuildTarget>();
}
} // namespace NuvraEngine::UI
