/*
 * Draws GUI styles through the current clip and maps between character indices and pixel positions
 * in their text. The static functions near the end receive the script calls, turn pointers into
 * records and rectangles, fetch the GUI state and pass on to the public functions. A style draw
 * settles its rectangle, picks one state of the style, then draws the background followed by the
 * content, with text input marks in between. The draws share the loaded clip-texture matrix, so
 * their order matters: the background loads the visible rectangle and later steps narrow and
 * restore it. Drawing and the cursor functions look up text through the same helper, which keeps
 * marks and glyphs on the same line breaks.
 */
#include "engine/ui/imgui/GUIStyleDraw.h"

#include "engine/ui/imgui/GUIDrawingResources.h"
#include "engine/ui/imgui/GUIRuntimeState.h"
#include "engine/ui/imgui/GUIStyleMeasure.h"
#include "engine/ui/imgui/GUITexture.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/Texture.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMeshCache.h"
#include "platform/runtime/Throw.h"

#include <algorithm>
#include <cmath>

namespace
{
using TextRenderingPrivate::TextMeshCacheEntry;


// ID 0 means no texture. An ID that resolves to an object of another type also gives null through
// the dynamic_cast, so callers need only the one test.
Nuvra::Texture* TextureFromID(int32_t id)
{
    // A skin's textures may still be in their file (a bundle, the built-in resources).
    return id != 0 ? dynamic_cast<Nuvra::Texture*>(PPtrBase::Dereference(id)) : nullptr;
}

ColorRGBAf Multiply(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// Clamps before converting, since a float outside the range of uint8_t has no defined conversion,
// and adds 0.5 to round to nearest: 0.5 gives 127.5 + 0.5 = 128.
ColorRGBA32 ToColor32(const ColorRGBAf& c)
{
    auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return ColorRGBA32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

ColorRGBAf TextColorOf(const GUIStyleStateRecord& state)
{
    return ColorRGBAf(state.textColor[0], state.textColor[1], state.textColor[2], state.textColor[3]);
}

// The left and top edges belong to the rectangle, the right and bottom ones do not, so a point on
// the shared edge of two neighbours hits just one of them.
bool Contains(const Rectf& r, float x, float y)
{
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

bool MouseIn(const GUIRuntimeState& state, const Rectf& r)
{
    const GUIEventRecord& event = state.GetCurrentEvent();
    return Contains(r, event.position[0], event.position[1]);
}

// Rectangles that do not meet give a size of exactly 0, never a negative one: spans 0..10 and
// 20..30 give x0 = 20, x1 = 10 and width 0. DrawContent relies on this when it compares with 0.
Rectf Intersect(const Rectf& a, const Rectf& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return Rectf(x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f));
}

// The clip-texture matrix of the GUI shaders for a rectangle of the current clip's coordinates.
void SetClipRect(const Rectf& rect)
{
    GUIClipStack::LoadClipTextureMatrix(rect);
}

// The full shift between laid-out text and reported cursor positions.
// GetGUIStyleCursorPixelPosition adds it and GetGUIStyleCursorStringIndex takes it off again, so
// the two must keep using the same sum.
Vector2f ClipOffsetOf(const GUIStyleRecord& style)
{
    return Vector2f(style.contentOffset[0] + style.clipOffset[0], style.contentOffset[1] + style.clipOffset[1]);
}

// No image gives size (0, 0), which LayoutGUIContent treats as nothing to scale or place.
Vector2f ImageTexels(Nuvra::Texture* image)
{
    return image != nullptr ? Vector2f(float(image->GetDataWidth()), float(image->GetDataHeight())) : Vector2f(0.0f, 0.0f);
}

// Takes the whole rectangle, not the padded one. DrawContent and the cursor functions must pass
// the same rectangle for the same text, or their wrap widths, and with them the line breaks, could
// differ.
TextMeshCacheEntry* EntryInRect(const GUIStyleRecord& style, const GUIContentRecord& content, const Rectf& rect)
{
    // An image-only style without word wrap still gets an entry here, so cursor queries work on
    // its text; DrawContent does its own image-only test before drawing.
    if (style.imagePosition == kGUIImageOnly && style.wordWrap != 0)
        return nullptr;
    return GetGUIStyleTextEntry(style, content, GetGUIStyleWrapWidth(style, content, rect.width, rect.height), true);
}

// The text through the text-clip material at the text rectangle, placed by the style's alignment.
void DrawText(const GUIStyleRecord& style, const Rectf& textRect, const TextMeshCacheEntry& entry,
              const ColorRGBAf& color)
{
    Nuvra::Material* material = GetGUITextClipMaterial();
    if (material == nullptr || entry.mesh == nullptr || entry.mesh->GetVertexCount() == 0 || !IsGfxDeviceCreated())
        return;
    // The material is shared by text draws, so colour and font texture are set again each time and
    // do not carry over from the previous text.
    material->SetColor(ShaderPropertyName::NameToID("_Color"), color);
    if (TextRenderingPrivate::Font* font = GetGUIFont(style.font))
        if (Nuvra::Texture* texture = font->GetTexture())
            material->SetTexture(ShaderPropertyName::NameToID("_MainTex"), texture);
    const Vector2f origin = TextRenderingPrivate::GetTextOriginInRect(entry.anchor, true, entry.height, textRect);
    // The mesh is moved to its origin through the view matrix, with the world matrix at identity.
    // Both old matrices are kept and put back after the draw, because later draws on the same
    // device would otherwise inherit this text's translation.
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f world = device.GetWorldMatrix();
    const Matrix4x4f view = device.GetViewMatrix();
    Matrix4x4f translation;
    translation.SetTranslate(Vector3f(origin.x, origin.y, 0.0f));
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrix(identity);
    device.SetViewMatrix(translation);
    DrawMeshWithEveryPass(*material, *entry.mesh);
    device.SetWorldMatrix(world);
    device.SetViewMatrix(view);
}

// Snaps the rectangle (fixed sizes where set) as every style draw does.
Rectf SnappedRect(const GUIStyleRecord& style, const Rectf& rect)
{
    // A fixed size of 0 means not set, and the caller's size stays.
    const float width = style.fixedWidth != 0.0f ? style.fixedWidth : rect.width;
    const float height = style.fixedHeight != 0.0f ? style.fixedHeight : rect.height;
    // The edges are rounded rather than the size, so rectangles that share an edge still share it
    // afterwards. With rounding to whole units, x = 0.4 and width 10.4 give edges 0 and 11, a
    // width of 11.
    const float x0 = RoundGUIPixel(rect.x), y0 = RoundGUIPixel(rect.y);
    const float x1 = RoundGUIPixel(rect.x + width), y1 = RoundGUIPixel(rect.y + height);
    return Rectf(x0, y0, x1 - x0, y1 - y0);
}

// `stateIndex` must be a valid index into the style's states; callers take it from
// ChooseGUIStyleState and use the same one for the content.
void DrawBackground(GUIRuntimeState& state, const GUIStyleRecord& style, const Rectf& drawn, int32_t stateIndex)
{
    // Loaded before the test for a missing background on purpose of order:
    // DrawGUIStyleWithTextSelection draws its marks next, and for a style that does not clip they
    // use this clip even when there is no background.
    SetClipRect(state.GetClipStack().GetVisibleRect());
    Nuvra::Texture* background = TextureFromID(style.states[stateIndex].background);
    if (background == nullptr)
        return;
    ColorRGBAf color = Multiply(state.color, state.backgroundColor);
    if (state.enabled == 0)
        color.a *= 0.5f;
    // Overflow enlarges the drawn texture only; padding and content layout go on using `drawn`.
    // With 2 on every side, (10, 10, 100, 20) is drawn as (8, 8, 104, 24).
    const RectOffsetRecord& o = style.overflow;
    const Rectf grown(drawn.x - float(o.left), drawn.y - float(o.top), drawn.width + float(o.left + o.right),
                      drawn.height + float(o.top + o.bottom));
    const RectOffsetRecord& b = style.border;
    DrawGUITexture(grown, background, b.left, b.right, b.top, b.bottom, ToColor32(color), GetGUITextureClipMaterial());
}

// Measures text and image, lays both out in the padded rectangle, then draws them under a clip
// that is narrowed only if needed. On return the clip is the visible rectangle again.
void DrawContent(GUIRuntimeState& state, const GUIStyleRecord& style, const Rectf& drawn,
                 const GUIContentRecord& content, int32_t stateIndex)
{
    const Rectf visible = state.GetClipStack().GetVisibleRect();
    const Rectf padded = GUIStylePaddedRect(style, drawn);
    ColorRGBAf tint = Multiply(state.color, state.contentColor);
    // Text takes the state's own colour times the GUI tint, while the image takes the tint alone,
    // so a style's text colour does not stain its image.
    ColorRGBAf textColor = Multiply(TextColorOf(style.states[stateIndex]), tint);
    if (state.enabled == 0)
    {
        textColor.a *= 0.5f;
        tint.a *= 0.5f;
    }
    // A null entry leaves the text size at (0, 0), so the layout sets no text rectangle and the
    // text draw below is skipped.
    TextMeshCacheEntry* entry =
        style.imagePosition != kGUIImageOnly && !content.text.empty() ? EntryInRect(style, content, drawn) : nullptr;
    const Vector2f textSize = entry != nullptr ? Vector2f(entry->width, entry->height) : Vector2f(0.0f, 0.0f);
    Nuvra::Texture* image = style.imagePosition != kGUITextOnly ? TextureFromID(content.image) : nullptr;
    // Only the content offset moves the content. The clip offset goes into the clip rectangle
    // below and into cursor positions, which is why SelectionPoint has to remove it.
    const GUIContentLayout layout =
        LayoutGUIContent(padded, style.imagePosition, style.alignment, ImageTexels(image), textSize,
                         Vector2f(style.contentOffset[0], style.contentOffset[1]));
    bool clipped = false;
    // Clipping is needed only when the content is larger than its space, for example text 95 wide
    // in a padded width of 80; content that fits uses the visible rectangle.
    if (style.textClipping != 0 && (layout.contentSize.x > padded.width || layout.contentSize.y > padded.height))
    {
        const Vector2f offset = ClipOffsetOf(style);
        const Rectf clip = Intersect(Rectf(padded.x + offset.x, padded.y + offset.y, padded.width, padded.height), visible);
        // Nothing could show, so neither text nor image is drawn. The narrow clip has not been
        // loaded yet, so there is nothing to restore.
        if (clip.width == 0.0f || clip.height == 0.0f)
            return;
        SetClipRect(clip);
        clipped = true;
    }
    else
        SetClipRect(visible);
    // A width of 0 is the layout's sign that this part was not placed. The image is drawn after
    // the text and so covers it where they overlap.
    if (entry != nullptr && layout.textRect.width != 0.0f)
        DrawText(style, layout.textRect, *entry, textColor);
    if (image != nullptr && layout.imageRect.width != 0.0f)
        DrawGUITexture(layout.imageRect, image, ToColor32(tint), GetGUITextureClipMaterial());
    if (clipped)
        SetClipRect(visible);
}

// Draws with whatever clip is loaded at the moment; callers set it first.
void FillRect(const Rectf& rect, const ColorRGBAf& color)
{
    DrawGUITexture(rect, static_cast<Nuvra::Texture*>(Nuvra::GetWhiteTexture()), ToColor32(color), GetGUITextureClipMaterial());
}

// While the selection marks draw: the style's clip (when it clips) and the clip offset.
struct SelectionFrame
{
    // Gives the left and right limits of selection and underline pieces that run over several
    // lines.
    Rectf padded;
    // The style's clip offset alone, without the content offset.
    Vector2f clipOffset;
    float lineHeight;
    // Tells EndSelectionFrame whether the clip was changed and must be put back.
    bool clipped;
};

// Must be paired with EndSelectionFrame. A clipping style narrows the clip here whether or not the
// text fits, unlike DrawContent; otherwise the clip already loaded by DrawBackground stays in use.
SelectionFrame BeginSelectionFrame(GUIRuntimeState& state, const GUIStyleRecord& style, const Rectf& rect)
{
    SelectionFrame frame{GUIStylePaddedRect(style, rect), Vector2f(style.clipOffset[0], style.clipOffset[1]),
                         GetGUIStyleLineHeight(style), false};
    if (style.textClipping != 0)
    {
        const Vector2f offset = ClipOffsetOf(style);
        Rectf clip = Intersect(frame.padded, state.GetClipStack().GetVisibleRect());
        clip.x += offset.x;
        clip.y += offset.y;
        SetClipRect(clip);
        frame.clipped = true;
    }
    return frame;
}

void EndSelectionFrame(GUIRuntimeState& state, const SelectionFrame& frame)
{
    if (frame.clipped)
        SetClipRect(state.GetClipStack().GetVisibleRect());
}

// Cursor positions carry content offset plus clip offset, but DrawContent places glyphs with the
// content offset only. Taking the clip offset off lines the marks up with the text: a character at
// 40 with content offset 3 and clip offset 10 is reported at 53 and marked at 43.
Vector2f SelectionPoint(const GUIStyleRecord& style, const Rectf& rect, const GUIContentRecord& content, int32_t index,
                        const SelectionFrame& frame)
{
    const Vector2f p = GetGUIStyleCursorPixelPosition(style, rect, content, index);
    return Vector2f(p.x - frame.clipOffset.x, p.y - frame.clipOffset.y);
}

void DrawCursorMark(GUIRuntimeState& state, const GUIStyleRecord& style, const Rectf& rect,
                    const GUIContentRecord& content, int32_t index, const ColorRGBAf& cursorColor,
                    const SelectionFrame& frame)
{
    const Vector2f p = SelectionPoint(style, rect, content, index, frame);
    float x = p.x;
    // A cursor after the last character that reaches the right edge moves one unit left, so the
    // bar is not lost outside: in a rectangle from 0 to 100, x = 100 becomes 99.
    if (index == int32_t(content.text.size()) && x >= rect.x + rect.width)
        x -= 1.0f;
    FillRect(Rectf(x, p.y, 1.0f, frame.lineHeight), Multiply(cursorColor, state.color));
}

void DrawSelectionMarks(GUIRuntimeState& state, const GUIStyleRecord& style, const Rectf& rect,
                        const GUIContentRecord& content, int32_t first, int32_t last, const ColorRGBAf& selectionColor,
                        const SelectionFrame& frame)
{
    // Marks are tinted by the GUI colour only, not by the content colour.
    const ColorRGBAf color = Multiply(selectionColor, state.color);
    // The two ends may come in either order, since a selection can be made backwards; `a` is the
    // earlier character and `b` the later one.
    const Vector2f a = SelectionPoint(style, rect, content, std::min(first, last), frame);
    const Vector2f b = SelectionPoint(style, rect, content, std::max(first, last), frame);
    const float t = frame.lineHeight;
    const Rectf& p = frame.padded;
    // Both ends on one line need a single piece. The extra unit of width reaches over the end
    // position: from 20 to 50 the piece is 31 wide.
    if (a.y == b.y)
    {
        FillRect(Rectf(a.x, a.y, b.x - a.x + 1.0f, t), color);
        return;
    }
    // Several lines take three pieces: from `a` to the right padded edge, a full-width block for
    // the lines between, and from the left padded edge to `b`. With line height 16, a.y = 0 and
    // b.y = 32 the block starts at 16 and is 16 high; with b.y = 16 its height is 0.
    FillRect(Rectf(a.x, a.y, p.x + p.width - a.x, t), color);
    FillRect(Rectf(p.x, a.y + t, p.width, b.y - a.y - t), color);
    // When the selection ends at the very start of a line, no piece is drawn there; the extra unit
    // would otherwise leave a thin strip.
    if (b.x != p.x)
        FillRect(Rectf(p.x, b.y, b.x - p.x + 1.0f, t), color);
}

void DrawCompositionUnderline(GUIRuntimeState& state, const GUIStyleRecord& style, const Rectf& rect,
                              const GUIContentRecord& content, int32_t first, int32_t last, int32_t stateIndex,
                              const SelectionFrame& frame)
{
    // Uses the text's own colour, so the line matches the glyphs. No halving for a disabled GUI is
    // needed, as the caller draws marks only when the GUI is enabled.
    const ColorRGBAf color =
        Multiply(Multiply(TextColorOf(style.states[stateIndex]), state.color), state.contentColor);
    const float line = frame.lineHeight;
    // The line is at least one unit thick and its lower edge sits at 95% of the line height: a
    // height of 50 gives thickness 1.5 at offset 46, a height of 20 gives thickness 1 at offset
    // 18.
    const float thickness = std::max(0.03f * line, 1.0f);
    const float offset = 0.95f * line - thickness;
    const Vector2f a = SelectionPoint(style, rect, content, std::min(first, last), frame);
    const Vector2f b = SelectionPoint(style, rect, content, std::max(first, last), frame);
    const Rectf& p = frame.padded;
    float x = a.x, y = a.y;
    // Each full line before b's; a line height of 0 cannot advance, so it draws the last piece only.
    for (int guard = 0; y < b.y && line > 0.0f && guard < 4096; ++guard)
    {
        FillRect(Rectf(x, y + offset, p.x + p.width - x, thickness), color);
        // Rounding the step up moves at least one unit per turn for any positive line height, and
        // the guard bounds the number of turns when the ends are far apart.
        y += std::ceil(line);
        x = p.x;
    }
    // Placed at b.y rather than the stepped `y`, so rounding gathered in the loop does not shift
    // the last piece. `x` is still a.x if the loop never ran, and the left padded edge otherwise.
    FillRect(Rectf(x, b.y + offset, b.x - x + 1.0f, thickness), color);
}

bool ShouldCull(const GUIRuntimeState& state, const Rectf& drawn)
{
    // Strict comparisons: a rectangle that only touches the visible edge is still drawn.
    const Rectf& v = state.GetClipStack().GetVisibleRect();
    return v.y > drawn.y + drawn.height || drawn.y > v.y + v.height;
}

// Button and toggle: the shared press-and-release logic; answers whether the control fired.
bool PressAndRelease(GUIRuntimeState& state, const Rectf& rect, int32_t id, bool on, const GUIContentRecord& content,
                     const GUIStyleRecord& style)
{
    // hotControl ties the events of one press together: mouse down inside stores the ID, and drag
    // and release are taken only by the control that holds it. Marking an event as used keeps it
    // from controls handled later.
    GUIEventRecord& event = state.GetCurrentEvent();
    GUIControlGlobals& globals = state.GetControlGlobals();
    switch (state.GetTypeForControl(id))
    {
    // Pressing only claims the mouse and does not fire; the user can still move off the control
    // before letting go.
    case kGUIMouseDown:
        if (MouseIn(state, rect))
        {
            globals.hotControl = id;
            event.type = kGUIUsed;
        }
        return false;
    case kGUIMouseUp:
        if (globals.hotControl != id)
            return false;
        // The hold is given up and the event used even when the release is outside; only the
        // return value depends on the position. Keeping the ID would block hover and presses shown
        // by other controls.
        globals.hotControl = 0;
        event.type = kGUIUsed;
        return MouseIn(state, rect);
    case kGUIMouseDrag:
        if (globals.hotControl == id)
            event.type = kGUIUsed;
        return false;
    case kGUIKeyDown:
        // Character 32 is the space: it fires at once on key down, without a matching release, for
        // the control with keyboard focus.
        if (event.character == 32 && state.keyboardControl == id)
        {
            event.type = kGUIUsed;
            return true;
        }
        return false;
    case kGUIRepaint:
        DrawGUIStyleControl(state, style, rect, content, id, on);
        return false;
    default:
        return false;
    }
}
} // namespace

// The size is not clamped: padding larger than the rectangle gives a negative width or height, and
// LayoutGUIContent then places no image.
Rectf GUIStylePaddedRect(const GUIStyleRecord& style, const Rectf& rect)
{
    const RectOffsetRecord& p = style.padding;
    return Rectf(rect.x + float(p.left), rect.y + float(p.top), rect.width - float(p.left + p.right),
                 rect.height - float(p.top + p.bottom));
}

// Pure arithmetic, with no GUI state. Example: image left, alignment 4, padded (0, 0, 100, 20),
// image 40 x 40, text 50 x 16. The scale is min(50 / 40, 20 / 40) = 0.5, so the image is 20 x 20
// and the content 70 x 20. The start is x = 15, y = 0; the image goes to (15, 0) and the text to
// (36, 2).
GUIContentLayout LayoutGUIContent(const Rectf& padded, int32_t imagePosition, int32_t alignment, const Vector2f& image,
                                  const Vector2f& text, const Vector2f& contentOffset)
{
    GUIContentLayout layout;
    const float iw = image.x, ih = image.y, tw = text.x, th = text.y;
    // Guards the divisions below against an image without width or height; the value -1 then
    // matches no case and the scale stays 1.
    const bool scaled = iw > 0.0f && ih > 0.0f;
    float scale = 1.0f;
    switch (scaled ? imagePosition : -1)
    {
    // Text keeps its full size and the image shrinks into what is left, down to 0 when the text
    // fills the width. The upper limit of 1 means images are never enlarged.
    case kGUIImageLeft: scale = std::clamp(std::min((padded.width - tw) / iw, padded.height / ih), 0.0f, 1.0f); break;
    case kGUIImageAbove: scale = std::clamp(std::min((padded.height - th) / ih, padded.width / iw), 0.0f, 1.0f); break;
    case kGUIImageOnly: scale = std::min({padded.width / iw, padded.height / ih, 1.0f}); break;
    default: break;
    }
    // Image sizes are rounded to whole units; a very small scale can round to 0, and the image is
    // then not placed.
    const float siw = scaled ? std::floor(scale * iw + 0.5f) : iw;
    const float sih = scaled ? std::floor(scale * ih + 0.5f) : ih;
    float cw = 0.0f, ch = 0.0f;
    switch (imagePosition)
    {
    case kGUIImageLeft: cw = siw + tw; ch = std::max(th, sih); break;
    case kGUIImageAbove: cw = std::max(tw, siw); ch = sih + th; break;
    case kGUIImageOnly: cw = siw; ch = sih; break;
    case kGUITextOnly: cw = tw; ch = th; break;
    default: break;
    }
    layout.contentSize = Vector2f(cw, ch);
    // Alignments 0 to 8 run row by row through a 3 x 3 grid: the remainder is the column and the
    // quotient the row. 5 gives fx = 1 and fy = 0.5, right edge and middle height. Any other value
    // falls back to the top left.
    const bool aligned = alignment >= 0 && alignment <= 8;
    const float fx = aligned ? float(alignment % 3) / 2.0f : 0.0f;
    const float fy = aligned ? float(alignment / 3) / 2.0f : 0.0f;
    // Content larger than the padded rectangle makes the free space negative, so centred content
    // sticks out on both sides and right-aligned content on the left.
    const float x0 = std::floor(contentOffset.x + padded.x + fx * (padded.width - cw) + 0.5f);
    const float y0 = std::floor(contentOffset.y + padded.y + fy * (padded.height - ch) + 0.5f);
    auto centred = [](float start, float outer, float inner) { return std::floor(start + (outer - inner) * 0.5f + 0.5f); };
    switch (imagePosition)
    {
    case kGUIImageLeft:
        if (siw > 0.0f)
            layout.imageRect = Rectf(x0, y0 + (ch - sih) * 0.5f, siw, sih);
        // Text beside an image starts one unit after it; that gap is not counted in contentSize.
        // Without an image the text starts at x0.
        if (tw > 0.0f)
            layout.textRect = Rectf(siw > 0.0f ? x0 + siw + 1.0f : x0, y0 + (ch - th) * 0.5f, tw, th);
        break;
    case kGUIImageAbove:
        if (siw > 0.0f)
            layout.imageRect = Rectf(centred(x0, cw, siw), y0, siw, sih);
        if (tw > 0.0f)
            layout.textRect = Rectf(centred(x0, cw, tw), y0 + sih, tw, th);
        break;
    case kGUIImageOnly:
        if (siw > 0.0f)
            layout.imageRect = Rectf(centred(x0, cw, siw), y0, siw, sih);
        break;
    case kGUITextOnly:
        if (tw > 0.0f)
            layout.textRect = Rectf(x0, y0, tw, th);
        break;
    default: break;
    }
    return layout;
}

void DrawGUIStyle(GUIRuntimeState& state, const GUIStyleRecord& style, const Rectf& rect,
                  const GUIContentRecord& content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    const Rectf drawn = SnappedRect(style, rect);
    if (ShouldCull(state, drawn))
        return;
    // Hover is dropped here when the GUI does not allow it, whatever the caller found out.
    const bool hover = isHover && state.GetControlGlobals().hoverAllowed != 0;
    const int32_t chosen = ChooseGUIStyleState(style, hover, isActive, on, hasKeyboardFocus, state.enabled != 0);
    DrawBackground(state, style, drawn, chosen);
    DrawContent(state, style, drawn, content, chosen);
}

// Meant for repaint: it derives the flags that DrawGUIStyle takes from the mouse, the hot control
// and the keyboard focus.
void DrawGUIStyleControl(GUIRuntimeState& state, const GUIStyleRecord& style, const Rectf& rect,
                         const GUIContentRecord& content, int32_t controlID, bool on)
{
    const GUIControlGlobals& globals = state.GetControlGlobals();
    const bool inside = MouseIn(state, rect);
    // The mouse must be in the visible clip as well, so a part of a control that is scrolled out
    // of view does not light up.
    const bool insideClip = inside && state.GetClipStack().IsMouseInsideClip();
    if (insideClip)
        state.mouseUsed = 1;
    // While another control is held by the mouse, this one shows no hover.
    const bool isHover = insideClip && (globals.hotControl == controlID || globals.hotControl == 0);
    const bool enabled = state.enabled != 0;
    // A held control looks pressed only while the mouse is over it, matching PressAndRelease,
    // which fires only on a release inside.
    const bool isActive = controlID == globals.hotControl && inside && enabled;
    const bool focus = controlID == state.keyboardControl && enabled && state.showKeyboard != 0;
    DrawGUIStyle(state, style, rect, content, isHover, isActive, on, focus);
}

void DrawGUIStyleWithTextSelection(GUIRuntimeState& state, const GUIStyleRecord& style, const Rectf& rect,
                                   const GUIContentRecord& content, bool isHover, bool isActive, bool on,
                                   bool hasKeyboardFocus, bool drawAsComposition, int32_t firstIndex,
                                   int32_t lastIndex, const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor)
{
    const float width = style.fixedWidth != 0.0f ? style.fixedWidth : rect.width;
    const float height = style.fixedHeight != 0.0f ? style.fixedHeight : rect.height;
    // Position and size are rounded separately, unlike in SnappedRect, so the size does not change
    // with the position: with whole-unit rounding, x = 0.4 and width 10.4 give width 10 here and
    // 11 there.
    const Rectf drawn(RoundGUIPixel(rect.x), RoundGUIPixel(rect.y), RoundGUIPixel(width), RoundGUIPixel(height));
    const int32_t chosen = ChooseGUIStyleState(style, isHover, isActive, on, hasKeyboardFocus, state.enabled != 0);
    DrawBackground(state, style, drawn, chosen);
    // Marks go between background and content: drawn earlier the background would cover them, and
    // drawn later a selection would cover the text.
    if (hasKeyboardFocus && state.enabled != 0)
    {
        const SelectionFrame frame = BeginSelectionFrame(state, style, drawn);
        if (drawAsComposition)
        {
            // During composition `lastIndex` is both the end of the underline and the cursor.
            // Outside it, equal indices mean an empty selection and show just the cursor.
            DrawCompositionUnderline(state, style, drawn, content, firstIndex, lastIndex, chosen, frame);
            DrawCursorMark(state, style, drawn, content, lastIndex, cursorColor, frame);
        }
        else if (firstIndex != lastIndex)
            DrawSelectionMarks(state, style, drawn, content, firstIndex, lastIndex, selectionColor, frame);
        else
            DrawCursorMark(state, style, drawn, content, lastIndex, cursorColor, frame);
        EndSelectionFrame(state, frame);
    }
    DrawContent(state, style, drawn, content, chosen);
}

void DrawGUIStyleCursor(GUIRuntimeState& state, const GUIStyleRecord& style, const Rectf& rect,
                        const GUIContentRecord& content, int32_t index, const ColorRGBAf& color)
{
    if (state.enabled == 0)
        return;
    // Uses the rectangle as given, without snapping or fixed sizes, and loads no clip, so the mark
    // draws under the clip of the draw before it. The clip offset is removed for the same reason
    // as in SelectionPoint.
    const Vector2f p = GetGUIStyleCursorPixelPosition(style, rect, content, index);
    FillRect(Rectf(p.x - style.clipOffset[0], p.y - style.clipOffset[1], 1.0f, GetGUIStyleLineHeight(style)),
             Multiply(color, state.color));
}

Vector2f GetGUIStyleCursorPixelPosition(const GUIStyleRecord& style, const Rectf& rect, const GUIContentRecord& content,
                                        int32_t index)
{
    const TextMeshCacheEntry* entry = EntryInRect(style, content, rect);
    if (entry == nullptr)
        return Vector2f(0.0f, 0.0f);
    // The index is looked up inside the padded rectangle, where the glyphs lie, while the entry
    // itself was found with the full one.
    const Vector2f p = TextRenderingPrivate::GetCursorPosition(*entry, GUIStylePaddedRect(style, rect), index);
    const Vector2f offset = ClipOffsetOf(style);
    return Vector2f(p.x + offset.x, p.y + offset.y);
}

int32_t GetGUIStyleCursorStringIndex(const GUIStyleRecord& style, const Rectf& rect, const GUIContentRecord& content,
                                     const Vector2f& point)
{
    const TextMeshCacheEntry* entry = EntryInRect(style, content, rect);
    if (entry == nullptr)
        return 0;
    // Reverses GetGUIStyleCursorPixelPosition: the offset is taken off the point before the
    // lookup, so a position from that function leads back to the same place in the text.
    const Vector2f offset = ClipOffsetOf(style);
    return TextRenderingPrivate::GetCursorIndex(*entry, GUIStylePaddedRect(style, rect),
                                                Vector2f(point.x - offset.x, point.y - offset.y));
}

bool DoGUIButton(GUIRuntimeState& state, const Rectf& rect, const GUIContentRecord& content, const GUIStyleRecord& style)
{
    // The ID is requested on every call, whatever the event, before any decision is made.
    const int32_t id = state.GetControlID(kGUIButtonHint, 0);
    if (!PressAndRelease(state, rect, id, false, content, style))
        return false;
    state.changed = 1;
    return true;
}

// Keeps no state of its own: the caller passes the current value and must store the returned one.
// `changed` is set only when the value flips and is never cleared here.
bool DoGUIToggle(GUIRuntimeState& state, const Rectf& rect, int32_t controlID, bool value,
                 const GUIContentRecord& content, const GUIStyleRecord& style)
{
    if (!PressAndRelease(state, rect, controlID, value, content, style))
        return value;
    state.changed = 1;
    return !value;
}

// Takes no control ID and uses no events, so a label never holds the mouse or the focus.
void DoGUILabel(GUIRuntimeState& state, const Rectf& rect, const GUIContentRecord& content, const GUIStyleRecord& style)
{
    if (state.GetCurrentEvent().type == kGUIRepaint)
        DrawGUIStyle(state, style, rect, content, false, false, false, false);
}

namespace
{
// The argument blocks the script side passes by reference.
struct GUIStyleDrawArguments
{
    void* target;
    NuvraEngine::Rect position;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
};

// Same rule as for the block above, but here the indices and colours come before the flags; the
// two layouts are not interchangeable.
struct GUIStyleDrawWithTextSelectionArguments
{
    void* target;
    NuvraEngine::Rect position;
    int32_t firstPos;
    int32_t lastPos;
    ColorRGBAf cursorColor;
    ColorRGBAf selectionColor;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
    int32_t drawSelectionAsComposition;
};

Rectf ToRectf(const NuvraEngine::Rect* r)
{
    return r != nullptr ? Rectf(r->x, r->y, r->width, r->height) : Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

// Drawing calls reach this check only when a GUI state exists; without one they return before
// looking at the style. The two cursor queries need no state and always check.
const GUIStyleRecord& StyleRecordAt(void* style)
{
    if (style == nullptr)
        Runtime::ThrowNullReference("GetRef");
    return *static_cast<const GUIStyleRecord*>(style);
}

GUIRuntimeState* DrawingState()
{
    return GetGUIRuntimeStatePtr();
}

void GUIDoLabel(NuvraEngine::Rect* rect, NuvraEngine::GUIContent* content, void* style)
{
    const GUIContentRecord& record = ConvertGUIContent(content);
    if (GUIRuntimeState* state = DrawingState())
        DoGUILabel(*state, ToRectf(rect), record, StyleRecordAt(style));
}

int32_t GUIDoButton(NuvraEngine::Rect* rect, NuvraEngine::GUIContent* content, void* style)
{
    const GUIContentRecord& record = ConvertGUIContent(content);
    GUIRuntimeState* state = DrawingState();
    return state != nullptr && DoGUIButton(*state, ToRectf(rect), record, StyleRecordAt(style)) ? 1 : 0;
}

int32_t GUIDoToggle(NuvraEngine::Rect* rect, int32_t id, int32_t value, NuvraEngine::GUIContent* content, void* style)
{
    const GUIContentRecord& record = ConvertGUIContent(content);
    GUIRuntimeState* state = DrawingState();
    // Without a GUI state the toggle keeps its value, so the script does not see a change.
    if (state == nullptr)
        return value;
    return DoGUIToggle(*state, ToRectf(rect), id, value != 0, record, StyleRecordAt(style)) ? 1 : 0;
}

void StyleDraw(NuvraEngine::GUIContent* content, GUIStyleDrawArguments* args)
{
    const GUIContentRecord& record = ConvertGUIContent(content);
    if (args == nullptr)
        return;
    if (GUIRuntimeState* state = DrawingState())
        DrawGUIStyle(*state, StyleRecordAt(args->target), ToRectf(&args->position), record, args->isHover != 0,
                     args->isActive != 0, args->on != 0, args->hasKeyboardFocus != 0);
}

// Passes the control's ID instead of ready flags, leaving hover, active and focus to
// DrawGUIStyleControl.
void StyleDraw2(void* style, NuvraEngine::Rect* rect, NuvraEngine::GUIContent* content, int32_t id, int32_t on)
{
    const GUIContentRecord& record = ConvertGUIContent(content);
    if (GUIRuntimeState* state = DrawingState())
        DrawGUIStyleControl(*state, StyleRecordAt(style), ToRectf(rect), record, id, on != 0);
}

void StyleDrawWithTextSelection(NuvraEngine::GUIContent* content, GUIStyleDrawWithTextSelectionArguments* args)
{
    const GUIContentRecord& record = ConvertGUIContent(content);
    if (args == nullptr)
        return;
    if (GUIRuntimeState* state = DrawingState())
        DrawGUIStyleWithTextSelection(*state, StyleRecordAt(args->target), ToRectf(&args->position), record,
                                      args->isHover != 0, args->isActive != 0, args->on != 0,
                                      args->hasKeyboardFocus != 0, args->drawSelectionAsComposition != 0,
                                      args->firstPos, args->lastPos, args->cursorColor, args->selectionColor);
}

// A null colour counts as opaque white, which leaves the GUI colour as the only tint.
void StyleDrawCursor(void* style, NuvraEngine::Rect* rect, NuvraEngine::GUIContent* content, int32_t index,
                     ColorRGBAf* color)
{
    const GUIContentRecord& record = ConvertGUIContent(content);
    if (GUIRuntimeState* state = DrawingState())
        DrawGUIStyleCursor(*state, StyleRecordAt(style), ToRectf(rect), record, index,
                           color != nullptr ? *color : ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
}

void StyleGetCursorPixelPosition(void* style, NuvraEngine::Rect* rect, NuvraEngine::GUIContent* content, int32_t index,
                                 NuvraEngine::Vector2* out)
{
    const GUIContentRecord& record = ConvertGUIContent(content);
    // Computed before `out` is tested, so a null style raises even if the result is not wanted.
    const Vector2f p = GetGUIStyleCursorPixelPosition(StyleRecordAt(style), ToRectf(rect), record, index);
    if (out != nullptr)
        *out = NuvraEngine::Vector2{p.x, p.y};
}

int32_t StyleGetCursorStringIndex(void* style, NuvraEngine::Rect* rect, NuvraEngine::GUIContent* content,
                                  NuvraEngine::Vector2* point)
{
    const GUIContentRecord& record = ConvertGUIContent(content);
    // A null point is read as (0, 0).
    const Vector2f p = point != nullptr ? Vector2f(point->x, point->y) : Vector2f(0.0f, 0.0f);
    return GetGUIStyleCursorStringIndex(StyleRecordAt(style), ToRectf(rect), record, p);
}
} // namespace

// The casts drop the function types, so the compiler cannot check them against the script
// declarations: a change to a name or parameter list here needs the same change on the script
// side.
void RegisterGUIStyleDrawInternalCalls()
{
    RegisterInternalCall("NuvraEngine.GUI::INTERNAL_CALL_DoLabel", reinterpret_cast<const void*>(&GUIDoLabel));
    RegisterInternalCall("NuvraEngine.GUI::INTERNAL_CALL_DoButton", reinterpret_cast<const void*>(&GUIDoButton));
    RegisterInternalCall("NuvraEngine.GUI::INTERNAL_CALL_DoToggle", reinterpret_cast<const void*>(&GUIDoToggle));
    RegisterInternalCall("NuvraEngine.GUIStyle::Internal_Draw", reinterpret_cast<const void*>(&StyleDraw));
    RegisterInternalCall("NuvraEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2", reinterpret_cast<const void*>(&StyleDraw2));
    RegisterInternalCall("NuvraEngine.GUIStyle::Internal_DrawWithTextSelection",
                         reinterpret_cast<const void*>(&StyleDrawWithTextSelection));
    RegisterInternalCall("NuvraEngine.GUIStyle::INTERNAL_CALL_Internal_DrawCursor",
                         reinterpret_cast<const void*>(&StyleDrawCursor));
    RegisterInternalCall("NuvraEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition",
                         reinterpret_cast<const void*>(&StyleGetCursorPixelPosition));
    RegisterInternalCall("NuvraEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex",
                         reinterpret_cast<const void*>(&StyleGetCursorStringIndex));
}
