#include "engine/gfx/lighting/gi/GIDebugView.h"

#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Utilities/Clock.h"
#include "engine/gfx/lighting/gi/EnlightenRuntimeManager.h"

namespace GIDebugView
{
GIDebugViewState& GetState()
{
    static GIDebugViewState state;
    return state;
}

void OnCameraRendered()
{
    if (!IsWorldPlaying() || !HasEnlightenRuntimeManager())
        return;
    GIDebugViewState& state = GetState();
    if (state.cycling && !state.paused)
    {
        const double now = GetTimeSinceStartup();
        if (now > state.nextSwitchTime)
        {
            state.nextSwitchTime = now + state.cycleInterval;
            ++state.listIndex;
        }
    }
    if (Nuvra::Object::IDToPointer(state.selectedInstanceID) == nullptr)
        return;
    // A selection exists only when a development tool sets one; the overlay it would draw is
    // that tool's.
}
} // namespace GIDebugView
