/*
 * Stores the latest tip and asks the UI manager to open the window. There is one set of fields and
 * no queue, so a newer stored tip overwrites the older; the fields are written before ShowWindow,
 * so code that runs on opening reads the new values.
 */
#include "game/windows/prompts/TipWindow.h"

#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void TipWindow::ShowTip(int32_t style, System::String* text, int32_t value, bool)
{
    // Other styles leave the three fields alone: after a tip of style 7, a call with style 3 opens
    // the window while tipStyle stays 7.
    if (style == 7 || style == 8 || style == 9 || style == 12)
    {
        tipText = text;
        tipStyle = style;
        tipValue = value;
    }
    UIMgr* ui = UIMgr::get_Instance();
    if (NuvraEngine::Object::op_Implicit(ui))
        ui->ShowWindow(kWindowId, System::ArrayOf<int32_t>::New(0));
}

void TipWindow::RegisterClass(Runtime::ClassBuilder<TipWindow>& builder)
{
    builder.Field("tipText", &TipWindow::tipText);
    builder.Field("tipStyle", &TipWindow::tipStyle);
    builder.Field("tipValue", &TipWindow::tipValue);
}

void RegisterTipWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<TipWindow, WindowBase>(game, "", "TipWindow");
}
