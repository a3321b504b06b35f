#include "engine/core/Objects/DefaultCursor.h"

#include "engine/core/Objects/Object.h"

namespace Nuvra
{
namespace
{
CursorState* g_CursorState = nullptr;
} // namespace

CursorState& GetCursorState()
{
    if (g_CursorState == nullptr)
        g_CursorState = new CursorState();
    return *g_CursorState;
}

void SetDefaultCursor(Object* texture, float hotspotX, float hotspotY)
{
    CursorState& state = GetCursorState();
    if (texture == nullptr)
        return;
    state.defaultCursor.textureInstanceID = texture->GetInstanceID();
    state.defaultCursor.hotspotX = hotspotX;
    state.defaultCursor.hotspotY = hotspotY;
    state.currentCursor = state.defaultCursor;
    state.cursorSet = true;
}

void CleanupCursorState()
{
    GetCursorState();
    delete g_CursorState;
    g_CursorState = nullptr;
}
} // namespace Nuvra
