// The pages of window 80, the shop: one page object per shop kind, made by the window on the
// first show of its kind and kept for the window's life. A page is a plain object that decides
// which of the window's sections show and fills them. ShopPage is what every page is (entered on
// every show, refreshed after a server reply, the home and back controls); ShopModePage the pages
// whose tab-row buttons choose a mode, ShopTabPage the pages whose header labels choose a tab,
// ShopPickPage the pages that take the entries picked in the bag window (window 71), ShopLinePage
// what every page is to the list (it fills the list's lines). The window
// asks the current page for each optional one before calling it. Main thread. Block 9 of the
// game's windows.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}
namespace System
{
template <class T>
class ArrayOf;
}
class ShopEntryView;

class ShopPage : public System::Object
{
public:
    virtual ~ShopPage() = default;
    virtual void OnHome() = 0;
    virtual void OnBack() = 0;
    virtual void OnEnter() = 0;
    virtual void Refresh() = 0;

protected:
    ShopPage() {}
};

class ShopModePage
{
public:
    virtual ~ShopModePage() = default;
    virtual uint8_t get_Mode() const = 0;
    virtual void set_Mode(uint8_t mode) = 0;
    virtual void OnModeClick(NuvraEngine::GameObject* clicked) = 0;
    virtual void ShowModes() = 0;
};

class ShopTabPage
{
public:
    virtual ~ShopTabPage() = default;
    virtual uint8_t get_TabIndex() const = 0;
    virtual void set_TabIndex(uint8_t tab) = 0;
    virtual void OnTabClick(NuvraEngine::GameObject* clicked) = 0;
    virtual void ShowTabs() = 0;
};

// Every page: the list line component asks the current page to fill a line's two entry cells.
class ShopLinePage
{
public:
    virtual ~ShopLinePage() = default;
    virtual void FillLine(int32_t line, System::ArrayOf<ShopEntryView*>* views) = 0;
};

class ShopPickPage
{
public:
    virtual ~ShopPickPage() = default;
    virtual void OnPicksChanged() = 0;
    virtual void OnTradeDone() = 0;
    virtual void OnRefreshed() = 0;
};

// The window's sections, switched whole by a mask: a section shows when every bit of its flag is
// in the mask (512 is no section's).
enum class ShopSection : int32_t
{
    HeaderRoot = 1,
    HeaderMark = 2,
    HeaderThird = 4,
    Info = 8,
    IconPanel = 16,
    Note = 32,
    ListArea = 64,
    ObjectB = 128,
    ObjectC = 256,
    SwitchPanel = 1024,
    ObjectD = 2048,
    HeaderB = 4096,
    Action = 8192,
};

// The buttons of the switch panel.
enum class ShopSwitch : int32_t
{
    Switch0 = 0,
    Switch1 = 1,
    Switch2 = 2,
    Switch3 = 3,
    Switch4 = 4,
};

// The number of the tab-row button or header label named so ("Tab0" to "Tab7" give 0 to 7); any
// other name, or no object, gives 0.
int32_t ObjectNameToIndex(NuvraEngine::GameObject* object);
