// `TextRenderingPrivate::Font` (class 128 "Font", base `NamedObject`): the engine object behind
// every font. A static font keeps its glyph rectangles in the asset and draws from a fixed
// texture; a dynamic font (`m_ConvertCase` == kDynamicFont) starts without glyphs and renders the
// characters it is asked for through FreeType into an 8-bit glyph texture that it owns, growing
// and rebuilding that texture when it is full.
//
// Glyph queries take a UTF-16 code unit, a pixel size (0 = the font's own `m_FontSize`) and style
// bits (bit 0 bold, bit 1 italic). Each normalizes first: a size equal to `m_FontSize` becomes 0,
// sizes above 500 count as 500, negative sizes as 0; a static font given a size or style logs
// "Font size and style overrides are only supported for dynamic fonts." and uses 0 and 0.
//
// Serialized as "Font" version 4 (see TransferFields). Older stored versions: version 1 adds 1
// to the line spacing; version 3 and lower carry the grid-font fields, whose cells become glyph
// rectangles (grids with 0 or more than 256 cells on an axis are refused as bad data).
//
// Main thread only, like every object; FreeType state is global and unlocked.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Rectf.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Strings/EngineString.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct FT_FaceRec_;
namespace Nuvra
{
class Material;
class Texture;
class Texture2D;
} // namespace Nuvra

namespace TextRenderingPrivate
{
struct TextFormatChange;

// One glyph.
struct CharacterInfo
{
    uint32_t index = 0xFFFFFFFFu;
    // Texture rectangle; dynamic glyphs have a negative height, y being the far edge.
    Rectf uv;
    // Quad rectangle relative to the pen; dynamic glyphs: y = glyph top - ascent, negative height.
    Rectf vert;
    // Advance in pixels.
    float width = 0.0f;
    int32_t size = 0;
    int32_t style = 0;
    int32_t lastUsedFrame = 0;
    // Stored rotated: the texture's x runs along the glyph's y.
    bool flipped = false;
};

// A FreeType face looked up by family name and style bits. Names compare bytewise over the
// shorter length, a proper prefix first; equal names by style.
struct FaceKey
{
    EngineString name;
    int32_t style = 0;
    bool operator<(const FaceKey& other) const;
};
// Faces of one font; a null face records one that failed to open (never retried).
using FaceCache = std::map<FaceKey, FT_FaceRec_*>;

struct KerningPair
{
    uint16_t first = 0;
    uint16_t second = 0;
    float value = 0.0f;
};

class Font : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 128;
    static constexpr int32_t kDynamicFont = -2;
    static constexpr int32_t kMaxFontSize = 500;

    Font(MemLabel label, ObjectCreationMode mode);
    ~Font() override;

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void OnAfterLoad(int mode) override;
    void TransferFields(Transfer& transfer) override;

    // ---- Glyph queries ----
    uint32_t CharacterToIndex(uint32_t c) const;
    // Zero rectangles and not flipped when the glyph is not in the lookup.
    void GetCharacterRenderInfo(uint32_t c, int size, int style, Rectf& vert, Rectf& uv, bool& flipped) const;
    // Whether the glyph is in the lookup; marks a present glyph as used in this frame.
    bool CacheCharacter(uint32_t c, int size, int style);
    bool HasCharacter(uint32_t c, int size, int style);
    float GetCharacterAdvance(uint32_t c, int size, int style) const;
    float FontSizeForLineHeight(float lineHeight) const;
    // The lookup entry of a character, null when absent (tests and the script side read it).
    const CharacterInfo* FindCharacter(uint32_t c, int size, int style) const;

    void RebuildCharacterLookup();
    void AddCharacterInfo(const Rectf& uv, const Rectf& vert, uint32_t c, bool flipped, int size, int style,
                          float advance);
    void InsertCharacterLookup(const CharacterInfo& info);
    void SetCharacterInfo(const std::vector<CharacterInfo>& rects);
    const std::vector<CharacterInfo>& GetCharacterInfos() const { return m_CharacterRects; }
    void SetFontNames(const std::vector<EngineString>& names);
    const std::vector<EngineString>& GetFontNames() const { return m_FontNames; }

    // `m_Texture` when it resolves, else the default material's "_MainTex".
    Nuvra::Texture* GetTexture() const;
    int32_t GetTextureInstanceID() const;

    // ---- Dynamic glyph texture ----
    // Makes every character of the text (codes 32 and above) available at its size and style,
    // the format changes (may be null or empty) giving each character its own. False when the
    // texture could not be reset (no texture, or the maximum size exceeded).
    bool RequestCharacters(const uint16_t* chars, int count, int size, int hint, int style,
                           const std::vector<TextFormatChange>* changes);
    bool AddCharacterToTexture(uint32_t c, int size, int hint, int style);
    bool ResetCachedTexture();
    void GrowTexture(int size);
    void ResetPacking();
    bool IsRectFree(int x, int y, int w, int h) const;
    void InvokeTextureRebuilt();

    // ---- Faces ----
    // Opens the faces of `m_FontData` and computes the ascent and line spacing when unset.
    void LoadFontData();
    FaceCache& GetFaceCache() { return m_FaceCache; }
    void DestroyFaceCache();

    bool IsDynamic() const { return m_ConvertCase == kDynamicFont; }

    // ---- Fields (public: the script side, the cache and the writers read them) ----
    float m_LineSpacing = 0.1f;
    int32_t m_FontSize = 0;
    PPtr<Nuvra::Material> m_DefaultMaterial;
    PPtr<Nuvra::Texture> m_Texture;
    // Kept sorted by (first, second) as stored; searched by `FindKerningPair`.
    std::vector<KerningPair> m_KerningValues;
    float m_Kerning = 1.0f;
    int32_t m_CharacterSpacing = 1;
    int32_t m_CharacterPadding = 0;
    int32_t m_AsciiStartOffset = 0;
    int32_t m_ConvertCase = 0;
    float m_PixelScale = 0.1f;
    std::vector<uint8_t> m_FontData;
    std::vector<EngineString> m_FontNames;
    DynamicArray<int32_t> m_FallbackFonts;
    uint32_t m_DefaultStyle = 0;
    float m_Ascent = 0.0f;
    int32_t m_FontRenderingMode = 0;

    // Dynamic texture state.
    uint32_t m_TexWidth = 256;
    uint32_t m_TexHeight = 256;
    uint32_t m_BlockSize = 1;
    int32_t m_BlockIndex = 0;

    static void RegisterClassRecord();
    static void InitializeClass();
    static void CleanupClass();

private:
    struct PackPoint
    {
        int32_t x, y;
        bool operator<(const PackPoint& o) const
        {
            const int64_t a = int64_t(x) + y, b = int64_t(o.x) + o.y;
            return a != b ? a < b : x < o.x;
        }
    };
    struct PackRect
    {
        int32_t x, y, w, h;
    };

    void NormalizeSizeAndStyle(int& size, int& style) const;
    const CharacterInfo* Lookup(uint32_t index, int size, int style) const;
    CharacterInfo* LookupMutable(uint32_t index, int size, int style);
    Nuvra::Texture2D* GetTexture2D() const;
    void ConvertGridFont(Transfer& transfer);

    std::vector<CharacterInfo> m_CharacterRects;
    std::vector<CharacterInfo> m_SortedTable;
    std::vector<CharacterInfo> m_AsciiTable;
    FaceCache m_FaceCache;
    std::vector<PackRect> m_Placed;
    // The candidate set, kept sorted and without duplicates, and the index of the current
    // candidate (below the size whenever a search starts).
    std::vector<PackPoint> m_Candidates;
    size_t m_Current = 0;
    void InsertCandidate(const PackPoint& point);

    // An index of the placed rectangles by square cells of the block, so that a free test looks
    // only at rectangles near it; it answers exactly as the walk over all of them. Valid while
    // `m_PackGridBlockSize` equals the block size; otherwise the free test walks every rectangle.
    void SyncPackGrid();
    void AddToPackGrid(uint32_t index);
    std::vector<std::vector<uint32_t>> m_PackGrid;
    // Rectangles without area: walked by every free test.
    std::vector<uint32_t> m_PackGridFlat;
    uint32_t m_PackGridBlockSize = 0;
    int32_t m_PackGridShift = 0;
    int32_t m_PackGridSide = 0;
};

// The FreeType load flags of a rendering mode: 0 and 3 no hinting (2), 1 default (0), 2 mono
// target (0x20000); any other logs "Unknown font rendering mode." and gives 2.
int32_t GetFreeTypeLoadFlags(int mode);
// P(n): the smallest power of two not below n on 32 bits; P(0) = 0.
uint32_t NextPowerOfTwo(uint32_t n);
// Kerning of the pair (binary search comparing the signed low 8 bits of first, then second).
const KerningPair* FindKerningPair(const std::vector<KerningPair>& pairs, uint16_t first, uint16_t second);

// Flushes the text mesh cache, then re-applies every live TextMesh.
void RefreshAllTextMeshes();
// Resets the texture of every live font, then `RefreshAllTextMeshes`.
void ResetAllDynamicFontTextures();
// The built-in "Arial.ttf" font, looked up once and kept (null when missing).
Font* GetBuiltinFont();
// Tests and tools: the font that stands for the built-in one (null: the resource again).
void SetBuiltinFontForTesting(Font* font);
// A dynamic font (with its texture and "Font.shader" material) over the named installed fonts.
Font* CreateDynamicFontFromOSFont(const std::vector<EngineString>& names, int size);
// Hooks for the parts that live elsewhere (the text mesh cache and TextMesh): null until set.
void SetTextMeshRefreshHook(void (*refresh)());
// Called with the font after a rebuild; the script side installs the call of the managed
// "InvokeTextureRebuilt_Internal" for fonts that have a wrapper.
void SetTextureRebuiltHook(void (*rebuilt)(Font& font));
// The time manager's frame count (0 without one): the frame glyphs and cache entries are stamped with.
int32_t GetTextFrameCount();
// Tests: a frame counter of their own in place of the time manager's (null: the time manager).
void SetTextFrameSourceForTesting(int32_t (*source)());
// Tests: the rebuild depth counter.
int32_t GetTextureRebuildDepth();
} // namespace TextRenderingPrivate
