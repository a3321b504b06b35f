// The process-wide cursor record: the default cursor (texture instance ID and hot spot) the player
// settings name, and the current cursor. Created on first use, freed at engine shutdown by
// `CleanupCursorState`. Main thread only.
#pragma once

#include <cstdint>
#include <map>

namespace Nuvra
{
class Object;

struct CursorImage
{
    int32_t textureInstanceID = 0;
    float hotspotX = 0.0f;
    float hotspotY = 0.0f;
};

struct CursorState
{
    CursorImage defaultCursor;
    CursorImage currentCursor;
    bool cursorSet = false;
    // Cursors by texture instance ID.
    std::map<int32_t, CursorImage> cursors;
};

// With a texture: it becomes the default and the current cursor and the cursor-set flag is
// raised. With null only the record's existence is ensured.
void SetDefaultCursor(Object* texture, float hotspotX, float hotspotY);
// The record, created when absent.
CursorState& GetCursorState();
// Creates the record when absent, then frees it.
void CleanupCursorState();
} // namespace Nuvra
