/*
 * Spreads the start-up loads over three steps, each load a coroutine of its own, and then polls a
 * shared count until enough prefabs are in. The routine never holds the tasks it starts; UIMgr's
 * static loaded count is the only link back from them.
 */
#include "game/ui/WindowPreloadRoutine.h"

#include "game/framework/CoroutineMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowLoadTask.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace
{
// The layer each start-up window loads on, in the order of the names.
constexpr UILayer kStartupLayers[UIMgr::kStartupWindowCount] = {
    UILayer::Main,    UILayer::World, UILayer::Popup, UILayer::Feature, UILayer::Main, UILayer::Feature, UILayer::Feature,
    UILayer::Main,    UILayer::Base,  UILayer::Main,  UILayer::Main,    UILayer::Main, UILayer::Main};
} // namespace

// The range excludes end, so (5, 10) starts 5 to 9. Names and layers are matched by index alone:
// index 1 loads the second name on the World layer, so a change to one table needs the same change
// in the other.
void WindowPreloadRoutine::StartLoads(int32_t first, int32_t end)
{
    for (int32_t i = first; i < end; ++i)
        CoroutineMgr::StartRoutine(Runtime::New<WindowLoadTask>(
            owner, System::String::NewUtf8(UIMgr::kStartupWindowNames[i]), kStartupLayers[i]));
}

bool WindowPreloadRoutine::MoveNext()
{
    switch (step)
    {
    case 0:
        owner->RegisterWindowLayers();
        // Must precede the first StartLoads: a reset after a load had finished would drop it from
        // the count, and the wait below could not reach its total.
        UIMgr::SetLoadedWindowCount(0.0f);
        StartLoads(0, 5);
        step = 1;
        return true;
    case 1:
        StartLoads(5, 10);
        step = 2;
        return true;
    case 2:
        StartLoads(10, UIMgr::kStartupWindowCount);
        step = 3;
        // The count is tested in the same step that starts the last batch; later calls enter at
        // case 3 and repeat only the test.
        [[fallthrough]];
    case 3:
        // Whole numbers this small are exact in a float, so 12 waits and 13 ends.
        if (UIMgr::GetLoadedWindowCount() < static_cast<float>(UIMgr::kStartupWindowCount))
            return true;
        step = 4;
        return false;
    default: return false;
    }
}

void WindowPreloadRoutine::RegisterClass(Runtime::ClassBuilder<WindowPreloadRoutine>& builder)
{
    builder.Field("owner", &WindowPreloadRoutine::owner);
    builder.Field("step", &WindowPreloadRoutine::step);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&WindowPreloadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&WindowPreloadRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
