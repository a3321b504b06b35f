/*
 * Opens windows 77 and 78 through one shared helper that picks the UI manager call from a flag;
 * only window 78's flag is kept for later reading.
 */
#include "game/windows/stepchain/StepChainMgr.h"

#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

namespace
{
void ShowOrOpen(int32_t window, int32_t flag)
{
    UIMgr* ui = UIMgr::get_Instance();
    // Both calls take an argument array, so a window without arguments gets an empty one, not
    // null.
    auto* none = System::ArrayOf<int32_t>::New(0);
    if (flag != 0)
        ui->ShowWindow(window, none);
    else
        ui->OpenWindow(window, none);
}
} // namespace

void StepChainMgr::SetWindow78Shown(int32_t flag)
{
    // Stored before the UI call, so code run by the opening window already reads the new flag.
    window78Flag = flag;
    ShowOrOpen(kWindow78, flag);
}

void StepChainMgr::OpenWindow77(int32_t flag)
{
    ShowOrOpen(kWindow77, flag);
}

void StepChainMgr::RegisterClass(Runtime::ClassBuilder<StepChainMgr>& builder)
{
    builder.Field("window78Flag", &StepChainMgr::window78Flag);
}

void RegisterStepChainClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<StepChainMgr, System::Object>(game, "", "StepChainMgr");
}
