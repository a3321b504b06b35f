/*
 * Gives scripts fonts and text layout through engine internal calls, with a cache on top in
 * TextGenerator. Populate is the hub: it compares text and settings with the last run, asks the
 * engine for a layout when they differ, and marks the three result lists stale. get_verts,
 * get_characters and get_lines refill their lists on the first read after that, while counts,
 * extents and the array getters ask the engine on each call. The preferred-size methods go through
 * Populate as well, so they replace the current layout.
 */
#include "engine/scripting/api/graphics/TextGenerator.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/UIVertex.h"
#include "engine/scripting/api/math/Mathf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>

namespace NuvraEngine
{
namespace
{
// Yes/no answers arrive as int32_t and become bool by comparison with zero, so any nonzero value
// counts as true.
InternalCall<int32_t(Font*)> s_FontGetDynamic{"NuvraEngine.Font::get_dynamic()"};
InternalCall<int32_t(Font*)> s_FontGetAscent{"NuvraEngine.Font::get_ascent()"};
InternalCall<int32_t(Font*)> s_FontGetLineHeight{"NuvraEngine.Font::get_lineHeight()"};
InternalCall<int32_t(Font*)> s_FontGetFontSize{"NuvraEngine.Font::get_fontSize()"};
InternalCall<int32_t(Font*, char16_t)> s_FontHasCharacter{"NuvraEngine.Font::HasCharacter(System.Char)"};
InternalCall<void(Font*, System::String*, int32_t, int32_t)> s_FontRequestCharacters{
    "NuvraEngine.Font::RequestCharactersInTexture(System.String,System.Int32,NuvraEngine.FontStyle)"};
InternalCall<int32_t(Font*, char16_t, CharacterInfo*, int32_t, int32_t)> s_FontGetCharacterInfo{
    "NuvraEngine.Font::GetCharacterInfo(System.Char,NuvraEngine.CharacterInfo&,System.Int32,NuvraEngine.FontStyle)"};

InternalCall<void(Font*, System::String*)> s_FontCreate{"NuvraEngine.Font::Internal_CreateFont(NuvraEngine.Font,System.String)"};
InternalCall<void(Font*, StringArray*, int32_t)> s_FontCreateDynamic{
    "NuvraEngine.Font::Internal_CreateDynamicFont(NuvraEngine.Font,System.String[],System.Int32)"};
InternalCall<StringArray*()> s_FontGetOSInstalledFontNames{"NuvraEngine.Font::GetOSInstalledFontNames()"};
InternalCall<Material*(Font*)> s_FontGetMaterial{"NuvraEngine.Font::get_material()"};
InternalCall<void(Font*, Material*)> s_FontSetMaterial{"NuvraEngine.Font::set_material(NuvraEngine.Material)"};
InternalCall<StringArray*(Font*)> s_FontGetFontNames{"NuvraEngine.Font::get_fontNames()"};
InternalCall<void(Font*, StringArray*)> s_FontSetFontNames{"NuvraEngine.Font::set_fontNames(System.String[])"};
InternalCall<System::ArrayOf<CharacterInfo>*(Font*)> s_FontGetCharacterInfos{"NuvraEngine.Font::get_characterInfo()"};
InternalCall<void(Font*, System::ArrayOf<CharacterInfo>*)> s_FontSetCharacterInfos{
    "NuvraEngine.Font::set_characterInfo(NuvraEngine.CharacterInfo[])"};

InternalCall<void(TextGenerator*)> s_Init{"NuvraEngine.TextGenerator::Init()"};
InternalCall<void(TextGenerator*)> s_Dispose{"NuvraEngine.TextGenerator::Dispose_cpp()"};
// The parameter list and the name string describe one call and must change together: enums and
// System.Boolean travel as int32_t, and the colour goes by pointer to match NuvraEngine.Color&.
InternalCall<int32_t(TextGenerator*, System::String*, Font*, Color*, int32_t, float, float, int32_t, int32_t, int32_t,
                     int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, float, float, float, float, int32_t)>
    s_Populate{"NuvraEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp(NuvraEngine.TextGenerator,"
               "System.String,NuvraEngine.Font,NuvraEngine.Color&,System.Int32,System.Single,System.Single,"
               "NuvraEngine.FontStyle,System.Boolean,System.Boolean,System.Int32,System.Int32,System.Int32,"
               "System.Int32,System.Boolean,NuvraEngine.TextAnchor,System.Single,System.Single,System.Single,"
               "System.Single,System.Boolean)"};
InternalCall<void(TextGenerator*, Rect*)> s_GetRectExtents{
    "NuvraEngine.TextGenerator::INTERNAL_get_rectExtents(NuvraEngine.Rect&)"};
InternalCall<int32_t(TextGenerator*)> s_GetVertexCount{"NuvraEngine.TextGenerator::get_vertexCount()"};
InternalCall<int32_t(TextGenerator*)> s_GetCharacterCount{"NuvraEngine.TextGenerator::get_characterCount()"};
InternalCall<int32_t(TextGenerator*)> s_GetLineCount{"NuvraEngine.TextGenerator::get_lineCount()"};
InternalCall<int32_t(TextGenerator*)> s_GetFontSizeUsedForBestFit{
    "NuvraEngine.TextGenerator::get_fontSizeUsedForBestFit()"};
InternalCall<void(TextGenerator*, System::Object*)> s_GetVertices{
    "NuvraEngine.TextGenerator::GetVerticesInternal(System.Object)"};
InternalCall<void(TextGenerator*, System::Object*)> s_GetCharacters{
    "NuvraEngine.TextGenerator::GetCharactersInternal(System.Object)"};
InternalCall<void(TextGenerator*, System::Object*)> s_GetLines{
    "NuvraEngine.TextGenerator::GetLinesInternal(System.Object)"};
InternalCall<System::ArrayOf<UIVertex>*(TextGenerator*)> s_GetVerticesArray{
    "NuvraEngine.TextGenerator::GetVerticesArray()"};
InternalCall<System::ArrayOf<UICharInfo>*(TextGenerator*)> s_GetCharactersArray{
    "NuvraEngine.TextGenerator::GetCharactersArray()"};
InternalCall<System::ArrayOf<UILineInfo>*(TextGenerator*)> s_GetLinesArray{
    "NuvraEngine.TextGenerator::GetLinesArray()"};

// Used by the settings comparison, so float differences within the tolerance of
// Mathf::Approximately do not force a new layout.
bool Near(float a, float b)
{
    return Mathf::Approximately(a, b);
}
} // namespace

Font::Font(System::String* name)
{
    s_FontCreate(this, name);
}

Font::Font(StringArray* names, int32_t size)
{
    s_FontCreateDynamic(this, names, size);
}

Font* Font::CreateDynamicFontFromOSFont(System::String* name, int32_t size)
{
    // The dynamic-font constructor takes an array of names, so the single name is wrapped in a
    // one-element array.
    StringArray* names = StringArray::New(1);
    names->Data()[0] = name;
    return Runtime::New<Font>(names, size);
}

Font* Font::CreateDynamicFontFromOSFont(StringArray* names, int32_t size)
{
    return Runtime::New<Font>(names, size);
}

StringArray* Font::GetOSInstalledFontNames()
{
    return s_FontGetOSInstalledFontNames();
}

Material* Font::get_material()
{
    return s_FontGetMaterial(this);
}

void Font::set_material(Material* material)
{
    s_FontSetMaterial(this, material);
}

StringArray* Font::get_fontNames()
{
    return s_FontGetFontNames(this);
}

void Font::set_fontNames(StringArray* names)
{
    s_FontSetFontNames(this, names);
}

System::ArrayOf<CharacterInfo>* Font::get_characterInfo()
{
    return s_FontGetCharacterInfos(this);
}

void Font::set_characterInfo(System::ArrayOf<CharacterInfo>* records)
{
    s_FontSetCharacterInfos(this, records);
}

bool Font::get_dynamic()
{
    return s_FontGetDynamic(this) != 0;
}

int32_t Font::get_ascent()
{
    return s_FontGetAscent(this);
}

int32_t Font::get_lineHeight()
{
    return s_FontGetLineHeight(this);
}

int32_t Font::get_fontSize()
{
    return s_FontGetFontSize(this);
}

bool Font::HasCharacter(char16_t c)
{
    return s_FontHasCharacter(this, c) != 0;
}

void Font::RequestCharactersInTexture(System::String* characters, int32_t size, int32_t style)
{
    s_FontRequestCharacters(this, characters, size, style);
}

bool Font::GetCharacterInfo(char16_t c, CharacterInfo& info, int32_t size, int32_t style)
{
    return s_FontGetCharacterInfo(this, c, &info, size, style) != 0;
}

int32_t Font::GetMaxVertsForString(System::String* text)
{
    if (text == nullptr)
        Runtime::ThrowNullReference();
    // Four vertices per character plus one extra group of four: "abc" gives 3 * 4 + 4 = 16, and an
    // empty string gives 4. Only the length is read, so markup characters count too.
    return text->GetLength() * 4 + 4;
}

// Decides whether Populate may reuse its last result. A new setting that affects the layout has to
// be compared here, or changing it alone would return the old layout. Fonts are compared through
// Object::CompareObjects rather than by raw pointer, and last, once the cheaper fields have
// matched.
bool TextGenerationSettings::Equals(const TextGenerationSettings& o) const
{
    return Near(color.r, o.color.r) && Near(color.g, o.color.g) && Near(color.b, o.color.b) &&
           Near(color.a, o.color.a) && fontSize == o.fontSize && Near(scaleFactor, o.scaleFactor) &&
           bestFitMinSize == o.bestFitMinSize && bestFitMaxSize == o.bestFitMaxSize &&
           Near(lineSpacing, o.lineSpacing) && fontStyle == o.fontStyle && richText == o.richText &&
           textAnchor == o.textAnchor && bestFit == o.bestFit && updateBounds == o.updateBounds &&
           horizontalOverflow == o.horizontalOverflow && verticalOverflow == o.verticalOverflow &&
           Near(generationExtents.x, o.generationExtents.x) && Near(generationExtents.y, o.generationExtents.y) &&
           Near(pivot.x, o.pivot.x) && Near(pivot.y, o.pivot.y) && Object::CompareObjects(font, o.font);
}

TextGenerator::TextGenerator(int32_t initialCapacity)
{
    // Room for four vertices per character, with one character to spare: the default capacity of
    // 50 gives (50 + 1) * 4 = 204 vertices and 51 characters. The line list starts at 20 whatever
    // the argument. These are starting capacities, not limits.
    m_Verts = Runtime::New<System::Collections::Generic::List<UIVertex>>((initialCapacity + 1) * 4);
    m_Characters = Runtime::New<System::Collections::Generic::List<UICharInfo>>(initialCapacity + 1);
    m_Lines = Runtime::New<System::Collections::Generic::List<UILineInfo>>(20);
    s_Init(this);
}

void TextGenerator::Finalize()
{
    Dispose();
    System::Object::Finalize();
}

void TextGenerator::Dispose()
{
    // The call gets only this object, so m_Ptr must still be set while it runs; it is cleared
    // afterwards so that no stale address remains.
    s_Dispose(this);
    m_Ptr = nullptr;
}

// Returns the engine's success flag, fresh or cached. A failed layout is cached too: repeating the
// same call returns false without another attempt until the input changes or Invalidate is called.
bool TextGenerator::Populate(System::String* text, const TextGenerationSettings& settings)
{
    // Strings are compared by content, so an equal string at another address still hits the cache.
    // m_HasGenerated is needed for the first call, when m_LastString is null and would match a
    // null text, and after Invalidate.
    if (m_HasGenerated && System::String::Equals(text, m_LastString) && settings.Equals(m_LastSettings))
        return m_LastValid;
    // The comparison above needs the previous text and settings, so they are overwritten only from
    // here on.
    m_LastString = text;
    m_HasGenerated = true;
    // The lists are only marked stale and get refilled when next read, so a caller that wants just
    // the extents or counts does not pay for copying them.
    m_CachedVerts = m_CachedCharacters = m_CachedLines = false;
    // Keeps the caller's settings, not the adjusted copy t. With a non-dynamic font and fontSize
    // 14, t ends up with 0; storing that would make the next identical call miss the cache, lay
    // the text out again and repeat the warning.
    m_LastSettings = settings;
    TextGenerationSettings t = settings;
    // A missing font takes this branch as well. It is tested first so that get_dynamic is not
    // called on it.
    if (!(NuvraEngine::Object::op_Implicit(t.font) && t.font->get_dynamic()))
    {
        // Either override alone triggers the warning and clears both. The layout still runs, just
        // without them.
        if (t.fontSize != 0 || t.fontStyle != 0)
        {
            Debug::LogWarning(System::String::NewUtf8("Font size and style overrides are only supported for dynamic fonts."));
            t.fontSize = 0;
            t.fontStyle = 0;
        }
        if (t.bestFit)
        {
            Debug::LogWarning(System::String::NewUtf8("BestFit is only supported for dynamic fonts."));
            t.bestFit = false;
        }
    }
    // Arguments are positional and follow the name string: scaleFactor comes before lineSpacing,
    // and verticalOverflow before horizontalOverflow. Each pair shares a type, so a swap would
    // compile and silently give a wrong layout.
    m_LastValid = s_Populate(this, text, t.font, &t.color, t.fontSize, t.scaleFactor, t.lineSpacing, t.fontStyle,
                             t.richText ? 1 : 0, t.bestFit ? 1 : 0, t.bestFitMinSize, t.bestFitMaxSize,
                             t.verticalOverflow, t.horizontalOverflow, t.updateBounds ? 1 : 0, t.textAnchor,
                             t.generationExtents.x, t.generationExtents.y, t.pivot.x, t.pivot.y,
                             t.generateOutOfBounds ? 1 : 0) != 0;
    return m_LastValid;
}

// Measures by running a real layout on a changed copy of the settings, then reads its width. That
// layout becomes the current one: counts and lists describe it afterwards, and a Populate with the
// original settings runs the engine again if one of the compared fields set here was different.
float TextGenerator::GetPreferredWidth(System::String* text, const TextGenerationSettings& settings)
{
    TextGenerationSettings copy = settings;
    copy.horizontalOverflow = 1;
    copy.verticalOverflow = 1;
    copy.updateBounds = true;
    Populate(text, copy);
    return get_rectExtents().width;
}

// Keeps the caller's horizontalOverflow, unlike GetPreferredWidth, because how lines are broken
// affects the height. It replaces the current layout in the same way.
float TextGenerator::GetPreferredHeight(System::String* text, const TextGenerationSettings& settings)
{
    TextGenerationSettings copy = settings;
    copy.verticalOverflow = 1;
    copy.updateBounds = true;
    Populate(text, copy);
    return get_rectExtents().height;
}

Rect TextGenerator::get_rectExtents()
{
    Rect rect{};
    s_GetRectExtents(this, &rect);
    return rect;
}

int32_t TextGenerator::get_vertexCount()
{
    return s_GetVertexCount(this);
}

int32_t TextGenerator::get_characterCount()
{
    return s_GetCharacterCount(this);
}

int32_t TextGenerator::get_lineCount()
{
    return s_GetLineCount(this);
}

int32_t TextGenerator::get_fontSizeUsedForBestFit()
{
    return s_GetFontSizeUsedForBestFit(this);
}

int32_t TextGenerator::get_characterCountVisible()
{
    // Also covers the time before the first Populate, when m_LastString is null and its length
    // could not be read below.
    if (System::String::IsNullOrEmpty(m_LastString))
        return 0;
    // One group of four vertices is taken off before dividing: 24 vertices give (24 - 4) / 4 = 5.
    // No vertices give -1, which is raised to 0, and the result is capped at the text's length.
    const int32_t visible = (get_vertexCount() - 4) / 4;
    return std::min(m_LastString->GetLength(), std::max(0, visible));
}
System::Collections::Generic::List<UIVertex>* TextGenerator::get_verts()
{
    // Fetches once per layout. The list object is reused, so a caller that holds on to it sees its
    // contents replaced when the vertices of a later layout are read, and the caller's own edits
    // stay visible until then.
    if (!m_CachedVerts)
    {
        GetVertices(m_Verts);
        m_CachedVerts = true;
    }
    return m_Verts;
}

System::Collections::Generic::List<UICharInfo>* TextGenerator::get_characters()
{
    // Has its own flag, so reading the characters does not fetch the vertices or lines.
    if (!m_CachedCharacters)
    {
        GetCharacters(m_Characters);
        m_CachedCharacters = true;
    }
    return m_Characters;
}

System::Collections::Generic::List<UILineInfo>* TextGenerator::get_lines()
{
    if (!m_CachedLines)
    {
        GetLines(m_Lines);
        m_CachedLines = true;
    }
    return m_Lines;
}

// Leaves the cache flags alone: a list passed in directly is filled on each call, and only
// get_verts skips the repeat for the generator's own list.
void TextGenerator::GetVertices(System::Collections::Generic::List<UIVertex>* vertices)
{
    s_GetVertices(this, vertices);
}

void TextGenerator::GetCharacters(System::Collections::Generic::List<UICharInfo>* characters)
{
    s_GetCharacters(this, characters);
}

void TextGenerator::GetLines(System::Collections::Generic::List<UILineInfo>* lines)
{
    s_GetLines(this, lines);
}

// Bypasses m_Verts and its flag, so each call goes to the engine.
System::ArrayOf<UIVertex>* TextGenerator::GetVerticesArray()
{
    return s_GetVerticesArray(this);
}

System::ArrayOf<UICharInfo>* TextGenerator::GetCharactersArray()
{
    return s_GetCharactersArray(this);
}

System::ArrayOf<UILineInfo>* TextGenerator::GetLinesArray()
{
    return s_GetLinesArray(this);
}

void UICharInfo::RegisterClass(Runtime::ClassBuilder<UICharInfo>& builder)
{
    // The member pointer ties each registered name to the field's place in the struct. A field
    // that is added or renamed needs its entry here changed with it.
    builder.Field("cursorPos", &UICharInfo::cursorPos, Runtime::kFieldPublic);
    builder.Field("charWidth", &UICharInfo::charWidth, Runtime::kFieldPublic);
}

void UILineInfo::RegisterClass(Runtime::ClassBuilder<UILineInfo>& builder)
{
    builder.Field("startCharIdx", &UILineInfo::startCharIdx, Runtime::kFieldPublic);
    builder.Field("height", &UILineInfo::height, Runtime::kFieldPublic);
}
} // namespace NuvraEngine
