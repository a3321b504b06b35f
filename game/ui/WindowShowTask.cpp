/*
 * Loads a window that is not there yet and shows it with the arguments of the request. The first
 * step marks the id as loading and waits on a WindowLoadTask; the second looks the window up in
 * UIMgr, since the load task reports nothing back directly.
 */
#include "game/ui/WindowShowTask.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowLoadTask.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/StringFormatter.h"

System::String* WindowShowTask::WindowNameOf(int32_t id)
{
    return System::StringFormatter::Format(UIMgr::kWindowNameFormat, {Runtime::Box<int32_t>(id)});
}

bool WindowShowTask::MoveNext()
{
    current = nullptr;
    switch (step)
    {
    case 0:
        // Another task already has this id, so this one ends without showing anything and its
        // arguments go unused. It also leaves the other task's loading mark in place.
        if (owner->IsLoadingWindow(windowId))
            break;
        owner->AddLoadingId(windowId);
        prefabName = WindowNameOf(windowId);
        layer = owner->GetWindowLayerOf(windowId);
        UIMgr::BeginLoadWait(windowId);
        step = 1;
        // A routine of its own, so that a load that fails still lets the second step run.
        current = CoroutineMgr::StartRoutine(Runtime::New<WindowLoadTask>(owner, prefabName, layer))->get_Coroutine();
        return true;
    case 1:
        // Closes the wait opened in the first step, whether or not the load brought a window.
        UIMgr::EndLoadWait(windowId);
        // Null when nothing was registered under this id, as after a missing prefab; then there is
        // nothing to show.
        if (owner->GetWindow(windowId) != nullptr)
            owner->ShowWindow(windowId, arguments);
        // Removed only after ShowWindow, so a task for the same id that starts during that call
        // still ends in its first step.
        owner->RemoveLoadingId(windowId);
        break;
    default: break;
    }
    // Each way out of the switch comes through here, so further calls reach the default case and
    // do nothing.
    step = 2;
    return false;
}

void WindowShowTask::RegisterClass(Runtime::ClassBuilder<WindowShowTask>& builder)
{
    builder.Field("windowId", &WindowShowTask::windowId);
    builder.Field("arguments", &WindowShowTask::arguments);
    builder.Field("prefabName", &WindowShowTask::prefabName);
    builder.Field("layer", &WindowShowTask::layer);
    builder.Field("owner", &WindowShowTask::owner);
    builder.Field("step", &WindowShowTask::step);
    builder.Field("current", &WindowShowTask::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&WindowShowTask::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&WindowShowTask::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
