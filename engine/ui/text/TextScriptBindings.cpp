/*
 * Exposes fonts and text generators to managed scripts: free functions reach the engine object
 * behind a script object, convert arguments and results, and are listed by name in one table
 * handed to the scripting layer. Calls on an existing font resolve it through `FontOf`. A script
 * generator holds a `NativeTextGenerator` in `m_Ptr`: `GeneratorInit` must come first,
 * `GeneratorPopulate` lays out the text, the count, list and array calls then read the stored
 * records, and `GeneratorDispose` deletes the object. The generator's `valid` flag decides whether
 * the counts and arrays report anything.
 */
#include "engine/ui/text/TextScriptBindings.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/gfx/materials/Material.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/scripting/api/graphics/UIVertex.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/FontFaces.h"
#include "engine/ui/text/FontTextureRebuiltHook.h"
#include "engine/ui/text/NativeTextGenerator.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>
#include <cmath>

namespace
{
using NativeFont = TextRenderingPrivate::Font;
using TextRenderingPrivate::NativeTextGenerator;
using Scripting::Bindings::InternalCallEntry;
using NuvraEngine::StringArray;
using System::Collections::Generic::List;

// Guards the casts in `CopyIntoList` and `NewRecordArray`, which read engine records as script
// records without converting them. Only sizes are compared, so swapping two fields of equal size
// on one side still compiles; change both declarations together and keep the field order the same.
// `CharacterInfo` needs no such match, as it is converted field by field.
static_assert(sizeof(NuvraEngine::UIVertex) == sizeof(TextRendering::UIVertex) &&
                  sizeof(NuvraEngine::UICharInfo) == sizeof(TextRenderingPrivate::UICharInfo) &&
                  sizeof(NuvraEngine::UILineInfo) == sizeof(TextRenderingPrivate::UILineInfo),
              "the script records have the engine's layouts");

// Gives callers a reference they use without a null test. Callers with further arguments resolve
// the font first, before they look at those.
NativeFont& FontOf(NuvraEngine::Font* font)
{
    return Scripting::Bindings::NativeOrRaise<NativeFont>(font);
}

// A null script object and one whose `m_Ptr` is null raise the same exception. The throw must not
// return, since the next statement dereferences the pointer.
NativeTextGenerator& GeneratorOf(NuvraEngine::TextGenerator* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        Runtime::ThrowNullReference("GetRef");
    return *static_cast<NativeTextGenerator*>(self->m_Ptr);
}

// Drops the fraction toward zero: 12.9 gives 12 and -3.7 gives -3. NaN and the infinities give 0.
// The upper clamp is 2147483520 because that is the largest float below 2^31; 2147483647 would
// round up to 2^31 as a float, and converting that to `int32_t` is undefined.
int32_t Truncated(float v)
{
    return std::isfinite(v) ? int32_t(std::clamp(v, -2147483648.0f, 2147483520.0f)) : 0;
}

// Maps 0..1 to a byte, rounded to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut
// to 255. Values outside the range are clamped first, so 2.0 also gives 255.
uint8_t Channel(float v)
{
    // True only for NaN, which compares unequal to itself; the clamp would let it through, and
    // converting it to int is undefined.
    if (!(v == v))
        v = 0.0f;
    return uint8_t(int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f));
}

// Keeps the order and length of `names`; an empty list gives an array of length 0, not null.
StringArray* NewStringArray(const std::vector<EngineString>& names)
{
    StringArray* array = StringArray::New(int32_t(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        array->Data()[i] = System::String::NewUtf8(names[i].c_str());
    return array;
}

// The names of a script array; null entries and a null array give nothing.
std::vector<EngineString> NamesOf(StringArray* names)
{
    std::vector<EngineString> result;
    if (names == nullptr)
        return result;
    // Skipping null entries closes the gaps: {"A", null, "B"} gives two names, with "B" at index
    // 1.
    for (System::String* name : *names)
        if (name != nullptr)
            result.emplace_back(name->ToUtf8().c_str());
    return result;
}

// Binds the new engine font to the script object that asked for it.
void Bind(NuvraEngine::Font* self, NativeFont* font)
{
    // When no font was made, the script object stays unconnected and nothing is raised here.
    if (self != nullptr && font != nullptr)
        Scripting::ConnectScriptingWrapperToObject(self, font);
}

StringArray* FontGetOSInstalledFontNames()
{
    return NewStringArray(TextRenderingPrivate::GetOSInstalledFontNames());
}

// Makes the font directly instead of loading it, so `Reset` and then `OnAfterLoad` are called by
// hand after `Produce`. `Bind` comes last: the script object is connected only to a font that has
// been through these steps and has its name.
void FontCreate(NuvraEngine::Font* self, System::String* name)
{
    auto* font = static_cast<NativeFont*>(Nuvra::Object::Produce(NativeFont::kClassID, 0, kMemFont, kCreateObjectDefault));
    font->Reset();
    font->OnAfterLoad(0);
    font->SetName(Scripting::Bindings::Utf8Of(name).c_str());
    Bind(self, font);
}

// A null `names` array reaches the engine as an empty list.
void FontCreateDynamic(NuvraEngine::Font* self, StringArray* names, int32_t size)
{
    Bind(self, TextRenderingPrivate::CreateDynamicFontFromOSFont(NamesOf(names), size));
}

NuvraEngine::Material* FontGetMaterial(NuvraEngine::Font* font)
{
    Nuvra::Material* material = FontOf(font).m_DefaultMaterial;
    return Scripting::Bindings::WrapperAs<NuvraEngine::Material>(material);
}

void FontSetMaterial(NuvraEngine::Font* font, NuvraEngine::Material* material)
{
    NativeFont& native = FontOf(font);
    Nuvra::Material* value = Scripting::Bindings::NativeOrNull<Nuvra::Material>(material);
    // The font refers to its material by instance ID, not by pointer; with no native material
    // behind the argument, 0 is stored.
    native.m_DefaultMaterial.SetInstanceID(value != nullptr ? value->GetInstanceID() : 0);
}

StringArray* FontGetFontNames(NuvraEngine::Font* font)
{
    return NewStringArray(FontOf(font).GetFontNames());
}

void FontSetFontNames(NuvraEngine::Font* font, StringArray* names)
{
    NativeFont& native = FontOf(font);
    native.SetFontNames(NamesOf(names));
}

// Builds a fresh array, so changes a script makes to it reach the font only through
// `FontSetCharacterInfos`. Widths are copied as stored, without the `m_Kerning` factor that
// `FontGetCharacterInfo` applies; an array read here can thus be written back without scaling the
// widths twice.
System::ArrayOf<NuvraEngine::CharacterInfo>* FontGetCharacterInfos(NuvraEngine::Font* font)
{
    NativeFont& native = FontOf(font);
    const std::vector<TextRenderingPrivate::CharacterInfo>& glyphs = native.GetCharacterInfos();
    auto* array = System::ArrayOf<NuvraEngine::CharacterInfo>::New(int32_t(glyphs.size()));
    // The ascent belongs to the font, not to a glyph, so it is truncated once and repeated in
    // every record.
    const int32_t ascent = Truncated(native.m_Ascent);
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        const TextRenderingPrivate::CharacterInfo& glyph = glyphs[i];
        NuvraEngine::CharacterInfo& record = array->Data()[i];
        record.index = int32_t(glyph.index);
        record.uv = NuvraEngine::Rect{glyph.uv.x, glyph.uv.y, glyph.uv.width, glyph.uv.height};
        record.vert = NuvraEngine::Rect{glyph.vert.x, glyph.vert.y, glyph.vert.width, glyph.vert.height};
        record.width = glyph.width;
        record.size = glyph.size;
        record.style = glyph.style;
        record.flipped = glyph.flipped;
        record.ascent = ascent;
    }
    return array;
}

// Reverse of `FontGetCharacterInfos`, except that each record's `ascent` is ignored, since it is a
// value of the font. A null array hands the font an empty glyph list.
void FontSetCharacterInfos(NuvraEngine::Font* font, System::ArrayOf<NuvraEngine::CharacterInfo>* records)
{
    NativeFont& native = FontOf(font);
    std::vector<TextRenderingPrivate::CharacterInfo> glyphs(records != nullptr ? size_t(records->GetLength()) : 0);
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        const NuvraEngine::CharacterInfo& record = records->Data()[i];
        TextRenderingPrivate::CharacterInfo& glyph = glyphs[i];
        glyph.index = uint32_t(record.index);
        glyph.uv = Rectf(record.uv.x, record.uv.y, record.uv.width, record.uv.height);
        glyph.vert = Rectf(record.vert.x, record.vert.y, record.vert.width, record.vert.height);
        glyph.width = record.width;
        glyph.size = record.size;
        glyph.style = record.style;
        glyph.flipped = record.flipped;
    }
    native.SetCharacterInfo(glyphs);
}

int32_t FontGetDynamic(NuvraEngine::Font* font)
{
    return FontOf(font).IsDynamic() ? 1 : 0;
}

// Scripts see whole units: an ascent of 14.8 reads as 14, the same value the character records
// carry.
int32_t FontGetAscent(NuvraEngine::Font* font)
{
    return Truncated(FontOf(font).m_Ascent);
}

int32_t FontGetLineHeight(NuvraEngine::Font* font)
{
    return Truncated(FontOf(font).m_LineSpacing);
}

int32_t FontGetFontSize(NuvraEngine::Font* font)
{
    return FontOf(font).m_FontSize;
}

// Takes one UTF-16 unit, so a character above U+FFFF, which needs a surrogate pair, cannot be
// asked for through this call.
int32_t FontHasCharacter(NuvraEngine::Font* font, char16_t c)
{
    return FontOf(font).HasCharacter(c, 0, 0) ? 1 : 0;
}

void FontRequestCharacters(NuvraEngine::Font* font, System::String* text, int32_t size, int32_t style)
{
    NativeFont& native = FontOf(font);
    // Tested after the font is resolved, so null text is a quiet no-op only for a font that
    // `FontOf` accepts.
    if (text == nullptr)
        return;
    // The length counts UTF-16 units, matching the `uint16_t` view of the string.
    native.RequestCharacters(reinterpret_cast<const uint16_t*>(text->GetChars()), text->GetLength(), size, 1, style,
                             nullptr);
}

// Only looks the glyph up and never requests it: a script calls `FontRequestCharacters` first for
// the same character, size and style. On failure the result is 0 and `info` is left untouched, so
// its fields mean something only after a 1.
int32_t FontGetCharacterInfo(NuvraEngine::Font* font, char16_t c, NuvraEngine::CharacterInfo* info, int32_t size,
                             int32_t style)
{
    NativeFont& native = FontOf(font);
    const TextRenderingPrivate::CharacterInfo* glyph = native.FindCharacter(c, size, style);
    if (glyph == nullptr || info == nullptr)
        return 0;
    info->index = int32_t(c);
    // Size and style echo the arguments rather than the glyph found, so a caller that passes size
    // 0 reads back 0.
    info->size = size;
    info->style = style;
    info->vert = NuvraEngine::Rect{glyph->vert.x, glyph->vert.y, glyph->vert.width, glyph->vert.height};
    info->uv = NuvraEngine::Rect{glyph->uv.x, glyph->uv.y, glyph->uv.width, glyph->uv.height};
    info->flipped = glyph->flipped;
    // The stored width is scaled by the font's factor here: width 10 with `m_Kerning` 1.5 gives
    // 15.
    info->width = glyph->width * native.m_Kerning;
    info->ascent = Truncated(native.m_Ascent);
    return 1;
}

// Sets the `m_Ptr` that `GeneratorOf` insists on, so it has to run before any other generator call
// except `GeneratorDispose`.
void GeneratorInit(NuvraEngine::TextGenerator* self)
{
    if (self == nullptr)
        Runtime::ThrowNullReference("GetRef");
    self->m_Ptr = new NativeTextGenerator();
    // Freed by the managed generator's finalizer (or Dispose).
    Runtime::GarbageCollector::MarkHeldByCollectedObject(self->m_Ptr);
}

// Accepts a null object or a null `m_Ptr` quietly, where the other generator calls raise. The cast
// restores the real type, which `delete` needs to run the right destructor.
void GeneratorDispose(NuvraEngine::TextGenerator* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        return;
    delete static_cast<NativeTextGenerator*>(self->m_Ptr);
}

// Packs the flat argument list into `PopulateSettings`; flags arrive as integers, and any nonzero
// value counts as true. The parameter order is part of the contract with the script declaration,
// because the registration table drops the signature. The result repeats `valid`, the flag that
// later count and array calls test.
int32_t GeneratorPopulate(NuvraEngine::TextGenerator* self, System::String* text, NuvraEngine::Font* font,
                          NuvraEngine::Color* color, int32_t fontSize, float scaleFactor, float lineSpacing,
                          int32_t fontStyle, int32_t richText, int32_t bestFit, int32_t minSize, int32_t maxSize,
                          int32_t verticalOverflow, int32_t horizontalOverflow, int32_t updateBounds, int32_t anchor,
                          float extentsX, float extentsY, float pivotX, float pivotY, int32_t generateOutOfBounds)
{
    NativeTextGenerator& generator = GeneratorOf(self);
    TextRenderingPrivate::PopulateSettings settings;
    settings.font = Scripting::Bindings::NativeOrNull<NativeFont>(font);
    // Script colours are four floats, engine colours four bytes. A null colour keeps the default
    // of `PopulateSettings`.
    if (color != nullptr)
        settings.color = ColorRGBA32(Channel(color->r), Channel(color->g), Channel(color->b), Channel(color->a));
    settings.fontSize = fontSize;
    settings.scaleFactor = scaleFactor;
    settings.lineSpacing = lineSpacing;
    settings.fontStyle = fontStyle;
    settings.richText = richText != 0;
    settings.bestFit = bestFit != 0;
    settings.minSize = minSize;
    settings.maxSize = maxSize;
    settings.verticalOverflow = verticalOverflow;
    settings.horizontalOverflow = horizontalOverflow;
    settings.updateBounds = updateBounds != 0;
    settings.anchor = anchor;
    settings.extentsX = extentsX;
    settings.extentsY = extentsY;
    settings.pivotX = pivotX;
    settings.pivotY = pivotY;
    settings.generateOutOfBounds = generateOutOfBounds != 0;
    // Null text is laid out as a null pointer with length 0; `Populate` still runs, so the call
    // does not simply leave the earlier results in place by returning early.
    const uint16_t* units = text != nullptr ? reinterpret_cast<const uint16_t*>(text->GetChars()) : nullptr;
    generator.Populate(units, text != nullptr ? text->GetLength() : 0, settings);
    return generator.valid ? 1 : 0;
}

// The rectangle starts at (0, 0), and only its size comes from the generator. `valid` is not
// consulted, and a null `rect` skips the write after the generator has been checked.
void GeneratorGetRectExtents(NuvraEngine::TextGenerator* self, NuvraEngine::Rect* rect)
{
    NativeTextGenerator& generator = GeneratorOf(self);
    if (rect != nullptr)
        *rect = NuvraEngine::Rect{0.0f, 0.0f, generator.extentsWidth, generator.extentsHeight};
}

// Reads `vertexCount`, a field of its own, rather than the size of `vertices`; the two need not
// agree, which is why `NewRecordArray` takes the smaller.
int32_t GeneratorVertexCount(NuvraEngine::TextGenerator* self)
{
    NativeTextGenerator& generator = GeneratorOf(self);
    return generator.valid ? generator.vertexCount : 0;
}

int32_t GeneratorCharacterCount(NuvraEngine::TextGenerator* self)
{
    NativeTextGenerator& generator = GeneratorOf(self);
    return generator.valid ? int32_t(generator.characters.size()) : 0;
}

int32_t GeneratorLineCount(NuvraEngine::TextGenerator* self)
{
    NativeTextGenerator& generator = GeneratorOf(self);
    return generator.valid ? int32_t(generator.lines.size()) : 0;
}

int32_t GeneratorFontSizeUsedForBestFit(NuvraEngine::TextGenerator* self)
{
    return GeneratorOf(self).fontSizeUsedForBestFit;
}
// Copies the records into the list (Algorithms of the list copies: a null list raises before the
// generator is looked at).
template <class Managed, class Native>
void CopyIntoList(NuvraEngine::TextGenerator* self, System::Object* list,
                  const std::vector<Native> NativeTextGenerator::*records)
{
    if (list == nullptr)
        Runtime::ThrowArgument("The results list cannot be null");
    // The member pointer picks which record vector to read, so one body serves vertices,
    // characters and lines. The whole vector is taken, without regard to `valid` or `vertexCount`.
    const std::vector<Native>& source = GeneratorOf(self).*records;
    // `list` arrives as a plain object and the cast does not check it: the script side must pass a
    // list whose element type is `Managed`.
    static_cast<List<Managed>*>(list)->AssignRange(reinterpret_cast<const Managed*>(source.data()),
                                                   int32_t(source.size()));
}

// Returns a new array of at most `count` records, copied one by one; `source` stays with the
// generator. The result is never shortened to null: an invalid generator gives an array of length
// 0.
template <class Managed, class Native>
System::ArrayOf<Managed>* NewRecordArray(const NativeTextGenerator& generator, const std::vector<Native>& source,
                                         size_t count)
{
    // Bounds the loop below by what the vector holds: a count of 8 with 12 records copies 8, and a
    // count of 8 with 4 records copies 4.
    count = generator.valid ? std::min(count, source.size()) : 0;
    auto* array = System::ArrayOf<Managed>::New(int32_t(count));
    for (size_t i = 0; i < count; ++i)
        array->Data()[i] = reinterpret_cast<const Managed*>(source.data())[i];
    return array;
}

void GeneratorGetVertices(NuvraEngine::TextGenerator* self, System::Object* list)
{
    CopyIntoList<NuvraEngine::UIVertex>(self, list, &NativeTextGenerator::vertices);
}

void GeneratorGetCharacters(NuvraEngine::TextGenerator* self, System::Object* list)
{
    CopyIntoList<NuvraEngine::UICharInfo>(self, list, &NativeTextGenerator::characters);
}

void GeneratorGetLines(NuvraEngine::TextGenerator* self, System::Object* list)
{
    CopyIntoList<NuvraEngine::UILineInfo>(self, list, &NativeTextGenerator::lines);
}

System::ArrayOf<NuvraEngine::UIVertex>* GeneratorGetVerticesArray(NuvraEngine::TextGenerator* self)
{
    const NativeTextGenerator& generator = GeneratorOf(self);
    // A negative count must become 0 before the cast; -1 as `size_t` would be huge, and the
    // minimum in `NewRecordArray` would then select the whole vector.
    return NewRecordArray<NuvraEngine::UIVertex>(generator, generator.vertices, size_t(std::max(generator.vertexCount, 0)));
}

System::ArrayOf<NuvraEngine::UICharInfo>* GeneratorGetCharactersArray(NuvraEngine::TextGenerator* self)
{
    const NativeTextGenerator& generator = GeneratorOf(self);
    return NewRecordArray<NuvraEngine::UICharInfo>(generator, generator.characters, generator.characters.size());
}

System::ArrayOf<NuvraEngine::UILineInfo>* GeneratorGetLinesArray(NuvraEngine::TextGenerator* self)
{
    const NativeTextGenerator& generator = GeneratorOf(self);
    return NewRecordArray<NuvraEngine::UILineInfo>(generator, generator.lines, generator.lines.size());
}
} // namespace

// Each function is stored as an untyped address, so the compiler cannot compare it with the script
// declaration. When a signature changes, change the script side with it; a new call needs both its
// function and a row here.
void RegisterTextInternalCalls()
{
    // Static, so the table and the addresses in it stay in place after this function returns.
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Font::GetOSInstalledFontNames", reinterpret_cast<const void*>(&FontGetOSInstalledFontNames)},
        {"NuvraEngine.Font::Internal_CreateFont", reinterpret_cast<const void*>(&FontCreate)},
        {"NuvraEngine.Font::Internal_CreateDynamicFont", reinterpret_cast<const void*>(&FontCreateDynamic)},
        {"NuvraEngine.Font::get_material", reinterpret_cast<const void*>(&FontGetMaterial)},
        {"NuvraEngine.Font::set_material", reinterpret_cast<const void*>(&FontSetMaterial)},
        {"NuvraEngine.Font::get_fontNames", reinterpret_cast<const void*>(&FontGetFontNames)},
        {"NuvraEngine.Font::set_fontNames", reinterpret_cast<const void*>(&FontSetFontNames)},
        {"NuvraEngine.Font::get_characterInfo", reinterpret_cast<const void*>(&FontGetCharacterInfos)},
        {"NuvraEngine.Font::set_characterInfo", reinterpret_cast<const void*>(&FontSetCharacterInfos)},
        {"NuvraEngine.Font::get_dynamic", reinterpret_cast<const void*>(&FontGetDynamic)},
        {"NuvraEngine.Font::get_ascent", reinterpret_cast<const void*>(&FontGetAscent)},
        {"NuvraEngine.Font::get_lineHeight", reinterpret_cast<const void*>(&FontGetLineHeight)},
        {"NuvraEngine.Font::get_fontSize", reinterpret_cast<const void*>(&FontGetFontSize)},
        {"NuvraEngine.Font::HasCharacter", reinterpret_cast<const void*>(&FontHasCharacter)},
        {"NuvraEngine.Font::RequestCharactersInTexture", reinterpret_cast<const void*>(&FontRequestCharacters)},
        {"NuvraEngine.Font::GetCharacterInfo", reinterpret_cast<const void*>(&FontGetCharacterInfo)},
        {"NuvraEngine.TextGenerator::Init", reinterpret_cast<const void*>(&GeneratorInit)},
        {"NuvraEngine.TextGenerator::Dispose_cpp", reinterpret_cast<const void*>(&GeneratorDispose)},
        {"NuvraEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp",
         reinterpret_cast<const void*>(&GeneratorPopulate)},
        {"NuvraEngine.TextGenerator::INTERNAL_get_rectExtents", reinterpret_cast<const void*>(&GeneratorGetRectExtents)},
        {"NuvraEngine.TextGenerator::get_vertexCount", reinterpret_cast<const void*>(&GeneratorVertexCount)},
        {"NuvraEngine.TextGenerator::get_characterCount", reinterpret_cast<const void*>(&GeneratorCharacterCount)},
        {"NuvraEngine.TextGenerator::get_lineCount", reinterpret_cast<const void*>(&GeneratorLineCount)},
        {"NuvraEngine.TextGenerator::get_fontSizeUsedForBestFit",
         reinterpret_cast<const void*>(&GeneratorFontSizeUsedForBestFit)},
        {"NuvraEngine.TextGenerator::GetVerticesInternal", reinterpret_cast<const void*>(&GeneratorGetVertices)},
        {"NuvraEngine.TextGenerator::GetCharactersInternal", reinterpret_cast<const void*>(&GeneratorGetCharacters)},
        {"NuvraEngine.TextGenerator::GetLinesInternal", reinterpret_cast<const void*>(&GeneratorGetLines)},
        {"NuvraEngine.TextGenerator::GetVerticesArray", reinterpret_cast<const void*>(&GeneratorGetVerticesArray)},
        {"NuvraEngine.TextGenerator::GetCharactersArray", reinterpret_cast<const void*>(&GeneratorGetCharactersArray)},
        {"NuvraEngine.TextGenerator::GetLinesArray", reinterpret_cast<const void*>(&GeneratorGetLinesArray)},
    };
    Scripting::Bindings::RegisterInternalCallEntries(entries);
    InstallFontTextureRebuiltHook();
}
