// RefineTabPanel: one of window 32's two material tabs: the held count of its material against
// the count the selected entry's next level requires (text 20146; red when short), and its
// selection marks, shown while its tab is EntryUpgradeMgr's material. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class Component;
class GameObject;
namespace UI
{
class Text;
}
} // namespace NuvraEngine

class RefineTabPanel final : public System::Object
{
public:
    static constexpr uint32_t kMaterialText = 20146;
    static constexpr int32_t kShortColour = 10;
    static constexpr int32_t kHeldColour = 78;
    static constexpr const char* kSelectedMarkName = "Selected";
    static constexpr const char* kSelectedMark2Name = "SelectedFrame";
    static constexpr const char* kMaterialName = "Material";

    // The widgets under the tab's object, by name (a missing one stays null).
    void Bind(NuvraEngine::GameObject* root, int32_t tabValue);
    void Refresh();
    void ShowMaterial();
    void ShowSelection();

    int32_t GetTab() const { return tab; }
    NuvraEngine::UI::Text* GetMaterialText() const { return materialText; }
    NuvraEngine::GameObject* GetSelectedMark() const { return selectedMark; }

    static void RegisterClass(Runtime::ClassBuilder<RefineTabPanel>& builder);

private:
    int32_t tab = 1;
    NuvraEngine::GameObject* selectedMark = nullptr;
    NuvraEngine::Component* selectedMark2 = nullptr;
    NuvraEngine::UI::Text* materialText = nullptr;
};
