// NuvraEngine.Font (font assets, dynamic fonts) and NuvraEngine.TextGenerator (lays a string out
// with a settings record and exposes the counts and extents of the result, with a cache that skips
// the engine for an unchanged string and settings). The engine implements both through their
// internal calls (the text module registers them). The result records `UICharInfo` and
// `UILineInfo`, like `CharacterInfo`, are value types of "NuvraEngine.dll" whose layout the engine
// writes directly. Main thread.
#pragma once

#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/graphics/CharacterInfo.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

namespace NuvraEngine
{
namespace Events
{
class EngineAction;
template <class T0>
class EngineAction1;
} // namespace Events
class Material;
struct UIVertex;

using StringArray = System::ArrayOf<System::String*>;

// 12 bytes: the pen before the character (in the generator's output space) and its advance.
struct UICharInfo
{
    Vector2 cursorPos;
    float charWidth;

    bool Equals(const UICharInfo& o) const { return cursorPos.Equals(o.cursorPos) && FloatEquals(charWidth, o.charWidth); }
    static void RegisterClass(Runtime::ClassBuilder<UICharInfo>& builder);
};
// 8 bytes: the line's first character and its height truncated.
struct UILineInfo
{
    int32_t startCharIdx;
    int32_t height;

    bool Equals(const UILineInfo& o) const { return startCharIdx == o.startCharIdx && height == o.height; }
    static void RegisterClass(Runtime::ClassBuilder<UILineInfo>& builder);
};

class Font : public Object
{
public:
    // The engine's wrapper of an existing font (bound by the engine).
    Font() = default;
    // The script's `new Font()` (a null name) and `new Font(name)`: an empty engine font, bound.
    explicit Font(System::String* name);
    // The dynamic-font constructor: a font over the named installed fonts at the size, bound.
    Font(StringArray* names, int32_t size);
    static Font* CreateDynamicFontFromOSFont(System::String* name, int32_t size);
    static Font* CreateDynamicFontFromOSFont(StringArray* names, int32_t size);
    static StringArray* GetOSInstalledFontNames();

    Material* get_material();
    void set_material(Material* material);
    StringArray* get_fontNames();
    void set_fontNames(StringArray* names);
    System::ArrayOf<CharacterInfo>* get_characterInfo();
    void set_characterInfo(System::ArrayOf<CharacterInfo>* records);
    bool get_dynamic();
    int32_t get_ascent();
    int32_t get_lineHeight();
    int32_t get_fontSize();
    bool HasCharacter(char16_t c);
    void RequestCharactersInTexture(System::String* characters, int32_t size, int32_t style);
    void RequestCharactersInTexture(System::String* characters) { RequestCharactersInTexture(characters, 0, 0); }
    // False (and `info` untouched) when the font has no such glyph.
    bool GetCharacterInfo(char16_t c, CharacterInfo& info, int32_t size, int32_t style);
    bool GetCharacterInfo(char16_t c, CharacterInfo& info) { return GetCharacterInfo(c, info, 0, 0); }
    // length x 4 + 4; a null string raises NullReferenceException.
    static int32_t GetMaxVertsForString(System::String* text);

    // The class-wide texture-rebuilt event (handlers take the font) and the font's own callback;
    // adding and removing combine with and remove from the current delegate.
    static void add_textureRebuilt(Events::EngineAction1<Font*>* handler);
    static void remove_textureRebuilt(Events::EngineAction1<Font*>* handler);
    Events::EngineAction* get_textureRebuildCallback() const { return m_FontTextureRebuildCallback; }
    void set_textureRebuildCallback(Events::EngineAction* callback) { m_FontTextureRebuildCallback = callback; }
    // Called by the engine by name after it rebuilt the font's glyph texture: the class-wide event
    // with the font, then (a null font raises NullReferenceException) the font's own callback.
    static void InvokeTextureRebuilt_Internal(Font* font);
    static void RegisterClass(Runtime::ClassBuilder<Font>& builder);

private:
    Events::EngineAction* m_FontTextureRebuildCallback = nullptr;
};

// The settings of one generation, copied whole.
struct TextGenerationSettings
{
    Font* font = nullptr;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t fontSize = 0;
    float lineSpacing = 1.0f;
    bool richText = false;
    float scaleFactor = 1.0f;
    int32_t fontStyle = 0;
    int32_t textAnchor = 0;
    bool bestFit = false;
    int32_t bestFitMinSize = 0;
    int32_t bestFitMaxSize = 0;
    bool updateBounds = false;
    int32_t verticalOverflow = 0;
    int32_t horizontalOverflow = 0;
    Vector2 generationExtents{0.0f, 0.0f};
    Vector2 pivot{0.0f, 0.0f};
    bool generateOutOfBounds = false;

    // Colours, scale, spacing, extents and pivot approximately; the rest exactly;
    // `generateOutOfBounds` takes no part.
    bool Equals(const TextGenerationSettings& other) const;
};

class TextGenerator : public System::Object
{
public:
    TextGenerator() : TextGenerator(50) {}
    explicit TextGenerator(int32_t initialCapacity);
    // Disposes the native generator when the script forgot to.
    void Finalize() override;

    void Dispose();
    void Invalidate() { m_HasGenerated = false; }
    bool Populate(System::String* text, const TextGenerationSettings& settings);
    float GetPreferredWidth(System::String* text, const TextGenerationSettings& settings);
    float GetPreferredHeight(System::String* text, const TextGenerationSettings& settings);

    Rect get_rectExtents();
    int32_t get_vertexCount();
    int32_t get_characterCount();
    int32_t get_lineCount();
    int32_t get_fontSizeUsedForBestFit();
    int32_t get_characterCountVisible();

    // The generator's own lists, filled from the engine once per generation (the same list
    // objects every time).
    System::Collections::Generic::List<UIVertex>* get_verts();
    System::Collections::Generic::List<UICharInfo>* get_characters();
    System::Collections::Generic::List<UILineInfo>* get_lines();
    // Fill the caller's list; ArgumentException "The results list cannot be null" for null.
    void GetVertices(System::Collections::Generic::List<UIVertex>* vertices);
    void GetCharacters(System::Collections::Generic::List<UICharInfo>* characters);
    void GetLines(System::Collections::Generic::List<UILineInfo>* lines);
    System::ArrayOf<UIVertex>* GetVerticesArray();
    System::ArrayOf<UICharInfo>* GetCharactersArray();
    System::ArrayOf<UILineInfo>* GetLinesArray();

    // The native generator (set by the engine's `Init`, freed by `Dispose_cpp`).
    void* m_Ptr = nullptr;

private:
    System::String* m_LastString = nullptr;
    TextGenerationSettings m_LastSettings;
    bool m_HasGenerated = false;
    bool m_LastValid = false;
    System::Collections::Generic::List<UIVertex>* m_Verts = nullptr;
    System::Collections::Generic::List<UICharInfo>* m_Characters = nullptr;
    System::Collections::Generic::List<UILineInfo>* m_Lines = nullptr;
    bool m_CachedVerts = false;
    bool m_CachedCharacters = false;
    bool m_CachedLines = false;
};
} // namespace NuvraEngine
