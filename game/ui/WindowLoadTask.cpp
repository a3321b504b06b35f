/*
 * Turns a window name into a registered window in two coroutine steps with the asset load between
 * them. The holder made in the first step is handed to the load routine and read in the second, so
 * it carries the result across the wait. The UIMgr in owner supplies the parent and takes the
 * finished window, while the static loaded count tells WindowPreloadRoutine how far the loads have
 * come.
 */
#include "game/ui/WindowLoadTask.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

bool WindowLoadTask::MoveNext()
{
    current = nullptr;
    switch (step)
    {
    case 0:
        handle = Runtime::New<ObjectHolder>();
        // For example, UI012_Shop gives UI012, which serves as the asset name, the clone's name
        // and the name in the log lines.
        shortName = Runtime::Ref<System::String>(name)->Substring(0, kPrefabNameLength);
        step = 1;
        current = dynamic_cast<System::Object*>(ResUpdateMgr::LoadAssetRoutine<NuvraEngine::Object>(shortName, handle));
        return true;
    case 1:
    {
        step = 2;
        NuvraEngine::Object* asset = handle->get_Value();
        if (NuvraEngine::Object::op_Implicit(asset))
        {
            // An asset that is not a GameObject turns into null in the cast, and Ref stops it
            // there before the clone is used.
            clone = Runtime::Ref<NuvraEngine::GameObject>(Runtime::As<NuvraEngine::GameObject>(NuvraEngine::Object::Instantiate(asset)));
            window = clone->GetComponent<WindowBase>();
            if (window != nullptr)
            {
                clone->set_name(shortName);
                // False keeps the clone's local placement under the new parent instead of its
                // world placement. Only the other branch stores the layer in the window; a world
                // window keeps the value it already had.
                if (layer == UILayer::World)
                    Runtime::Ref<NuvraEngine::Transform>(clone->get_transform())
                        ->SetParent(Runtime::Ref<UIMgr>(owner)->GetWorldCanvas()->get_transform(), false);
                else
                {
                    Runtime::Ref<UIMgr>(owner)->AttachToLayer(clone, layer);
                    window->SetLayer(layer);
                }
                // Has to come before the registration, since it parses the id that GetWindowId
                // returns. That id comes from the window's own GetWindowName, not from the name
                // this task was given.
                window->InitAfterLoad();
                owner->RegisterWindow(window->GetWindowId(), window);
            }
            else
            {
                // Left in the scene where it was made, unregistered.
                NuvraEngine::Debug::Log(System::StringFormatter::Format(kNoWindowFormat, {shortName}));
            }
            // Outside the test for a window component, so a prefab without one still counts;
            // otherwise a preload waiting for its full number would not end.
            UIMgr::AddLoadedWindow();
        }
        else
        {
            NuvraEngine::Debug::LogError(System::StringFormatter::Format(kMissingPrefabFormat, {shortName}));
        }
        // Reached with or without an asset, so the holder does not keep its value after the task
        // ends.
        handle->Clear();
        return false;
    }
    default: return false;
    }
}

void WindowLoadTask::RegisterClass(Runtime::ClassBuilder<WindowLoadTask>& builder)
{
    builder.Field("name", &WindowLoadTask::name);
    builder.Field("layer", &WindowLoadTask::layer);
    builder.Field("handle", &WindowLoadTask::handle);
    builder.Field("shortName", &WindowLoadTask::shortName);
    builder.Field("clone", &WindowLoadTask::clone);
    builder.Field("window", &WindowLoadTask::window);
    builder.Field("owner", &WindowLoadTask::owner);
    builder.Field("step", &WindowLoadTask::step);
    builder.Field("current", &WindowLoadTask::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&WindowLoadTask::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&WindowLoadTask::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
