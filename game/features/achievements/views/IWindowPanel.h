// The panels of window 36. A panel is a plain object the window makes on the first show of its
// mode (through the factory the panels install with Window36::SetPanelFactory) and keeps.
// IWindowPanel: filling the panel when the window is shown, and closing it. IPanelListFiller:
// the panels that fill the items of the window's four lists. IPanelTabs: the panels that switch
// between the window's two tabs. PanelListItemView: the widgets of one list item. Main thread.
// Block 7 of the game's windows.
#pragma once

#include "platform/runtime/System/Object.h"

namespace Runtime
{
template <class T>
class ClassBuilder;
}

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

struct PanelListItemView
{
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Text* textA = nullptr;
    NuvraEngine::UI::Text* textB = nullptr;
    NuvraEngine::UI::Image* imageA = nullptr;
    NuvraEngine::UI::Image* imageB = nullptr;
    NuvraEngine::UI::Image* badgeC = nullptr;
    NuvraEngine::UI::Image* badgeD = nullptr;
    NuvraEngine::UI::Button* buttonE = nullptr;
    NuvraEngine::UI::Image* imageF = nullptr;
    NuvraEngine::UI::Button* buttonG = nullptr;
    NuvraEngine::GameObject* markH = nullptr;
    NuvraEngine::GameObject* markI = nullptr;
    NuvraEngine::UI::Text* textJ = nullptr;
    NuvraEngine::UI::Text* textK = nullptr;
    NuvraEngine::UI::Text* textL = nullptr;
    NuvraEngine::GameObject* objectM = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<PanelListItemView>& builder);
};

class IPanelListFiller
{
public:
    virtual ~IPanelListFiller() = default;
    virtual void FillItem(int32_t index, PanelListItemView& view) = 0;
};

class IPanelTabs
{
public:
    virtual ~IPanelTabs() = default;
    // false: the first tab; true: the second.
    virtual void SelectTab(bool second) = 0;
};

class IWindowPanel : public System::Object
{
public:
    virtual ~IWindowPanel() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
    // The panel as a list filler or a tab switcher; null when it is not one.
    virtual IPanelListFiller* AsListFiller() { return nullptr; }
    virtual IPanelTabs* AsTabs() { return nullptr; }
    // The per-frame update of a panel with a countdown; nothing by default.
    virtual void Tick() {}

protected:
    IWindowPanel() {}
};
