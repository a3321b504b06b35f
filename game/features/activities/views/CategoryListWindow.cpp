/*
 * Fills a window of category buttons and a recycling list from ActivityTabsMgr, which holds the
 * current tab. InitWidgets finds the widgets by name and must run first, because the other methods
 * work on the fields it fills. OnVisible reads the manager's tab and passes it to SelectCategory,
 * which lays out the buttons, moves the highlight, writes the tab back and has RefreshList size
 * the list. The manager counts tabs from 1 while the window's indexes start at 0, so each crossing
 * adds or subtracts one.
 */
#include "game/features/activities/views/CategoryListWindow.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/features/activities/ActivityTabsMgr.h"
#include "game/features/activities/views/ActivitySlotLineCell.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TabGroup.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Object;

namespace
{
// Turns a child that fails the engine's own object test into nullptr, so callers can rely on a
// plain pointer check.
GameObject* CategoryChild(GameObject* window, const std::string& name)
{
    GameObject* found = UIUtil::FindChildByName(window, System::String::NewUtf8(name.c_str()));
    return Object::op_Implicit(found) ? found : nullptr;
}

// Gives nullptr for a missing array or an index outside it, which lets the public getters take any
// index, even before InitWidgets has run.
template <class T>
T* CategoryAt(System::ArrayOf<T*>* values, int32_t index)
{
    return values != nullptr && index >= 0 && index < values->GetLength() ? values->At(index) : nullptr;
}
} // namespace

System::String* CategoryListWindow::GetWindowName()
{
    return System::String::NewUtf8("Wi114CategoryList");
}

void CategoryListWindow::InitWidgets()
{
    GameObject* self = get_gameObject();
    highlights = System::ArrayOf<NuvraEngine::Behaviour*>::New(kCategoryCount);
    categoryButtons = System::ArrayOf<GameObject*>::New(kCategoryCount);
    noticeMarks = System::ArrayOf<GameObject*>::New(kCategoryCount);
    for (int32_t i = 0; i < kCategoryCount; ++i)
    {
        // Child names count from 1: i = 0 looks for "Highlight1", "Category1" and "Notice1".
        const std::string n = std::to_string(i + 1);
        if (GameObject* highlight = CategoryChild(self, "Highlight" + n))
            highlights->At(i) = highlight->GetComponent<NuvraEngine::Behaviour>();
        categoryButtons->At(i) = CategoryChild(self, "Category" + n);
        noticeMarks->At(i) = CategoryChild(self, "Notice" + n);
    }
    if (GameObject* group = CategoryChild(self, kTabsName))
        tabs = group->GetComponent<TabGroup>();
    if (GameObject* listObject = CategoryChild(self, kListName))
        list = listObject->GetComponent<LoopScrollList>();
}

void CategoryListWindow::OnInit()
{
    if (Object::op_Implicit(list))
        list->EnsureInit();
}

void CategoryListWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    const int32_t category = ActivityTabsMgr::get_Instance()->GetTab();
    if (Object::op_Implicit(tabs))
        tabs->Select(category - 1);
    // Called directly as well as selecting in the tab group, so the list is filled even when the
    // "Tabs" child was not found.
    SelectCategory(category - 1);
}

void CategoryListWindow::StartOnFirstTab() { ActivityTabsMgr::get_Instance()->SetTab(1); }

void CategoryListWindow::SelectCategory(int32_t index)
{
    ActivityTabsMgr* mgr = ActivityTabsMgr::get_Instance();
    // Counts the non-empty tabs passed so far; a button's place comes from this count, not from
    // its own index.
    int32_t shown = 0;
    for (int32_t i = 0; categoryButtons != nullptr && i < categoryButtons->GetLength(); ++i)
    {
        GameObject* button = CategoryAt(categoryButtons, i);
        GameObject* mark = CategoryAt(noticeMarks, i);
        if (mgr->CountOf(i + 1) <= 0)
        {
            if (mark != nullptr && Object::op_Implicit(mark))
                mark->SetActive(false);
            if (button != nullptr && Object::op_Implicit(button))
                button->SetActive(false);
            continue;
        }
        if (mark != nullptr && Object::op_Implicit(mark))
            mark->SetActive(mgr->TabHasBadge(i + 1));
        if (button != nullptr && Object::op_Implicit(button))
        {
            button->SetActive(true);
            // With tabs 1 and 3 filled and 2 empty, button 1 lands at 0 * 144 - 276 = -276 and
            // button 3 at 1 * 144 - 276 = -132, leaving no gap for tab 2.
            const int32_t x = shown * kButtonStep + kFirstButtonX;
            button->get_transform()->set_localPosition(NuvraEngine::Vector3{static_cast<float>(x), static_cast<float>(kButtonY), 0.0f});
        }
        ++shown;
    }
    // At most one highlight stays enabled; an index outside the array switches all of them off.
    for (int32_t j = 0; highlights != nullptr && j < highlights->GetLength(); ++j)
        if (NuvraEngine::Behaviour* highlight = CategoryAt(highlights, j); highlight != nullptr && Object::op_Implicit(highlight))
            highlight->set_enabled(j == index);
    // Must come before RefreshList, which takes no index and asks the manager for the current
    // tab's count.
    mgr->SetTab(index + 1);
    RefreshList();
}

void CategoryListWindow::RefreshList()
{
    if (!Object::op_Implicit(list))
        return;
    const int32_t count = ActivityTabsMgr::get_Instance()->GetCurrentCount();
    // The count never drops below kLeastPlaces: 3 activities still give 6 places, while 9 give 9.
    list->SetItemCount(kItemsPerLine, count > kLeastPlaces ? count : kLeastPlaces);
    // Each refresh moves the list to item 1, so a scroll position is not carried over from one
    // category to the next.
    list->ScrollToItem(1, 1);
    list->RefreshItems();
}

void CategoryListWindow::OnCloseButton()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

GameObject* CategoryListWindow::GetCategoryButton(int32_t index) const
{
    return CategoryAt(categoryButtons, index);
}

GameObject* CategoryListWindow::GetNoticeMark(int32_t index) const
{
    return CategoryAt(noticeMarks, index);
}

NuvraEngine::Behaviour* CategoryListWindow::GetHighlight(int32_t index) const
{
    return CategoryAt(highlights, index);
}

void CategoryListWindow::RegisterClass(Runtime::ClassBuilder<CategoryListWindow>& builder)
{
    builder.Field("highlights", &CategoryListWindow::highlights);
    builder.Field("categoryButtons", &CategoryListWindow::categoryButtons);
    builder.Field("noticeMarks", &CategoryListWindow::noticeMarks);
    builder.Field("tabs", &CategoryListWindow::tabs);
    builder.Field("list", &CategoryListWindow::list);
    builder.Method<&CategoryListWindow::OnCloseButton>("OnCloseButton");
    builder.Method<&CategoryListWindow::SelectCategory>("SelectCategory");
}

void RegisterCategoryListClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations below, so a call that comes back here while they run returns at
    // once.
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterTabGroupClasses();
    RegisterLoopScrollListClasses();
    RegisterActivitySlotClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<CategoryListWindow, WindowBase>(game, "", "CategoryListWindow");
}
