// Drawing a GUI style: the background of the chosen state as a nine-slice (grown by the overflow)
// through the texture-clip material, the content (text through the text-clip material, image
// through the texture-clip material) laid out in the padded rectangle, clipped to it when the
// style clips and the content does not fit; the text cursor, the selection and the composition
// underline of text input with the built-in white texture; the positions and indices of
// characters; and the three controls the native side implements (label, button, toggle).
//
// Everything draws into the current clip of the GUI state (its visible rectangle culls
// vertically only) with the GUI's tints; a disabled GUI draws the normal state at half alpha.
// Draws happen only with a graphics device; without the text module or a font, text is skipped.
// Main thread only.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Rectf.h"
#include "engine/core/Math/Vector2f.h"

#include <cstdint>

struct GUIContentRecord;
struct GUIStyleRecord;
class GUIRuntimeState;

struct GUIContentLayout
{
    Rectf textRect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    Rectf imageRect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    Vector2f contentSize = Vector2f(0.0f, 0.0f);
};

// Places text of size `text` and an image of `image` texels inside `padded` by image position and
// alignment, moved by the content offset; rectangles not set stay (0, 0, 0, 0).
GUIContentLayout LayoutGUIContent(const Rectf& padded, int32_t imagePosition, int32_t alignment, const Vector2f& image,
                                  const Vector2f& text, const Vector2f& contentOffset);

// The rectangle less the style's padding.
Rectf GUIStylePaddedRect(const GUIStyleRecord& style, const Rectf& rect);

void DrawGUIStyle(GUIRuntimeState& state, const GUIStyleRecord& style, const Rectf& rect,
                  const GUIContentRecord& content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
// Hover, active and keyboard focus from the control's ID and the mouse.
void DrawGUIStyleControl(GUIRuntimeState& state, const GUIStyleRecord& style, const Rectf& rect,
                         const GUIContentRecord& content, int32_t controlID, bool on);
void DrawGUIStyleWithTextSelection(GUIRuntimeState& state, const GUIStyleRecord& style, const Rectf& rect,
                                   const GUIContentRecord& content, bool isHover, bool isActive, bool on,
                                   bool hasKeyboardFocus, bool drawAsComposition, int32_t firstIndex,
                                   int32_t lastIndex, const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor);
void DrawGUIStyleCursor(GUIRuntimeState& state, const GUIStyleRecord& style, const Rectf& rect,
                        const GUIContentRecord& content, int32_t index, const ColorRGBAf& color);

// (0, 0) and 0 without a text to lay out.
Vector2f GetGUIStyleCursorPixelPosition(const GUIStyleRecord& style, const Rectf& rect, const GUIContentRecord& content,
                                        int32_t index);
int32_t GetGUIStyleCursorStringIndex(const GUIStyleRecord& style, const Rectf& rect, const GUIContentRecord& content,
                                     const Vector2f& point);

// The controls (hint 2001146706 for the button's ID).
constexpr int32_t kGUIButtonHint = 2001146706;
bool DoGUIButton(GUIRuntimeState& state, const Rectf& rect, const GUIContentRecord& content, const GUIStyleRecord& style);
bool DoGUIToggle(GUIRuntimeState& state, const Rectf& rect, int32_t controlID, bool value,
                 const GUIContentRecord& content, const GUIStyleRecord& style);
void DoGUILabel(GUIRuntimeState& state, const Rectf& rect, const GUIContentRecord& content, const GUIStyleRecord& style);

// "NuvraEngine.GUI::INTERNAL_CALL_DoLabel", "...DoButton", "...DoToggle" and the style's
// "Internal_Draw", "INTERNAL_CALL_Internal_Draw2", "Internal_DrawWithTextSelection",
// "INTERNAL_CALL_Internal_DrawCursor", "INTERNAL_CALL_Internal_GetCursorPixelPosition",
// "INTERNAL_CALL_Internal_GetCursorStringIndex".
void RegisterGUIStyleDrawInternalCalls();
