/*
 * Shows one category of TabbedListMgr at a time and keeps the buttons, notice marks and highlights
 * in step with the manager. InitWidgets finds the prefab's parts, OnVisible starts from the
 * manager's stored category, and SelectCategory lays out the buttons, stores the choice and
 * refreshes the list. The list's lines then read the manager themselves, so the choice has to be
 * stored before the list is refreshed. Categories count from 1 in the manager and from 0 in the
 * window, and the calls between them add or take off one.
 */
#include "game/features/categories/views/CategoryListWindow.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/features/categories/TabbedListMgr.h"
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
// A part that is absent or fails the engine's object test comes back as a plain null, so callers
// can check it with an ordinary pointer test.
GameObject* Named(GameObject* window, const std::string& name)
{
    GameObject* found = UIUtil::FindChildByName(window, System::String::NewUtf8(name.c_str()));
    return Object::op_Implicit(found) ? found : nullptr;
}

template <class T>
T* At(System::ArrayOf<T*>* values, int32_t index)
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
    highlights = System::ArrayOf<NuvraEngine::Behaviour*>::New(TabbedListMgr::kCategoryCount);
    categoryButtons = System::ArrayOf<GameObject*>::New(TabbedListMgr::kCategoryCount);
    noticeMarks = System::ArrayOf<GameObject*>::New(TabbedListMgr::kCategoryCount);
    for (int32_t i = 0; i < TabbedListMgr::kCategoryCount; ++i)
    {
        const std::string n = std::to_string(i + 1);
        // The parts are numbered from 1 but stored from 0, so Highlight1 lands in slot 0. A
        // missing part leaves its own slot unset and does not shift the others.
        if (GameObject* highlight = Named(self, "Highlight" + n))
            highlights->At(i) = highlight->GetComponent<NuvraEngine::Behaviour>();
        categoryButtons->At(i) = Named(self, "Category" + n);
        noticeMarks->At(i) = Named(self, "Notice" + n);
    }
    if (GameObject* group = Named(self, kTabsName))
        tabs = group->GetComponent<TabGroup>();
    if (GameObject* listObject = Named(self, kListName))
        list = listObject->GetComponent<LoopScrollList>();
}

void CategoryListWindow::OnInit()
{
    if (Object::op_Implicit(list))
        list->EnsureInit();
}

void CategoryListWindow::OnVisible(bool visible)
{
    // Hiding leaves the selection in the manager, so the next showing returns to the same
    // category.
    if (!visible)
        return;
    const int32_t category = TabbedListMgr::get_Instance()->GetSelectedCategory();
    if (Object::op_Implicit(tabs))
        tabs->Select(category - 1);
    // Called directly as well, so the buttons and the list are filled even when the prefab has no
    // tab group.
    SelectCategory(category - 1);
}

void CategoryListWindow::SelectCategory(int32_t index)
{
    TabbedListMgr* mgr = TabbedListMgr::get_Instance();
    // Counts the buttons placed so far, not the categories passed, which closes the gap an empty
    // category leaves. With entries in categories 1 and 3 only, the buttons stand at x -276 and at
    // 1 * 144 - 276 = -132.
    int32_t shown = 0;
    for (int32_t i = 0; categoryButtons != nullptr && i < categoryButtons->GetLength(); ++i)
    {
        GameObject* button = At(categoryButtons, i);
        GameObject* mark = At(noticeMarks, i);
        if (mgr->CountOf(i + 1) <= 0)
        {
            if (mark != nullptr && Object::op_Implicit(mark))
                mark->SetActive(false);
            if (button != nullptr && Object::op_Implicit(button))
                button->SetActive(false);
            continue;
        }
        if (mark != nullptr && Object::op_Implicit(mark))
            mark->SetActive(mgr->HasNotice(i + 1));
        if (button != nullptr && Object::op_Implicit(button))
        {
            button->SetActive(true);
            const int32_t x = shown * kButtonStep + kFirstButtonX;
            button->get_transform()->set_localPosition(NuvraEngine::Vector3{static_cast<float>(x), static_cast<float>(kButtonY), 0.0f});
        }
        ++shown;
    }
    for (int32_t j = 0; highlights != nullptr && j < highlights->GetLength(); ++j)
        if (NuvraEngine::Behaviour* highlight = At(highlights, j); highlight != nullptr && Object::op_Implicit(highlight))
            highlight->set_enabled(j == index);
    mgr->SetSelectedCategory(index + 1);
    RefreshList();
}

void CategoryListWindow::RefreshList()
{
    if (!Object::op_Implicit(list))
        return;
    const int32_t count = TabbedListMgr::get_Instance()->CountOfSelected();
    // Four entries give six places with the last two blank, while seven entries give seven. The
    // count is set before the scroll and the refill so that both work on the new category's items.
    list->SetItemCount(kItemsPerLine, count > kLeastPlaces ? count : kLeastPlaces);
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
    return At(categoryButtons, index);
}

GameObject* CategoryListWindow::GetNoticeMark(int32_t index) const
{
    return At(noticeMarks, index);
}

NuvraEngine::Behaviour* CategoryListWindow::GetHighlight(int32_t index) const
{
    return At(highlights, index);
}

// Each present label and mark is written on every call, blank ones included, because the list
// reuses its lines and their old contents would otherwise remain.
void CategoryEntryLine::Fill(int32_t line)
{
    const TabbedListMgr* mgr = TabbedListMgr::get_Instance();
    const int32_t count = mgr->CountOfSelected();
    const int32_t places = labels != nullptr ? labels->GetLength() : 0;
    for (int32_t place = 0; place < places; ++place)
    {
        const int32_t index = line * CategoryListWindow::kItemsPerLine + place;
        const bool held = line >= 0 && index < count;
        const TabbedListEntry entry = held ? mgr->GetEntry(mgr->GetSelectedCategory(), index) : TabbedListEntry{};
        if (NuvraEngine::UI::Text* label = At(labels, place); label != nullptr && Object::op_Implicit(label))
            label->set_text(System::String::NewUtf8(held ? std::to_string(entry.id).c_str() : ""));
        if (GameObject* mark = At(marks, place); mark != nullptr && Object::op_Implicit(mark))
            mark->SetActive(held && entry.notice);
    }
}

void CategoryEntryLine::RegisterClass(Runtime::ClassBuilder<CategoryEntryLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("labels", &CategoryEntryLine::labels, Runtime::kFieldPublic);
    builder.Field("marks", &CategoryEntryLine::marks, Runtime::kFieldPublic);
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
    s_Registered = true;
    // The classes the window holds as fields are registered before the window, and the entry type
    // before the manager that keeps arrays of it.
    RegisterGameUIClasses();
    RegisterTabGroupClasses();
    RegisterLoopScrollListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<TabbedListEntry>(game, "", "TabbedListEntry");
    Runtime::RegisterClass<TabbedListMgr, System::Object>(game, "", "TabbedListMgr");
    Runtime::RegisterClass<CategoryListWindow, WindowBase>(game, "", "CategoryListWindow");
    Runtime::RegisterClass<CategoryEntryLine, NuvraEngine::MonoBehaviour>(game, "", "CategoryEntryLine");
}
