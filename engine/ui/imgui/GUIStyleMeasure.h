// Measuring a GUI style's content and choosing the state a style draws: the native content of a
// call (text, tooltip and image of the script's GUIContent, one shared record that the next
// conversion overwrites; a null content reports "GUIContent is null. Use GUIContent.none." and
// converts as empty), the line height of a style's font, the size of a content in a style, its
// height at a width and its narrowest and widest widths, and the state picked from the hover,
// active, on and keyboard-focus flags. Text is laid out through the text mesh cache with the
// style's font (its own, else the default font, else the built-in one; no font measures 0).
// Images are measured in texels. Main thread.
#pragma once

#include "engine/core/Math/Vector2f.h"

#include <cstdint>
#include <string>

struct GUIStyleRecord;
struct GUIStyleStateRecord;

namespace NuvraEngine
{
class GUIContent;
}

// Image positions of a style.
constexpr int32_t kGUIImageLeft = 0, kGUIImageAbove = 1, kGUIImageOnly = 2, kGUITextOnly = 3;

struct GUIContentRecord
{
    std::u16string text;
    std::u16string tooltip;
    // Instance ID of the image texture, 0 for none.
    int32_t image = 0;
};

namespace TextRenderingPrivate
{
struct TextMeshCacheEntry;
}

// The laid-out text of the content in the style's font (style font size and style when
// `styleSizes`), wrapped at `wrapWidth` (0: no wrapping); null without text or font.
TextRenderingPrivate::TextMeshCacheEntry* GetGUIStyleTextEntry(const GUIStyleRecord& style,
                                                                const GUIContentRecord& content, float wrapWidth,
                                                                bool styleSizes);
// The wrap width of the content's text in a rectangle of that size: 0 without word wrap, else the
// padded width less the scaled image left of the text.
float GetGUIStyleWrapWidth(const GUIStyleRecord& style, const GUIContentRecord& content, float width, float height);

// The shared record filled from `content`.
GUIContentRecord& ConvertGUIContent(NuvraEngine::GUIContent* content);

float GetGUIStyleLineHeight(const GUIStyleRecord& style);
Vector2f CalcGUIStyleSize(const GUIStyleRecord& style, const GUIContentRecord& content);
float CalcGUIStyleHeight(const GUIStyleRecord& style, const GUIContentRecord& content, float width);
// Leaves min and max unchanged without a text module to measure with.
void CalcGUIStyleMinMaxWidth(const GUIStyleRecord& style, const GUIContentRecord& content, float& minWidth,
                             float& maxWidth);

// The state index (0 normal ... 7 on-focused) a style draws with; `enabled` is the GUI's flag. A
// state counts only when its background texture exists.
int32_t ChooseGUIStyleState(const GUIStyleRecord& style, bool isHover, bool isActive, bool on, bool hasKeyboardFocus,
                            bool enabled);

// "NuvraEngine.GUIStyle::Internal_GetLineHeight", "Internal_CalcSize", "Internal_CalcHeight" and
// "Internal_CalcMinMaxWidth" ("GetRef" for a style address of 0).
void RegisterGUIStyleMeasureInternalCalls();
