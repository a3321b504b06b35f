// The panels of window 36. A panel is a plain object the window makes on the first show of its
// mode (through the factory its panel installs for it with Window36::SetPanelFactory) and keeps.
// IWindowPanel: filling the panel when the window is shown, and closing it. IPanelListFiller:
// the panels that fill the items of the window's four lists. IPanelTabs: the panels that switch
// between the window's two tabs. PanelListItemView: the widgets of one list item. With the items'
// click binding (PanelClick) and the milestone helpers the panels share, the face of window 36's
// panels to other features' views. Main thread.
// Block 7 of the game's windows.
#pragma once

#include "game/features/achievements/views/PanelClick.h"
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

// The value of a milestone bar over `count` milestones with ascending thresholds, for `reached`
// (0 when reached exceeds every threshold; the gap of the last milestone is the one before it).
float MilestoneBarValue(const uint32_t* thresholds, int32_t count, uint32_t reached);

// The rewards of a milestone in window 89: its reward row's items, the preview title and the text
// filled with the milestone's threshold; nothing when the row holds no items.
void ShowMilestoneRewards(uint16_t rewardId, uint32_t textId, uint32_t threshold);
