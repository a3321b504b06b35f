/*
 * Keeps a font's glyph records and turns a character, size and style into its quad, texture
 * rectangle and advance. m_CharacterRects is the list of records; the 256-entry ASCII table and
 * the sorted table hold copies of them for searching, so a change to the list needs
 * RebuildCharacterLookup or a matching InsertCharacterLookup. A query normalizes size and style,
 * maps the character to an index, then searches the table that key belongs to. Loading runs
 * TransferFields and then OnAfterLoad, which settles values that depend on the texture and builds
 * both tables.
 */
#include "engine/ui/text/Font.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/Texture.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/assets/BuiltinResourceManager.h"
#include "engine/ui/text/FontFaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace TextRenderingPrivate
{
namespace
{
const char kOverrideMessage[] = "Font size and style overrides are only supported for dynamic fonts.";
// Bounds each axis of a stored grid, so the cell count is at most 256 * 256 = 65536 and the column
// and row fit the int16_t they are computed in.
constexpr int kGridCellLimit = 256;

void (*s_TextMeshRefreshHook)() = nullptr;
void (*s_TextureRebuiltHook)(Font&) = nullptr;


// Strict order by index, then size, then style. Searching and inserting both use it; m_SortedTable
// stays searchable only while they agree on it.
bool LookupKeyLess(const CharacterInfo& a, uint32_t index, int size, int style)
{
    if (a.index != index)
        return a.index < index;
    if (a.size != size)
        return a.size < size;
    return a.style < style;
}

void TransferUInt16As(Transfer& transfer, const char* name, uint16_t& value, uint32_t metaFlags)
{
    if (ReadInPlace(transfer, value))
        return;
    if (!transfer.BeginField(name, "UInt16", metaFlags))
        return;
    transfer.ValueUInt16(value);
    transfer.EndField();
}

// One stored glyph. Size, style and the last used frame are not stored, so records read back keep
// the values they had before the call.
void TransferCharacterInfo(Transfer& transfer, CharacterInfo& info)
{
    if (!transfer.BeginField("data", "CharacterInfo", 0))
        return;
    transfer.SetVersion(2);
    TransferField(transfer, "index", info.index);
    TransferRectf(transfer, "uv", info.uv);
    TransferRectf(transfer, "vert", info.vert);
    // Asked while the element's own field is still open, since SetVersion above applies to the
    // element and not to the font around it. Version 1 elements then take their advance from the
    // quad's width, whatever the width field gave.
    const bool oldLayout = transfer.IsReading() && transfer.IsStoredVersionAtMost(1);
    TransferField(transfer, "width", info.width);
    TransferField(transfer, "flipped", info.flipped);
    transfer.Align();
    transfer.EndField();
    if (oldLayout)
        info.width = info.vert.width;
}

// Reads or writes a "vector" of `count` elements through `element(i)`; readers first get the
// stored count through `resize`.
template <class Resize, class Element>
void TransferVector(Transfer& transfer, const char* name, int32_t count, uint32_t metaFlags, Resize resize,
                    Element element)
{
    if (!transfer.BeginField(name, "vector", metaFlags))
        return;
    int32_t size = count;
    if (transfer.BeginArray(size, metaFlags))
    {
        // Describing the layout visits exactly one element even when the container is empty, so
        // element callbacks used in that pass must work on a prototype instead of indexing their
        // vector. A negative stored count resizes to 0 and the loop below does not run.
        if (transfer.IsBuildingTypeTree())
            size = 1;
        else if (transfer.IsReading())
            resize(size < 0 ? 0 : size);
        for (int32_t i = 0; i < size; ++i)
            element(i);
        transfer.EndArray();
    }
    transfer.EndField();
}

// Pointer and instance ID belong together: the ID shows whether the object behind the pointer
// still exists.
Font* s_BuiltinFont = nullptr;
int32_t s_BuiltinFontID = 0;
} // namespace

namespace
{
int32_t (*s_FrameSource)() = nullptr;
}

void SetTextFrameSourceForTesting(int32_t (*source)())
{
    s_FrameSource = source;
}

int32_t GetTextFrameCount()
{
    if (s_FrameSource != nullptr)
        return s_FrameSource();
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    return time != nullptr ? time->GetFrameCount() : 0;
}

bool FaceKey::operator<(const FaceKey& other) const
{
    const size_t n = std::min(name.size(), other.name.size());
    const int c = memcmp(name.data(), other.name.data(), n);
    if (c != 0)
        return c < 0;
    if (name.size() != other.name.size())
        return name.size() < other.name.size();
    return style < other.style;
}

int32_t GetFreeTypeLoadFlags(int mode)
{
    switch (mode)
    {
    case 0:
    case 3:
        return 2;
    case 1:
        return 0;
    case 2:
        return 0x20000;
    default:
        ReportEngineMessage("Unknown font rendering mode.", 0, "", 0, 1);
        return 2;
    }
}

// Copies the highest set bit of n - 1 into every lower bit, then adds one: 300 gives 299, then
// 511, then 512. The first subtraction keeps exact powers unchanged, 256 giving 255 and then 256.
// 0 wraps to all ones and back to 0, and so does any n above 2^31.
uint32_t NextPowerOfTwo(uint32_t n)
{
    n -= 1;
    n |= n >> 1;
    n |= n >> 2;
    n |= n >> 4;
    n |= n >> 8;
    n |= n >> 16;
    return n + 1;
}

// The search needs the pairs ordered by this same signed key: a low byte of 0xE9 counts as -23 and
// sorts before 'A' at 65. The result points into the vector, so it is valid only until the vector
// changes.
const KerningPair* FindKerningPair(const std::vector<KerningPair>& pairs, uint16_t first, uint16_t second)
{
    auto key = [](const KerningPair& p) { return std::make_pair(int8_t(p.first & 0xFF), int8_t(p.second & 0xFF)); };
    const std::pair<int8_t, int8_t> wanted(int8_t(first & 0xFF), int8_t(second & 0xFF));
    auto it = std::lower_bound(pairs.begin(), pairs.end(), wanted,
                               [&](const KerningPair& p, const std::pair<int8_t, int8_t>& w) { return key(p) < w; });
    if (it == pairs.end() || key(*it) != wanted)
        return nullptr;
    return &*it;
}

// The ASCII table has its 256 entries from the start, because Lookup indexes it without checking
// its size.
Font::Font(MemLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_FallbackFonts(kMemFont), m_AsciiTable(256)
{
    ResetPacking();
}

// Forgetting the built-in font here keeps GetBuiltinFont from holding a pointer to a destroyed
// object.
Font::~Font()
{
    DestroyFaceCache();
    if (s_BuiltinFont == this)
        s_BuiltinFont = nullptr;
}

// Sets just these four fields; the others keep their values. Clearing m_ConvertCase makes the font
// static, so a caller that wants a dynamic one must set it afterwards.
void Font::Reset()
{
    NamedObject::Reset();
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
}

void Font::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::NamedObject::kClassID, &Nuvra::NamedObject::RegisterClassRecord, "Font",
                          int32_t(sizeof(Font)), &ProduceObjectOfClass<Font>, false);
}

// A failure is logged and start-up goes on.
void Font::InitializeClass()
{
    if (!CreateFreeTypeLibrary())
        ReportEngineMessage("Could not initialize FreeType", 0, "", 0, 1);
}

void Font::CleanupClass()
{
    ReleaseGlyphConversionBitmap();
    DestroyFreeTypeLibrary();
    DestroyOSFontTable();
}

// The faces must be closed while the FreeType library that opened them still exists. Null entries,
// which record failed opens, are skipped by the close but dropped by the clear, so those names are
// no longer remembered as failed.
void Font::DestroyFaceCache()
{
    for (auto& entry : m_FaceCache)
        if (entry.second != nullptr)
            FT_Done_Face(entry.second);
    m_FaceCache.clear();
}

// Gives the font's own size a single key, 0, so that a glyph is not kept under two sizes. With
// m_FontSize 16: 16 gives 0, -3 gives 0, 20 stays 20 and 700 gives 500.
void Font::NormalizeSizeAndStyle(int& size, int& style) const
{
    if (size < 0)
        size = 0;
    if (size == m_FontSize)
        size = 0;
    if (size > kMaxFontSize)
        size = kMaxFontSize;
    // Tested after the size is normalized, so asking a static font for exactly its own size is not
    // an override and logs nothing.
    if (!IsDynamic() && (size != 0 || style != 0))
    {
        ReportEngineMessage(kOverrideMessage, 0, "", 0, 1, GetInstanceID());
        size = 0;
        style = 0;
    }
}

// Keeps the low 16 bits, applies the case mode and subtracts the start offset. Mode 1 folds to
// upper case and mode 2 to lower: with mode 1 and offset 32, 'a' (97) becomes 65 and then index
// 33. A code below the offset wraps to a huge index: 10 - 32 gives 0xFFFFFFEA, which is past the
// ASCII table.
uint32_t Font::CharacterToIndex(uint32_t c) const
{
    int32_t code = int32_t(c & 0xFFFF);
    if (m_ConvertCase == 1 || m_ConvertCase == 2)
    {
        code = int8_t(code & 0xFF);
        if (m_ConvertCase == 2 && code >= 'A' && code <= 'Z')
            code += 'a' - 'A';
        else if (m_ConvertCase == 1 && code >= 'a' && code <= 'z')
            code -= 'a' - 'A';
    }
    return uint32_t(code - m_AsciiStartOffset);
}

// Expects size and style already normalized. An index below 256 at size 0 and style 0 gives its
// ASCII slot even when that slot is empty, so a non-null result alone does not prove the glyph
// exists; other keys give null when absent. The pointer refers to a table entry and does not
// survive an insertion or rebuild.
const CharacterInfo* Font::Lookup(uint32_t index, int size, int style) const
{
    if (index < 256 && size == 0 && style == 0)
        return &m_AsciiTable[index];
    // The 0 is only a placeholder for the value lower_bound demands; the lambda compares with the
    // captured key.
    auto it = std::lower_bound(m_SortedTable.begin(), m_SortedTable.end(), 0,
                               [&](const CharacterInfo& a, int) { return LookupKeyLess(a, index, size, style); });
    if (it == m_SortedTable.end() || it->index != index || it->size != size || it->style != style)
        return nullptr;
    return &*it;
}

CharacterInfo* Font::LookupMutable(uint32_t index, int size, int style)
{
    return const_cast<CharacterInfo*>(Lookup(index, size, style));
}

const CharacterInfo* Font::FindCharacter(uint32_t c, int size, int style) const
{
    NormalizeSizeAndStyle(size, style);
    const CharacterInfo* info = Lookup(CharacterToIndex(c), size, style);
    // An ASCII slot never filled still has the default index, which marks it as absent.
    if (info != nullptr && info->index == 0xFFFFFFFFu)
        return nullptr;
    return info;
}

void Font::GetCharacterRenderInfo(uint32_t c, int size, int style, Rectf& vert, Rectf& uv, bool& flipped) const
{
    NormalizeSizeAndStyle(size, style);
    const CharacterInfo* info = Lookup(CharacterToIndex(c), size, style);
    // An empty ASCII slot needs no test of its own: its default rectangles and flipped flag equal
    // the values set here.
    if (info == nullptr)
    {
        vert = Rectf();
        uv = Rectf();
        flipped = false;
        return;
    }
    vert = info->vert;
    uv = info->uv;
    flipped = info->flipped;
}

bool Font::CacheCharacter(uint32_t c, int size, int style)
{
    NormalizeSizeAndStyle(size, style);
    const uint32_t index = CharacterToIndex(c);
    CharacterInfo* info = LookupMutable(index, size, style);
    if (info != nullptr && index < 256 && size == 0 && style == 0 && info->width == 0.0f)
    {
        // An empty ASCII entry: the sorted table holds no such key.
        info = nullptr;
    }
    if (info == nullptr)
        return false;
    // The stamp goes to the copy in the lookup table, not to the record in m_CharacterRects.
    info->lastUsedFrame = GetTextFrameCount();
    return true;
}

// A dynamic font answers yes for every code from 32 up without consulting its faces. A static font
// goes through CacheCharacter, so asking also marks the glyph as used.
bool Font::HasCharacter(uint32_t c, int size, int style)
{
    if (IsDynamic())
        return (c & 0xFFFF) >= 32;
    return CacheCharacter(c, size, style);
}

// m_Kerning acts as a factor on the stored advance, and an absent glyph advances by 0.
float Font::GetCharacterAdvance(uint32_t c, int size, int style) const
{
    NormalizeSizeAndStyle(size, style);
    const CharacterInfo* info = Lookup(CharacterToIndex(c), size, style);
    return info != nullptr ? info->width * m_Kerning : 0.0f;
}

// Scales in proportion: a font of size 16 with line spacing 20 needs size 32 for a line height of
// 40. m_LineSpacing is the divisor and has to be non-zero for a finite result.
float Font::FontSizeForLineHeight(float lineHeight) const
{
    return float(m_FontSize) * lineHeight / m_LineSpacing;
}

// Duplicates are treated differently by table: an ASCII slot takes the newest record, while the
// sorted table keeps the one it already has. Inserting at the lower bound preserves the sort
// order.
void Font::InsertCharacterLookup(const CharacterInfo& info)
{
    if (info.index < 256 && info.size == 0 && info.style == 0)
    {
        m_AsciiTable[info.index] = info;
        return;
    }
    auto it = std::lower_bound(m_SortedTable.begin(), m_SortedTable.end(), 0, [&](const CharacterInfo& a, int) {
        return LookupKeyLess(a, info.index, info.size, info.style);
    });
    if (it != m_SortedTable.end() && it->index == info.index && it->size == info.size && it->style == info.style)
        return;
    m_SortedTable.insert(it, info);
}

void Font::RebuildCharacterLookup()
{
    m_AsciiTable.assign(256, CharacterInfo());
    m_SortedTable.clear();
    // Records without an index are numbered by their position in the list, the third one getting
    // 2. This must come before the inserts, which use the index as key.
    for (size_t i = 0; i < m_CharacterRects.size(); ++i)
        if (m_CharacterRects[i].index == 0xFFFFFFFFu)
            m_CharacterRects[i].index = uint32_t(i);
    for (const CharacterInfo& info : m_CharacterRects)
        InsertCharacterLookup(info);
}

// Adds the record to the list and to the lookup together, so no rebuild is needed. The character
// is taken as it is, with the offset subtracted but no case folding.
void Font::AddCharacterInfo(const Rectf& uv, const Rectf& vert, uint32_t c, bool flipped, int size, int style,
                            float advance)
{
    CharacterInfo info;
    info.index = uint32_t(int32_t(c) - m_AsciiStartOffset);
    info.uv = uv;
    info.vert = vert;
    info.width = advance;
    // Stored under the same key that NormalizeSizeAndStyle produces; a record kept under the
    // font's real size would never be found.
    info.size = size == m_FontSize ? 0 : size;
    info.style = style;
    info.lastUsedFrame = GetTextFrameCount();
    info.flipped = flipped;
    m_CharacterRects.push_back(info);
    InsertCharacterLookup(info);
}

// Sizes are taken as given: records for the font's own size must carry 0, since queries for that
// size search for 0.
void Font::SetCharacterInfo(const std::vector<CharacterInfo>& rects)
{
    m_CharacterRects = rects;
    RebuildCharacterLookup();
}

void Font::SetFontNames(const std::vector<EngineString>& names)
{
    if (!IsDynamic())
    {
        ReportEngineMessage("Font.names can only be set for dynamic fonts.", 0, "", 0, 1, GetInstanceID());
        return;
    }
    // Setting the same names again leaves the glyph texture alone instead of resetting it.
    if (names == m_FontNames)
        return;
    m_FontNames = names;
    ResetCachedTexture();
}

Nuvra::Texture* Font::GetTexture() const
{
    if (Nuvra::Texture* texture = m_Texture.Get())
        return texture;
    if (Nuvra::Material* material = m_DefaultMaterial.Get())
        return material->GetTexture(ShaderPropertyName::NameToID("_MainTex"));
    return nullptr;
}

int32_t Font::GetTextureInstanceID() const
{
    Nuvra::Texture* texture = GetTexture();
    return texture != nullptr ? texture->GetInstanceID() : 0;
}

// Looks only at m_Texture, without GetTexture's fallback to the material, and gives null when the
// object is missing or not a Texture2D.
Nuvra::Texture2D* Font::GetTexture2D() const
{
    Nuvra::Object* object = Nuvra::Object::IDToPointer(m_Texture.GetInstanceID());
    return dynamic_cast<Nuvra::Texture2D*>(object);
}

// Turns an old grid font, whose texture is divided into equal cells, into one glyph record per
// cell. Sizes are left in units of one cell, because pixels need the texture's width; OnAfterLoad
// converts them.
void Font::ConvertGridFont(Transfer& transfer)
{
    bool grid = false;
    TransferField(transfer, "m_GridFont", grid);
    if (!grid)
        return;
    int32_t countX = 0, countY = 0;
    TransferField(transfer, "m_FontCountX", countX);
    TransferField(transfer, "m_FontCountY", countY);
    struct PerCharacter
    {
        int32_t character = 0;
        float value = 0.0f;
    };
    std::vector<PerCharacter> kerning;
    TransferVector(
        transfer, "m_PerCharacterKerning", 0, 0, [&](int32_t n) { kerning.resize(size_t(n)); },
        [&](int32_t i) {
            if (!transfer.BeginField("data", "pair", 0))
                return;
            TransferField(transfer, "first", kerning[size_t(i)].character);
            TransferField(transfer, "second", kerning[size_t(i)].value);
            transfer.EndField();
        });
    // Must precede the divisions and the loop below, which rely on positive, bounded counts.
    if (countX <= 0 || countY <= 0 || countX > kGridCellLimit || countY > kGridCellLimit)
    {
        ReportEngineMessage(Format("Font grid of %d x %d cells is not valid; the grid is ignored.", countX, countY)
                                .c_str(),
                            0, "", 0, 1);
        return;
    }
    // A negative scale marks a font whose grid is still to be converted and carries the column
    // count to OnAfterLoad.
    m_PixelScale = -float(countX);
    const float cellW = 1.0f / float(countX), cellH = 1.0f / float(countY);
    for (int32_t i = 0; i < countX * countY; ++i)
    {
        CharacterInfo info;
        info.index = uint32_t(i);
        const int16_t column = int16_t(i % countX), row = int16_t(i / countX);
        // Row 0 is the top of the texture while y grows upward. In a 16 x 16 grid, cell 17 is
        // column 1, row 1: x = 0.0625 and y = 1 - 0.0625 - 0.0625 = 0.875.
        info.uv = Rectf(float(column) * cellW, 1.0f - float(row) * cellH - cellH, cellW, cellH);
        info.vert = Rectf(0.0f, 0.0f, 1.0f, -1.0f);
        info.width = 1.0f;
        // Entries name characters, not cells: with offset 32, the value for 'A' (65) goes to cell
        // 33. When a character appears twice, the last value wins.
        for (const PerCharacter& k : kerning)
            if (k.character - m_AsciiStartOffset == i)
                info.width = k.value;
        m_CharacterRects.push_back(info);
    }
}

// The order of the calls is the stored layout. Some steps also depend on earlier ones:
// m_ConvertCase must be read before IsDynamic is asked, and the glyph list and m_PixelScale before
// the grid conversion.
void Font::TransferFields(Transfer& transfer)
{
    NamedObject::TransferFields(transfer);
    transfer.SetVersion(4);
    const bool reading = transfer.IsReading();
    const bool version1 = reading && transfer.IsStoredVersionAtMost(1);
    const bool version3 = reading && transfer.IsStoredVersionAtMost(3);
    TransferField(transfer, "m_AsciiStartOffset", m_AsciiStartOffset);
    TransferField(transfer, "m_Kerning", m_Kerning);
    TransferField(transfer, "m_LineSpacing", m_LineSpacing);
    if (version1)
        m_LineSpacing += 1.0f;
    TransferField(transfer, "m_CharacterSpacing", m_CharacterSpacing);
    TransferField(transfer, "m_CharacterPadding", m_CharacterPadding);
    TransferField(transfer, "m_ConvertCase", m_ConvertCase);
    TransferPPtr(transfer, "m_DefaultMaterial", "PPtr<Material>", m_DefaultMaterial);

    std::vector<CharacterInfo> stored;
    // A dynamic font stores an empty list, as its glyphs are rendered again on demand.
    if (!IsDynamic() && !reading)
        stored = m_CharacterRects;
    TransferVector(
        transfer, "m_CharacterRects", int32_t(stored.size()), 0,
        [&](int32_t n) { stored.assign(size_t(n), CharacterInfo()); },
        [&](int32_t i) {
            if (transfer.IsBuildingTypeTree())
            {
                CharacterInfo prototype;
                TransferCharacterInfo(transfer, prototype);
                return;
            }
            TransferCharacterInfo(transfer, stored[size_t(i)]);
        });
    if (reading)
    {
        for (CharacterInfo& info : stored)
        {
            info.size = 0;
            info.style = 0;
            info.lastUsedFrame = 0;
        }
        // Glyphs stored with a dynamic font are read, to get past them, but dropped.
        m_CharacterRects = IsDynamic() ? std::vector<CharacterInfo>() : stored;
    }

    TransferPPtr(transfer, "m_Texture", "PPtr<Texture>", m_Texture, 1);
    TransferVector(
        transfer, "m_KerningValues", int32_t(m_KerningValues.size()), 1,
        [&](int32_t n) { m_KerningValues.assign(size_t(n), KerningPair()); },
        [&](int32_t i) {
            KerningPair prototype;
            KerningPair& pair = transfer.IsBuildingTypeTree() ? prototype : m_KerningValues[size_t(i)];
            if (!transfer.BeginField("data", "pair", 1))
                return;
            if (transfer.BeginField("first", "pair", 1))
            {
                TransferUInt16As(transfer, "first", pair.first, 1);
                TransferUInt16As(transfer, "second", pair.second, 1);
                transfer.EndField();
            }
            TransferField(transfer, "second", pair.value, 1);
            transfer.EndField();
        });
    TransferField(transfer, "m_PixelScale", m_PixelScale, 1);
    transfer.Align();
    // Runs after the glyph list and the scale were read, since it appends to the one and
    // overwrites the other; any earlier, both results would be lost.
    if (version3)
        ConvertGridFont(transfer);

    // The font file's bytes: "char" elements moved as one run (a face file is hundreds of
    // kilobytes; element by element its read was most of the font's).
    if (transfer.BeginField("m_FontData", "vector", 1))
    {
        int32_t size = int32_t(m_FontData.size());
        if (transfer.BeginArray(size, 1))
        {
            uint8_t prototype = 0;
            if (transfer.IsBuildingTypeTree())
                TransferArrayElements(transfer, &prototype, 1, 1, "char");
            else
            {
                if (transfer.IsReading())
                    m_FontData.resize(size_t(size < 0 ? 0 : size));
                if (!m_FontData.empty())
                    TransferArrayElements(transfer, m_FontData.data(), int32_t(m_FontData.size()), 1, "char");
            }
            transfer.EndArray();
        }
        transfer.EndField();
    }
    transfer.Align();
    float fontSize = float(m_FontSize);
    TransferField(transfer, "m_FontSize", fontSize, 1);
    // Stored as a float but kept as an integer, dropping the fraction: 16.9 gives 16. Converting a
    // float outside the int32_t range is undefined, so NaN and infinities become 0 and the rest is
    // clamped; 2147483520 is the largest float below 2^31.
    if (reading)
        m_FontSize = std::isfinite(fontSize) ? int32_t(std::clamp(fontSize, -2147483648.0f, 2147483520.0f)) : 0;
    TransferField(transfer, "m_Ascent", m_Ascent, 1);
    TransferFieldAs(transfer, "m_DefaultStyle", "unsigned int", m_DefaultStyle, 1);
    TransferVector(
        transfer, "m_FontNames", int32_t(m_FontNames.size()), 1, [&](int32_t n) { m_FontNames.resize(size_t(n)); },
        [&](int32_t i) {
            EngineString prototype;
            TransferField(transfer, "data", transfer.IsBuildingTypeTree() ? prototype : m_FontNames[size_t(i)], 1);
        });
    TransferPPtrArray(transfer, "m_FallbackFonts", "PPtr<Font>", m_FallbackFonts, 1);
    transfer.Align();
    TransferField(transfer, "m_FontRenderingMode", m_FontRenderingMode);
    // Negative values are left alone here because they carry the grid's column count.
    if (reading && m_PixelScale >= 0.0f && !std::isfinite(m_PixelScale))
        m_PixelScale = 0.1f;
}

void Font::OnAfterLoad(int mode)
{
    NamedObject::OnAfterLoad(mode);
    // Finishes the grid conversion now that the texture can be asked for its width. For 16 columns
    // on a texture 256 wide, x = 16 / 256 = 0.0625, so a quad becomes 1 / x = 16 pixels wide and
    // an advance of 1 becomes 16. Without a usable texture x is 1. The scale ends up positive, so
    // a second call does not convert again.
    if (m_PixelScale < 0.0f)
    {
        Nuvra::Texture* texture = GetTexture();
        float x = 1.0f;
        if (texture != nullptr && texture->GetDataWidth() > 0)
            x = -m_PixelScale / float(texture->GetDataWidth());
        m_PixelScale = x;
        for (CharacterInfo& info : m_CharacterRects)
        {
            info.vert = Rectf(0.0f, 0.0f, 1.0f / x, -1.0f / x);
            info.width = info.width / x;
        }
        m_LineSpacing = m_LineSpacing / x;
    }
    // Must follow the scaling above, because the tables copy the records.
    RebuildCharacterLookup();
    if (IsDynamic())
    {
        if (m_FontNames.empty())
        {
            ReportEngineMessage("Font does not contain font names!", 0, "", 0, 1, GetInstanceID());
            m_FontNames.push_back("Arial");
        }
        LoadFontData();
        ResetCachedTexture();
        // Mode 0 calls the rebuilt hook and refreshes the text meshes, an odd mode only calls the
        // hook, and any other even mode only refreshes. Static fonts never reach the hook here but
        // follow the same refresh rule.
        if (mode == 0 || (mode & 1) != 0)
            InvokeTextureRebuilt();
    }
    if ((mode & 1) == 0)
        RefreshAllTextMeshes();
}

void Font::InvokeTextureRebuilt()
{
    if (s_TextureRebuiltHook != nullptr)
        s_TextureRebuiltHook(*this);
}

void SetTextMeshRefreshHook(void (*refresh)())
{
    s_TextMeshRefreshHook = refresh;
}

void SetTextureRebuiltHook(void (*rebuilt)(Font& font))
{
    s_TextureRebuiltHook = rebuilt;
}

void RefreshAllTextMeshes()
{
    if (s_TextMeshRefreshHook != nullptr)
        s_TextMeshRefreshHook();
}

// Refreshes once after the loop, when every font has been reset, instead of once per font.
void ResetAllDynamicFontTextures()
{
    DynamicArray<Nuvra::Object*> fonts(kMemTempAlloc);
    FindObjectsOfClass(Font::kClassID, fonts, false);
    for (Nuvra::Object* object : fonts)
        static_cast<Font*>(object)->ResetCachedTexture();
    RefreshAllTextMeshes();
}

Font* GetBuiltinFont()
{
    // The remembered pointer is only compared, never followed, until its ID is known to lead to
    // the same object. If the object is gone, the resource is looked up again.
    if (s_BuiltinFont != nullptr && Nuvra::Object::IDToPointer(s_BuiltinFontID) == s_BuiltinFont)
        return s_BuiltinFont;
    s_BuiltinFont = nullptr;
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    // Nothing is remembered on failure, so a call made before the resources are ready does not
    // keep later ones from succeeding.
    if (!resources.IsReady() || resources.GetResourceInstanceID(Font::kClassID, "Arial.ttf") == 0)
        return nullptr;
    s_BuiltinFont = dynamic_cast<Font*>(resources.GetResource(Font::kClassID, "Arial.ttf"));
    s_BuiltinFontID = s_BuiltinFont != nullptr ? s_BuiltinFont->GetInstanceID() : 0;
    return s_BuiltinFont;
}

// Builds the font by hand in place of a load: defaults first, then names and size, then texture
// and material, and OnAfterLoad last because it works on all of them. An empty name list gives an
// unnamed font, for which OnAfterLoad logs an error and falls back to "Arial".
Font* CreateDynamicFontFromOSFont(const std::vector<EngineString>& names, int size)
{
    auto* font = static_cast<Font*>(Nuvra::Object::Produce(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
    font->Reset();
    font->SetName(names.empty() ? "" : names.front().c_str());
    font->m_ConvertCase = Font::kDynamicFont;
    font->m_FontSize = std::clamp(size, 0, Font::kMaxFontSize);
    font->m_FontNames = names;
    auto* texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemFont, kCreateObjectDefault));
    texture->Reset();
    texture->SetName("Font Texture");
    font->m_Texture = texture;
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    // Without the shader the font is still returned, with its texture but no default material.
    if (resources.IsReady() && resources.GetResourceInstanceID(Shader::kClassID, "Font.shader") != 0)
    {
        auto* shader = dynamic_cast<Shader*>(resources.GetResource(Shader::kClassID, "Font.shader"));
        if (shader != nullptr)
        {
            Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, 0);
            material->SetName("Font Material");
            material->SetTexture(ShaderPropertyName::NameToID("_MainTex"), texture);
            font->m_DefaultMaterial = material;
        }
    }
    // Mode 0 makes this both call the rebuilt hook and refresh the text meshes.
    font->OnAfterLoad(0);
    return font;
}

void SetBuiltinFontForTesting(Font* font)
{
    s_BuiltinFont = font;
    // The ID has to be set with the pointer, or GetBuiltinFont would take the font for a destroyed
    // one and replace it.
    s_BuiltinFontID = font != nullptr ? font->GetInstanceID() : 0;
}
} // namespace TextRenderingPrivate
