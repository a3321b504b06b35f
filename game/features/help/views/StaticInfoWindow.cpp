/*
 * Names the information page's window, switches its extra object and passes its two buttons on to
 * the UI manager's navigation; the object reference is the only state it adds.
 */
#include "game/features/help/views/StaticInfoWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

System::String* StaticInfoWindow::GetWindowName() { return System::String::NewUtf8("UI020StaticInfo"); }

void StaticInfoWindow::SetExtraVisible(bool visible)
{
    // Without a live object the call does nothing, so the page also works when none is bound.
    if (NuvraEngine::Object::op_Implicit(extraObject))
        extraObject->SetActive(visible);
}

void StaticInfoWindow::OnHomeClick() { UIMgr::get_Instance()->BackToMain(); }

void StaticInfoWindow::OnBackClick() { UIMgr::get_Instance()->GoBack(); }

void StaticInfoWindow::RegisterClass(Runtime::ClassBuilder<StaticInfoWindow>& builder)
{
    builder.Field("extraObject", &StaticInfoWindow::extraObject, Runtime::kFieldPublic);
    builder.Method<&StaticInfoWindow::SetExtraVisible>("SetExtraVisible");
    builder.Method<&StaticInfoWindow::OnHomeClick>("OnHomeClick");
    builder.Method<&StaticInfoWindow::OnBackClick>("OnBackClick");
}
