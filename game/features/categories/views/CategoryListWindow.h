// CategoryListWindow: window 114, the entries of one of TabbedListMgr's three categories in a
// recycling list of two items a line (at least six places), one button per non-empty category
// (closed up from the left, kFirstButtonX then kButtonStep apart) with the category's notice mark,
// and the selected category's highlight. Shown, it selects the manager's selected category in its
// tab group and lists it; the list's lines (CategoryEntryLine) fill themselves from the manager.
// The prefab's parts
// are found by name when the window is set up: the highlights "Highlight<n>", the buttons
// "Category<n>" with their marks "Notice<n>" (n from 1 to 3), the tab group "Tabs" and the list
// "List". The close button goes back. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

class LoopScrollList;
class TabGroup;
namespace NuvraEngine
{
class Behaviour;
class GameObject;
namespace UI
{
class Text;
}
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

// CategoryEntryLine: a line of window 114's list, two item places of the selected category's
// entries (item line * 2 + place). A place holding an entry shows the entry's id and, when the
// entry needs the player's attention, its notice mark; a place past the entries (the list keeps
// at least six) shows empty. The places' labels and marks are the prefab's fields (one of each
// per place); a missing one is left out. Main thread.
class CategoryEntryLine final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    System::ArrayOf<NuvraEngine::UI::Text*>* labels = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* marks = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<CategoryEntryLine>& builder);
};

// Registers the window, its line, its manager and the manager's entry; later calls do nothing.
void RegisterCategoryListClasses();
