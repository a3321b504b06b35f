/*
 * Enforces the radio rule by calling back into the members: a toggle that turns on calls
 * OnMemberSwitchedOn, which calls SetState(false) on the others, and those calls in turn ask AnyOn
 * and the flag whether they may stay off. The toggles add and remove themselves.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>

namespace NuvraEngine::UI
{
ToggleGroup::ToggleGroup() : m_Members(Runtime::New<System::Collections::Generic::List<Toggle*>>())
{
}

void ToggleGroup::AddMember(Toggle* toggle)
{
    // Keeps a toggle from being listed twice, so one RemoveMember is enough to take it out.
    if (!m_Members->Contains(toggle))
        m_Members->Add(toggle);
}

void ToggleGroup::RemoveMember(Toggle* toggle)
{
    m_Members->Remove(toggle);
}

void ToggleGroup::CheckMember(Toggle* toggle)
{
    if (toggle == nullptr || !m_Members->Contains(toggle))
    {
        const std::string toggleText = toggle == nullptr ? std::string("null") : System::String::ToUtf8(toggle->ToString());
        const std::string message = "Toggle " + toggleText + " is not part of ToggleGroup " +
                                    System::String::ToUtf8(ToString());
        Runtime::ThrowArgument(message.c_str());
    }
}

void ToggleGroup::OnMemberSwitchedOn(Toggle* toggle)
{
    CheckMember(toggle);
    // The count is read again on each pass, so a listener that shrinks the list during SetState
    // does not leave i past the end.
    for (int32_t i = 0; i < m_Members->GetCount(); ++i)
    {
        Toggle* member = m_Members->Get(i);
        if (member != toggle)
            member->SetState(false, true);
    }
}

bool ToggleGroup::AnyOn()
{
    for (int32_t i = 0; i < m_Members->GetCount(); ++i)
        if (m_Members->Get(i)->get_isOn())
            return true;
    return false;
}

void ToggleGroup::OnMembers(const std::function<bool(Toggle*)>& visit)
{
    for (int32_t i = 0; i < m_Members->GetCount(); ++i)
    {
        Toggle* member = m_Members->Get(i);
        if (member->get_isOn() && !visit(member))
            return;
    }
}

void ToggleGroup::SwitchAllOff()
{
    const bool allowed = m_AllowAllOff;
    // Without this, SetState(false) on the last member on would find AnyOn false and turn it on
    // again.
    m_AllowAllOff = true;
    for (int32_t i = 0; i < m_Members->GetCount(); ++i)
        m_Members->Get(i)->SetState(false, true);
    m_AllowAllOff = allowed;
}

int32_t ToggleGroup::GetMemberCount() const
{
    return m_Members->GetCount();
}

void ToggleGroup::RegisterClass(Runtime::ClassBuilder<ToggleGroup>& builder)
{
    internal::StoreField(builder, "m_AllowAllOff", &ToggleGroup::m_AllowAllOff);
    // Not passed through StoreField, unlike the flag: toggles fill the list again by joining in
    // OnEnable.
    builder.Field("m_Members", &ToggleGroup::m_Members);
}
} // namespace NuvraEngine::UI
