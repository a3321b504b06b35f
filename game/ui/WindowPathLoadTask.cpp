/*
 * Does the whole load in the first MoveNext, from path to registered window, because
 * Resources::Load returns its result at once. The true it then returns with a null current only
 * gives the caller one pause, and the next call ends the routine. UIMgr supplies the path format
 * and the layer root and takes the window at the end.
 */
#include "game/ui/WindowPathLoadTask.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Resources.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/ui/WindowLoadTask.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/Type.h"

bool WindowPathLoadTask::MoveNext()
{
    current = nullptr;
    // Step is raised just below, before any work, so a second call cannot load or clone again,
    // even after an early return.
    if (step != 0)
        return false;
    step = 1;
    shortName = Runtime::Ref<System::String>(name)->Substring(0, WindowLoadTask::kPrefabNameLength);
    // The prefix and the shortened name fill the format in that order; a name like UI034Bag
    // contributes UI034.
    System::String* path = System::StringFormatter::Format(UIMgr::kWindowPathFormat, {pathPrefix, shortName});
    loaded = NuvraEngine::Resources::Load(path, NuvraEngine::TypeOf<NuvraEngine::Object>());
    if (!NuvraEngine::Object::op_Implicit(loaded))
        return true;
    clone = Runtime::Ref<NuvraEngine::GameObject>(Runtime::As<NuvraEngine::GameObject>(NuvraEngine::Object::Instantiate(loaded)));
    clone->set_name(shortName);
    // The layer's numeric value selects the root, and false keeps the clone's local placement
    // under it. Parenting comes before the component check, so a clone without a window stays
    // under this root, named but not registered.
    Runtime::Ref<NuvraEngine::Transform>(clone->get_transform())
        ->SetParent(Runtime::Ref<UIMgr>(owner)->GetLayerRoot(static_cast<int32_t>(layer))->get_transform(), false);
    window = clone->GetComponent<WindowBase>();
    if (window == nullptr)
        return true;
    // Sets the window id, so the registration must follow it.
    window->InitAfterLoad();
    owner->RegisterWindow(window->GetWindowId(), window);
    return true;
}

void WindowPathLoadTask::RegisterClass(Runtime::ClassBuilder<WindowPathLoadTask>& builder)
{
    builder.Field("name", &WindowPathLoadTask::name);
    builder.Field("pathPrefix", &WindowPathLoadTask::pathPrefix);
    builder.Field("layer", &WindowPathLoadTask::layer);
    builder.Field("shortName", &WindowPathLoadTask::shortName);
    builder.Field("loaded", &WindowPathLoadTask::loaded);
    builder.Field("clone", &WindowPathLoadTask::clone);
    builder.Field("window", &WindowPathLoadTask::window);
    builder.Field("owner", &WindowPathLoadTask::owner);
    builder.Field("step", &WindowPathLoadTask::step);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&WindowPathLoadTask::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&WindowPathLoadTask::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
