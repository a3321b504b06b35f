// The FreeType faces of dynamic fonts: the global FreeType library (created over the engine's
// memory functions by `Font::InitializeClass`), the table of installed font files found through
// the host's font lookup, the fixed list of fallback families, and the search that picks, for
// one character, the first face that maps it. Main thread only.
#pragma once

#include "engine/ui/text/Font.h"

#include <string>
#include <vector>

struct FT_LibraryRec_;

namespace TextRenderingPrivate
{
// The host's installed-font record: empty texts when nothing matches.
struct OSFontRecord
{
    std::string name;
    std::string family;
    std::string style;
    std::string path;
    bool bold = false;
    bool italic = false;
};

// The host's font calls; the host installs them at start-up. Without a table (or with a null
// member) no installed font exists and the platform adds no fallback names.
struct FontHostServices
{
    OSFontRecord (*findSystemFont)(const std::string& family, bool bold, bool italic) = nullptr;
    std::vector<OSFontRecord> (*listSystemFonts)() = nullptr;
    // Null-terminated.
    const char* const* (*getFallbackFontNames)() = nullptr;
};
void SetFontHostServices(const FontHostServices* services);

struct OSFontEntry
{
    EngineString path;
    int32_t index = -1;
};

FT_LibraryRec_* GetFreeTypeLibrary();
bool CreateFreeTypeLibrary();
void DestroyFreeTypeLibrary();
// Frees the conversion bitmap of non-grey glyphs (before the library goes).
void ReleaseGlyphConversionBitmap();
// Forgets the installed-font table and the fallback list (Font::CleanupClass, tests).
void DestroyOSFontTable();

const std::vector<EngineString>& GetFontFallbacks();
// The first face (of the names, then the fallback families) that maps c; null when none does.
// `glyphIndex`, when given, receives the face's glyph index of c (never 0 with a face).
FT_FaceRec_* FindFaceForCharacter(FaceCache& cache, const std::vector<EngineString>& names,
                                  const DynamicArray<int32_t>& fallbackFonts, int style, uint32_t c,
                                  uint32_t* glyphIndex = nullptr);
FT_FaceRec_* FindFaceWithCharacter(FaceCache& cache, const FaceKey& key, const DynamicArray<int32_t>& fallbackFonts,
                                   uint32_t c, uint32_t* glyphIndex = nullptr);
FT_FaceRec_* FindFace(FaceCache& cache, const FaceKey& key, const DynamicArray<int32_t>& fallbackFonts);
FT_FaceRec_* LoadOSFace(FaceCache& cache, const FaceKey& key);
void ScanFontFile(const EngineString& path);
std::vector<EngineString> GetOSInstalledFontNames();
bool ComputeFontMetrics(FaceCache& cache, const std::vector<EngineString>& names, int pixelSize,
                        const DynamicArray<int32_t>& fallbackFonts, float& ascent, float& lineHeight);
// The installed-font entry of a key (tests): null when absent.
const OSFontEntry* FindOSFontEntry(const FaceKey& key);
} // namespace TextRenderingPrivate
