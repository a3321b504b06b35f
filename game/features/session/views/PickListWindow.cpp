#include "game/features/session/views/PickListWindow.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/features/session/ChoiceListMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::GameObject;
using NuvraEngine::Object;

namespace
{
GameObject* PickPart(GameObject* window, const char* name)
{
    GameObject* found = UIUtil::FindChildByName(window, System::String::NewUtf8(name));
    return Object::op_Implicit(found) ? found : nullptr;
}

void ShowMark(NuvraEngine::Component* mark, bool shown)
{
    if (mark != nullptr && Object::op_Implicit(mark))
        mark->get_gameObject()->SetActive(shown);
}
} // namespace

System::String* PickListWindow::GetWindowName()
{
    return System::String::NewUtf8("Wi116PickList");
}

void PickListWindow::InitWidgets()
{
    GameObject* self = get_gameObject();
    if (GameObject* part = PickPart(self, kTitleName))
        title = part->GetComponent<NuvraEngine::UI::Text>();
    if (GameObject* part = PickPart(self, kServerMarkName))
        serverMark = part->get_transform();
    if (GameObject* part = PickPart(self, kLineMarkName))
        lineMark = part->get_transform();
    if (GameObject* part = PickPart(self, kListName))
        list = part->GetComponent<LoopScrollList>();
}

void PickListWindow::OnInit()
{
    if (list != nullptr && Object::op_Implicit(list) && list->get_isActiveAndEnabled())
        list->EnsureInit();
}

void PickListWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    ChoiceListMgr::get_Instance()->SetMode(0);
    ShowTitle();
    RefreshList();
}

void PickListWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    const int32_t count = args != nullptr ? args->GetLength() : 0;
    if (count != 1)
        HideSelf();
    if (count == 0)
        return;
    ChoiceListMgr::get_Instance()->SetMode(args->At(0));
    ShowTitle();
    RefreshList();
}

void PickListWindow::ShowTitle()
{
    const int32_t mode = ChoiceListMgr::get_Instance()->get_Mode();
    if (title != nullptr && Object::op_Implicit(title))
        title->set_text(mode == 0   ? TextUtil::GetText(kServerTitleText)
                        : mode == 1 ? TextUtil::GetText(kLineTitleText)
                                    : System::String::GetEmpty());
    ShowMark(serverMark, mode == 0);
    ShowMark(lineMark, mode == 1);
}

void PickListWindow::RefreshList()
{
    if (list == nullptr || !Object::op_Implicit(list))
        return;
    list->SetItemCount(kItemsPerLine, ChoiceListMgr::get_Instance()->GetCount());
    list->ScrollToItem(kItemsPerLine, 0);
    list->RefreshItems();
}

void PickListWindow::HideSelf()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kWindowId, true);
}

void PickListWindow::OnCloseButton()
{
    HideSelf();
    ChoiceListMgr* mgr = ChoiceListMgr::get_Instance();
    if (mgr->get_Mode() == 0)
        mgr->RefreshLoginWindow();
}

void PickListWindow::OnSecondCloseButton()
{
    HideSelf();
}

void PickListWindow::RegisterClass(Runtime::ClassBuilder<PickListWindow>& builder)
{
    builder.Field("title", &PickListWindow::title);
    builder.Field("serverMark", &PickListWindow::serverMark);
    builder.Field("lineMark", &PickListWindow::lineMark);
    builder.Field("list", &PickListWindow::list);
    builder.Method<&PickListWindow::OnCloseButton>("OnCloseButton");
    builder.Method<&PickListWindow::OnSecondCloseButton>("OnSecondCloseButton");
}

void RegisterPickListWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterLoopScrollListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<PickListWindow, WindowBase>(game, "", "PickListWindow");
}
