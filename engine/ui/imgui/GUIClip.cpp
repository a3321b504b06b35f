/*
 * Forwards clip pushes and pops to the native GUI state through two internal calls bound by
 * signature string, and registers both methods by name.
 */
#include "engine/ui/imgui/GUIClip.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine
{
namespace
{
InternalCall<void(Rect*, Vector2*, Vector2*, int32_t)> s_GUIClipPush{
    "NuvraEngine.GUIClip::INTERNAL_CALL_Push(NuvraEngine.Rect&,NuvraEngine.Vector2&,NuvraEngine.Vector2&,System.Boolean)"};
InternalCall<void()> s_GUIClipPop{"NuvraEngine.GUIClip::Pop()"};
} // namespace

void GUIClip::Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset)
{
    // The native call takes the structures by address and the flag as a 32-bit integer.
    s_GUIClipPush(&screenRect, &scrollOffset, &renderOffset, resetOffset ? 1 : 0);
}

void GUIClip::Pop()
{
    s_GUIClipPop();
}

void GUIClip::RegisterClass(Runtime::ClassBuilder<GUIClip>& builder)
{
    builder.Method<&GUIClip::Push>("Push");
    builder.Method<&GUIClip::Pop>("Pop");
}
} // namespace NuvraEngine
