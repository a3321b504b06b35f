// CategoryListWindow: window 114, the activities of one of the activity tabs' three tabs
// (ActivityTabsMgr: the activity definitions of category 2 by their tab) in a recycling list of
// two tiles a line (at least six places; the lines are ActivitySlotLineCell, which shows each
// activity's picture, title, subtitle, lock and badge), one button per non-empty tab (closed up
// from the left, kFirstButtonX then kButtonStep apart) with the tab's notice mark (the tab's
// badge), and the selected tab's highlight. Shown, it selects the manager's current tab in its
// tab group and lists it. The prefab's parts are found by name when the window is set up: the
// highlights "Highlight<n>", the buttons "Category<n>" with their marks "Notice<n>" (n from 1 to
// 3), the tab group "Tabs" and the list "List". The close button goes back. The main screen opens
// it on the first tab (StartOnFirstTab). Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

class LoopScrollList;
class TabGroup;
namespace NuvraEngine
{
class Behaviour;
class GameObject;
} // namespace NuvraEngine
namespace System
{
template <class T>
class ArrayOf;
}

class CategoryListWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 114;
    static constexpr int32_t kCategoryCount = 3;
    static constexpr int32_t kFirstButtonX = -276;
    static constexpr int32_t kButtonStep = 144;
    static constexpr int32_t kButtonY = 2;
    static constexpr int32_t kItemsPerLine = 2;
    static constexpr int32_t kLeastPlaces = 6;
    static constexpr const char* kTabsName = "Tabs";
    static constexpr const char* kListName = "List";

    CategoryListWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnInit() override;
    void OnVisible(bool visible) override;

    // The activity tabs' current tab set back to the first: the main screen's opener does it
    // before it opens the window, which then shows that tab.
    static void StartOnFirstTab();

    // index 0-based.
    void SelectCategory(int32_t index);
    void RefreshList();
    void OnCloseButton();

    NuvraEngine::GameObject* GetCategoryButton(int32_t index) const;
    NuvraEngine::GameObject* GetNoticeMark(int32_t index) const;
    NuvraEngine::Behaviour* GetHighlight(int32_t index) const;
    LoopScrollList* GetList() const { return list; }

    static void RegisterClass(Runtime::ClassBuilder<CategoryListWindow>& builder);

private:
    System::ArrayOf<NuvraEngine::Behaviour*>* highlights = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* categoryButtons = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* noticeMarks = nullptr;
    TabGroup* tabs = nullptr;
    LoopScrollList* list = nullptr;
};

// Registers the window and its lines' cell; later calls do nothing.
void RegisterCategoryListClasses();
