/*
 * Makes the UI event handler interfaces known to the runtime, all in one image and under one
 * namespace name. A new handler interface needs its own line here as well as its declaration in
 * the header.
 */
#include "engine/ui/events/EventInterfaces.h"

#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine::UI
{
void RegisterEventHandlerInterfaces(Runtime::Image* image)
{
    // The runtime namespace differs from the C++ one, NuvraEngine::UI, so lookups by name have to
    // use this string.
    constexpr const char* kNamespace = "NuvraEngine.EventSystems";
    // The common base is registered ahead of the interfaces that derive from it.
    Runtime::RegisterInterface<IEventSystemHandler>(image, kNamespace, "IEventSystemHandler");
    // From here on each literal repeats the kTypeName of its interface; the two must be changed
    // together.
    Runtime::RegisterInterface<IPointerEnterHandler>(image, kNamespace, "IPointerEnterHandler");
    Runtime::RegisterInterface<IPointerExitHandler>(image, kNamespace, "IPointerExitHandler");
    Runtime::RegisterInterface<IPointerDownHandler>(image, kNamespace, "IPointerDownHandler");
    Runtime::RegisterInterface<IPointerUpHandler>(image, kNamespace, "IPointerUpHandler");
    Runtime::RegisterInterface<IPointerClickHandler>(image, kNamespace, "IPointerClickHandler");
    Runtime::RegisterInterface<IBeginDragHandler>(image, kNamespace, "IBeginDragHandler");
    Runtime::RegisterInterface<IInitializePotentialDragHandler>(image, kNamespace, "IInitializePotentialDragHandler");
    Runtime::RegisterInterface<IDragHandler>(image, kNamespace, "IDragHandler");
    Runtime::RegisterInterface<IEndDragHandler>(image, kNamespace, "IEndDragHandler");
    Runtime::RegisterInterface<IDropHandler>(image, kNamespace, "IDropHandler");
    Runtime::RegisterInterface<IScrollHandler>(image, kNamespace, "IScrollHandler");
    Runtime::RegisterInterface<IUpdateSelectedHandler>(image, kNamespace, "IUpdateSelectedHandler");
    Runtime::RegisterInterface<ISelectHandler>(image, kNamespace, "ISelectHandler");
    Runtime::RegisterInterface<IDeselectHandler>(image, kNamespace, "IDeselectHandler");
    Runtime::RegisterInterface<IMoveHandler>(image, kNamespace, "IMoveHandler");
    Runtime::RegisterInterface<ISubmitHandler>(image, kNamespace, "ISubmitHandler");
    Runtime::RegisterInterface<ICancelHandler>(image, kNamespace, "ICancelHandler");}
} // namespace NuvraEngine::UI
