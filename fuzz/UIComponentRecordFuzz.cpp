// UI component records (the UI writer's layout and field bytes) through the script-field safe
// read into a Text, a RawImage or a Mask (the first byte picks which) on an inactive element, then
// the element is woken (activated: Awake, OnEnable, a rebuild pass) and destroyed, and the frame's
// finalizer pump runs as the player's loop runs it (without it every run's finalizable managed
// objects, and all they reach, stay queued: the heap grows by kilobytes a run). A refused record
// is no finding; a crash, a hang or a sanitizer report is.
#include "UIFuzzSetup.h"

#include "engine/scripting/api/core/Object.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GarbageCollector.h"
#include "tools/ui/UIComponentRecord.h"

#include <string>

namespace
{
template <class T>
void ReadAndWake(NuvraEngine::GameObject* element, const uint8_t* data, size_t size)
{
    T* component = element->AddComponent<T>();
    std::string error;
    if (component != nullptr)
        ReadUIComponentRecord(data, size, component, Runtime::ClassOf<T>(), error);
    element->SetActive(true);
    NuvraEngine::UI::CanvasUpdateRegistry::GetInstance().PerformUpdate();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NuvraEngine::GameObject* canvas = InitializeUIFuzz();
    if (size < 1)
        return 0;
    NuvraEngine::GameObject* element = MakeUIFuzzElement(canvas);
    switch (data[0] % 3)
    {
    case 0: ReadAndWake<NuvraEngine::UI::Text>(element, data + 1, size - 1); break;
    case 1: ReadAndWake<NuvraEngine::UI::RawImage>(element, data + 1, size - 1); break;
    default: ReadAndWake<NuvraEngine::UI::Mask>(element, data + 1, size - 1); break;
    }
    NuvraEngine::Object::DestroyImmediate(element);
    Runtime::GarbageCollector::RunPendingFinalizers();
    return 0;
}
