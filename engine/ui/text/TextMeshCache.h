// The text mesh cache: laid-out texts kept as engine meshes for as long as the same text with the
// same settings is asked for at least every 5 frames (TextMesh, GUIText and the immediate-mode
// GUI ask), and the cursor queries of text editing over them. One global list searched in order;
// entries are evicted by the once-per-frame collection or all at once by a flush. A caller may
// keep an entry only until the next collection or flush. Main thread only.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Rectf.h"
#include "engine/core/Math/Vector2f.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Mesh;

namespace TextRenderingPrivate
{
class Font;

struct TextMeshCacheEntry
{
    // The entry's mesh and its instance ID (the mesh can be destroyed behind the cache, as by the
    // destruction of every object at shutdown: the cache then drops it without touching it).
    Mesh* mesh = nullptr;
    int32_t meshID = 0;
    int32_t font = 0;
    float xOffset = 0.0f, yOffset = 0.0f, width = 0.0f, height = 0.0f;
    int32_t anchor = 0;
    bool pixelCorrect = false;
    float wrapWidth = 0.0f;
    int32_t alignment = 0;
    float lineSpacing = 1.0f;
    float tabSize = 4.0f;
    bool richText = false;
    int32_t fontSize = 0;
    float sizeScale = 1.0f;
    int32_t fontStyle = 0;
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    std::vector<uint16_t> text;
    std::vector<Vector2f> cursors;
    int32_t lastUsedFrame = 0;
};

struct TextMeshSettings
{
    int32_t anchor = 0;
    // 3 takes the anchor's column.
    int32_t alignment = 0;
    bool richText = true;
    bool pixelCorrect = false;
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int32_t fontSize = 0;
    float wrapWidth = 0.0f;
    float tabSize = 4.0f;
    float lineSpacing = 1.0f;
    float sizeScale = 1.0f;
    int32_t fontStyle = 0;
};

// The entry of a text (null font: the built-in "Arial.ttf"); anchor 9 matches any anchor and
// alignment. Null only when there is no font at all.
TextMeshCacheEntry* GetCachedTextMesh(const uint16_t* text, int32_t length, Font* font,
                                      const TextMeshSettings& settings);
Vector2f GetCursorPosition(const TextMeshCacheEntry& entry, const Rectf& rect, int32_t index);
int32_t GetCursorIndex(const TextMeshCacheEntry& entry, const Rectf& rect, const Vector2f& position);
// Where a laid-out text starts inside a rectangle by its anchor (0 upper left ... 8 lower right;
// column = anchor modulo 3, row = anchor / 3): x = rect x, rect x + width / 2 or rect x + width;
// y = rect y, (rect y + rect y + rect height - text height) / 2 or rect y + rect height - text
// height; each floor(v + 0.5) when pixel correct; (0, 0) for anchors outside 0..8. The
// immediate-mode GUI places its texts with it too.
Vector2f GetTextOriginInRect(int anchor, bool pixelCorrect, float textHeight, const Rectf& rect);
Vector2f GetTextOriginInRect(const TextMeshCacheEntry& entry, const Rectf& rect);
// A mesh of the text memory label, reset, loaded and hidden (hide flags 61): the cache's and
// TextMesh's.
Mesh* CreateHiddenTextMesh();
// Drops entries last used more than 5 frames ago (player-loop hook, once per frame).
void GarbageCollectTextMeshCache();
void FlushTextMeshCache();
size_t GetTextMeshCacheSize();
} // namespace TextRenderingPrivate
