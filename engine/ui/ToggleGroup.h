// NuvraEngine.UI.ToggleGroup: makes its toggles radio buttons: switching one on switches the
// others off, and unless `allowAllOff` the last one on stays on. Its member list holds exactly
// the enabled toggles that point to it, in joining order. Main thread.
#pragma once

#include "engine/ui/UIBehaviour.h"

#include <functional>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine::UI
{
class Toggle;

class ToggleGroup : public UIBehaviour
{
public:
    ToggleGroup();

    bool get_allowAllOff() const { return m_AllowAllOff; }
    void set_allowAllOff(bool value) { m_AllowAllOff = value; }

    void AddMember(Toggle* toggle);
    void RemoveMember(Toggle* toggle);
    // ArgumentException naming the toggle and the group when the toggle is null or no member.
    void CheckMember(Toggle* toggle);
    // Every other member is switched off, each sending false.
    void OnMemberSwitchedOn(Toggle* toggle);
    bool AnyOn();
    // Walks the members that are on, in list order, at the time of the walk; the visitor returns
    // false to stop.
    void OnMembers(const std::function<bool(Toggle*)>& visit);
    // Every member off (sending), even without allowAllOff, which is restored afterwards.
    void SwitchAllOff();

    int32_t GetMemberCount() const;

    static void RegisterClass(Runtime::ClassBuilder<ToggleGroup>& builder);

private:
    bool m_AllowAllOff = false;
    System::Collections::Generic::List<Toggle*>* m_Members;
};
} // namespace NuvraEngine::UI
