#include "engine/ui/imgui/GUIStyleMeasure.h"

#include "engine/ui/imgui/GUIDrawingResources.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/textures/Texture.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMeshCache.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>
#include <cmath>

namespace
{
using TextRenderingPrivate::Font;

GUIContentRecord& SharedContent()
{
    static auto* content = new GUIContentRecord();
    return *content;
}

void AssignText(std::u16string& target, System::String* source)
{
    if (source != nullptr && source->GetLength() != 0)
        target.assign(source->GetChars(), static_cast<size_t>(source->GetLength()));
    else
        target.clear();
}

Nuvra::Texture* ImageOf(const GUIContentRecord& content)
{
    return content.image != 0 ? dynamic_cast<Nuvra::Texture*>(PPtrBase::Dereference(content.image)) : nullptr;
}

Vector2f ImageSize(const GUIContentRecord& content)
{
    Nuvra::Texture* image = ImageOf(content);
    return image != nullptr ? Vector2f(static_cast<float>(image->GetDataWidth()), static_cast<float>(image->GetDataHeight()))
                            : Vector2f(0.0f, 0.0f);
}

bool FontResolves(int32_t id)
{
    return id != 0 && dynamic_cast<Font*>(PPtrBase::Dereference(id)) != nullptr;
}

// The laid-out size of the content's text; (0, 0) without a font or text.
Vector2f TextSize(const GUIStyleRecord& style, const GUIContentRecord& content, float wrapWidth, bool styleSizes)
{
    const TextRenderingPrivate::TextMeshCacheEntry* entry = GetGUIStyleTextEntry(style, content, wrapWidth, styleSizes);
    return entry != nullptr ? Vector2f(entry->width, entry->height) : Vector2f(0.0f, 0.0f);
}

} // namespace

float GetGUIStyleWrapWidth(const GUIStyleRecord& style, const GUIContentRecord& content, float width, float height)
{
    if (style.wordWrap == 0)
        return 0.0f;
    const float paddedWidth = width - static_cast<float>(style.padding.left + style.padding.right);
    const float paddedHeight = height - static_cast<float>(style.padding.top + style.padding.bottom);
    float wrap = paddedWidth;
    const Vector2f image = ImageSize(content);
    if (style.imagePosition == kGUIImageLeft && image.x > 0.0f && image.y > 0.0f)
    {
        const float scale = std::clamp(std::min(paddedWidth / image.x, paddedHeight / image.y), 0.0f, 1.0f);
        wrap -= std::floor(image.x * scale + 0.5f);
    }
    return wrap;
}

namespace
{
Vector2f TextSizeInRect(const GUIStyleRecord& style, const GUIContentRecord& content, float width, float height)
{
    if (style.imagePosition == kGUIImageOnly)
        return Vector2f(0.0f, 0.0f);
    return TextSize(style, content, GetGUIStyleWrapWidth(style, content, width, height), true);
}

bool StatePresent(const GUIStyleStateRecord& state)
{
    return state.background != 0 && dynamic_cast<Nuvra::Texture*>(PPtrBase::Dereference(state.background)) != nullptr;
}

GUIStyleRecord& StyleAt(void* style)
{
    if (style == nullptr)
        Runtime::ThrowNullReference("GetRef");
    return *static_cast<GUIStyleRecord*>(style);
}

float StyleGetLineHeight(void* style) { return GetGUIStyleLineHeight(StyleAt(style)); }

void StyleCalcSize(void* style, NuvraEngine::GUIContent* content, NuvraEngine::Vector2* out)
{
    const GUIStyleRecord& record = StyleAt(style);
    const Vector2f size = CalcGUIStyleSize(record, ConvertGUIContent(content));
    if (out != nullptr)
        *out = NuvraEngine::Vector2{size.x, size.y};
}

float StyleCalcHeight(void* style, NuvraEngine::GUIContent* content, float width)
{
    const GUIStyleRecord& record = StyleAt(style);
    return CalcGUIStyleHeight(record, ConvertGUIContent(content), width);
}

void StyleCalcMinMaxWidth(void* style, NuvraEngine::GUIContent* content, float* minWidth, float* maxWidth)
{
    const GUIStyleRecord& record = StyleAt(style);
    float low = 0.0f, high = 0.0f;
    CalcGUIStyleMinMaxWidth(record, ConvertGUIContent(content), low, high);
    if (minWidth != nullptr)
        *minWidth = low;
    if (maxWidth != nullptr)
        *maxWidth = high;
}
} // namespace

TextRenderingPrivate::TextMeshCacheEntry* GetGUIStyleTextEntry(const GUIStyleRecord& style,
                                                                const GUIContentRecord& content, float wrapWidth,
                                                                bool styleSizes)
{
    if (content.text.empty())
        return nullptr;
    Font* font = GetGUIFont(style.font);
    if (font == nullptr)
        return nullptr;
    TextRenderingPrivate::TextMeshSettings settings;
    settings.anchor = style.alignment >= 0 && style.alignment <= 8 ? style.alignment : 0;
    settings.alignment = 3;
    settings.richText = style.richText != 0;
    settings.fontSize = styleSizes ? style.fontSize : 0;
    settings.fontStyle = styleSizes ? style.fontStyle : 0;
    settings.wrapWidth = wrapWidth;
    return TextRenderingPrivate::GetCachedTextMesh(reinterpret_cast<const uint16_t*>(content.text.data()),
                                                   static_cast<int32_t>(content.text.size()), font, settings);
}

GUIContentRecord& ConvertGUIContent(NuvraEngine::GUIContent* content)
{
    GUIContentRecord& record = SharedContent();
    if (content == nullptr)
    {
        NUVRA_ERROR_MSG("GUIContent is null. Use GUIContent.none.");
        record = GUIContentRecord();
        return record;
    }
    AssignText(record.text, content->get_text());
    AssignText(record.tooltip, content->get_tooltip());
    NuvraEngine::Texture* image = content->get_image();
    record.image = image != nullptr ? GetInstanceIDFromScriptingWrapper(image) : 0;
    return record;
}

float GetGUIStyleLineHeight(const GUIStyleRecord& style)
{
    const Font* font = GetGUIFont(style.font);
    if (font == nullptr)
        return 0.0f;
    if (style.fontSize != 0 && font->m_FontSize != 0)
        return font->m_LineSpacing * static_cast<float>(std::min(style.fontSize, 500)) / static_cast<float>(font->m_FontSize);
    return font->m_LineSpacing;
}

Vector2f CalcGUIStyleSize(const GUIStyleRecord& style, const GUIContentRecord& content)
{
    if (style.fixedWidth != 0.0f && style.fixedHeight != 0.0f)
        return Vector2f(style.fixedWidth, style.fixedHeight);
    const Vector2f text = TextSizeInRect(style, content, 0.0f, 0.0f);
    const Vector2f image = style.imagePosition != kGUITextOnly ? ImageSize(content) : Vector2f(0.0f, 0.0f);
    Vector2f size(0.0f, 0.0f);
    switch (style.imagePosition)
    {
    case kGUIImageLeft: size = Vector2f(text.x + image.x, std::max(text.y, image.y)); break;
    case kGUIImageAbove: size = Vector2f(std::max(text.x, image.x), text.y + image.y); break;
    case kGUIImageOnly: size = image; break;
    case kGUITextOnly: size = text; break;
    default: break;
    }
    if (style.imagePosition != kGUIImageOnly && ImageOf(content) == nullptr && content.text.empty())
        size.y = GetGUIStyleLineHeight(style);
    size.x = style.fixedWidth != 0.0f ? style.fixedWidth : size.x + static_cast<float>(style.padding.left + style.padding.right);
    size.y = style.fixedHeight != 0.0f ? style.fixedHeight : size.y + static_cast<float>(style.padding.top + style.padding.bottom);
    return size;
}

float CalcGUIStyleHeight(const GUIStyleRecord& style, const GUIContentRecord& content, float width)
{
    if (style.fixedHeight != 0.0f)
        return style.fixedHeight;
    const float image = ImageSize(content).y;
    const float text = TextSizeInRect(style, content, width, 1000.0f).y;
    float height = 0.0f;
    switch (style.imagePosition)
    {
    case kGUIImageLeft: height = std::max(text, image); break;
    case kGUIImageAbove: height = text + image; break;
    case kGUIImageOnly: height = image; break;
    case kGUITextOnly: height = text; break;
    default: break;
    }
    return height + static_cast<float>(style.padding.top + style.padding.bottom);
}

void CalcGUIStyleMinMaxWidth(const GUIStyleRecord& style, const GUIContentRecord& content, float& minWidth,
                             float& maxWidth)
{
    if (style.fixedWidth != 0.0f)
    {
        minWidth = maxWidth = style.fixedWidth;
        return;
    }
    float high = TextSize(style, content, 0.0f, FontResolves(style.font)).x;
    float low = style.wordWrap != 0 ? std::min(high, 32.0f) : high;
    const float image = ImageSize(content).x;
    if (image > 0.0f)
    {
        switch (style.imagePosition)
        {
        case kGUIImageOnly: low = high = image; break;
        case kGUIImageAbove: low = std::max(low, image); high = std::max(high, image); break;
        case kGUIImageLeft: low += image; high += image; break;
        default: break;
        }
    }
    const float padding = static_cast<float>(style.padding.left + style.padding.right);
    minWidth = low + padding;
    maxWidth = high + padding;
}

int32_t ChooseGUIStyleState(const GUIStyleRecord& style, bool isHover, bool isActive, bool on, bool hasKeyboardFocus,
                            bool enabled)
{
    constexpr int32_t kNone = -1, kNormal = 0;
    const int32_t hover = on ? 5 : 1, focused = on ? 7 : 3, active = on ? 6 : 2;
    auto present = [&](int32_t index) { return index != kNone && StatePresent(style.states[index]); };
    int32_t chosen = isHover && present(hover) ? hover : kNone;
    if (hasKeyboardFocus)
        chosen = present(focused) ? focused : present(hover) ? hover : chosen;
    if (isHover && isActive && present(active))
        chosen = active;
    if (!enabled)
        chosen = kNormal;
    if (!on)
        return present(chosen) ? chosen : kNormal;
    if (chosen == kNone || !present(chosen) || !enabled)
        chosen = 4;
    return present(chosen) ? chosen : kNormal;
}

void RegisterGUIStyleMeasureInternalCalls()
{
    RegisterInternalCall("NuvraEngine.GUIStyle::Internal_GetLineHeight", reinterpret_cast<const void*>(&StyleGetLineHeight));
    RegisterInternalCall("NuvraEngine.GUIStyle::Internal_CalcSize", reinterpret_cast<const void*>(&StyleCalcSize));
    RegisterInternalCall("NuvraEngine.GUIStyle::Internal_CalcHeight", reinterpret_cast<const void*>(&StyleCalcHeight));
    RegisterInternalCall("NuvraEngine.GUIStyle::Internal_CalcMinMaxWidth",
                         reinterpret_cast<const void*>(&StyleCalcMinMaxWidth));
}
