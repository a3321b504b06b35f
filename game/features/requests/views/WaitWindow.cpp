/*
 * Turns each show of the wait window into one of two looks, or hides it again. OnInit makes sure
 * of the backdrop, OnVisible and OnShow pick the mode, and SetMode alone changes the look and the
 * recorded mode.
 */
#include "game/features/requests/views/WaitWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/String.h"

System::String* WaitWindow::GetWindowName()
{
    return System::String::NewUtf8("UI003Wait");
}

void WaitWindow::OnInit()
{
    // A backdrop set by the layout is kept; the search by name is only the fallback.
    if (!NuvraEngine::Object::op_Implicit(backdrop))
        backdrop = FindChildComponent<NuvraEngine::UI::Image>(get_gameObject(), System::String::NewUtf8("Backdrop"));
}

void WaitWindow::OnVisible(bool visible)
{
    if (visible)
        SetMode(0);
}

void WaitWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    if (args != nullptr && args->GetLength() == 1)
    {
        SetMode(args->At(0));
        return;
    }
    UIMgr* ui = UIMgr::get_Instance();
    if (NuvraEngine::Object::op_Implicit(ui))
        ui->HideWindow(kWindowId, true);
}

void WaitWindow::SetMode(int32_t mode)
{
    if (mode != 0 && mode != 1)
        return;
    // Refused before appliedMode is written, so the look and the reported mode of the blocking
    // wait both stay.
    if (mode == 1 && RequestWaitMgr::get_Instance()->IsBusy())
        return;
    appliedMode = mode;
    // Alpha is out of 255: 42 is about 0.16, and 1 is about 0.004.
    if (NuvraEngine::Object::op_Implicit(backdrop))
        backdrop->set_color(NuvraEngine::Color32{0, 0, 0, static_cast<uint8_t>(mode == 0 ? 42 : 1)}.ToColor());
    if (NuvraEngine::Object::op_Implicit(indicator))
        indicator->SetActive(mode == 0);
}

void WaitWindow::RegisterClass(Runtime::ClassBuilder<WaitWindow>& builder)
{
    // The layout's references, stored with the prefab (the sign has no name to be found by).
    builder.Field("backdrop", &WaitWindow::backdrop, Runtime::kFieldPublic);
    builder.Field("indicator", &WaitWindow::indicator, Runtime::kFieldPublic);
    builder.Field("appliedMode", &WaitWindow::appliedMode);
}
