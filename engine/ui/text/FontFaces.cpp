/*
 * Finds and opens the FreeType faces that dynamic fonts draw with. Searches run over a FaceCache
 * keyed by family name and style: a miss goes to the caches of the fallback fonts, then to a
 * shared table of installed files, which asks the host and scans a file when the key is
 * unresolved. Embedded font data takes the same route, since Font::LoadFontData puts its face into
 * the font's own cache under its family name. The library has to exist before a face can open, and
 * must outlive the faces.
 */
#include "engine/ui/text/FontFaces.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/serialize/DataFileFailures.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializedObjectIdentifier.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace TextRenderingPrivate
{
namespace
{
FT_Library s_Library = nullptr;
FT_Memory s_Memory = nullptr;
bool s_LibraryCreated = false;
const FontHostServices* s_Host = nullptr;

struct OSFontTable
{
    // An entry is in one of three states: index -1 is listed but not yet resolved to a face, an
    // empty path with index 0 is known to be missing, and a path with index 0 or more can be
    // opened.
    std::map<FaceKey, OSFontEntry> entries;
    std::set<EngineString> scanned;
};
std::unique_ptr<OSFontTable> s_OSFonts;
std::unique_ptr<std::vector<EngineString>> s_Fallbacks;

// FreeType may resize or free any block it got from this callback, so the three callbacks have to
// keep the same memory label and alignment.
void* FreeTypeAllocate(FT_Memory, long size)
{
    return AllocateMemory(size_t(size), 16, kMemDefault);
}

void FreeTypeFree(FT_Memory, void* block)
{
    FreeMemory(block, kMemDefault);
}

void* FreeTypeReallocate(FT_Memory, long, long newSize, void* block)
{
    return ReallocateMemory(block, size_t(newSize), 16, kMemDefault);
}

OSFontTable& Table()
{
    if (!s_OSFonts)
        s_OSFonts = std::make_unique<OSFontTable>();
    return *s_OSFonts;
}

// The first usable entry for a key wins: an entry still at index -1 is replaced by one that a scan
// found, while one already resolved or marked missing stays.
void RegisterOSFont(const FaceKey& key, const OSFontEntry& entry)
{
    auto it = Table().entries.find(key);
    if (it == Table().entries.end())
    {
        Table().entries.emplace(key, entry);
        return;
    }
    if ((it->second.index == entry.index && it->second.path == entry.path) || it->second.index != -1)
        return;
    it->second = entry;
}

// Index 0 with an empty path is remembered as a negative answer, so later lookups of the key skip
// the host and the file scan.
OSFontEntry MarkOSFontMissing(const FaceKey& key)
{
    OSFontEntry missing;
    missing.index = 0;
    Table().entries[key] = missing;
    return missing;
}

// Used when the host answers a key with a font of another family. The key gets a copy of the entry
// the file scan made for that family; if there is none, both keys are marked missing.
OSFontEntry ResolveOSFontAlias(const FaceKey& key, const OSFontRecord& record)
{
    FaceKey k2;
    k2.name = record.family.c_str();
    k2.style = (record.bold ? 1 : 0) | (record.italic ? 2 : 0);
    auto it = Table().entries.find(k2);
    if (it == Table().entries.end() || it->second.index == -1)
    {
        MarkOSFontMissing(k2);
        return MarkOSFontMissing(key);
    }
    const OSFontEntry entry = it->second;
    Table().entries[key] = entry;
    return entry;
}

struct FaceInfo
{
    long faceCount = 0;
    EngineString family;
    EngineString style;
    long styleFlags = 0;
    long faceFlags = 0;
};

// faceCount is filled in for an unnamed face too, although the result is false, so ScanFontFile
// can still go on to the other faces of a collection.
bool ReadFaceInfo(const EngineString& path, long index, FaceInfo& info)
{
    if (s_Library == nullptr)
        return false;
    FT_Face face = nullptr;
    if (FT_New_Face(s_Library, path.c_str(), index, &face) != 0)
        return false;
    info.faceCount = face->num_faces;
    const bool named = face->family_name != nullptr;
    if (named)
        info.family = face->family_name;
    info.style = face->style_name != nullptr ? face->style_name : "";
    info.styleFlags = face->style_flags;
    info.faceFlags = face->face_flags;
    FT_Done_Face(face);
    return named;
}
} // namespace

void SetFontHostServices(const FontHostServices* services)
{
    s_Host = services;
}

FT_LibraryRec_* GetFreeTypeLibrary()
{
    return s_Library;
}

// A failed attempt is remembered as well: later calls return false without trying again until
// DestroyFreeTypeLibrary clears the flag.
bool CreateFreeTypeLibrary()
{
    if (s_LibraryCreated)
        return s_Library != nullptr;
    s_LibraryCreated = true;
    s_Memory = static_cast<FT_Memory>(AllocateMemory(sizeof(*s_Memory), 16, kMemDefault));
    if (s_Memory == nullptr)
    {
        ReportEngineMessage("FT_Init_FreeType: cannot allocate memory manager", 0, "", 0, 1);
        return false;
    }
    s_Memory->user = nullptr;
    s_Memory->alloc = &FreeTypeAllocate;
    s_Memory->free = &FreeTypeFree;
    s_Memory->realloc = &FreeTypeReallocate;
    if (FT_New_Library(s_Memory, &s_Library) != 0)
    {
        s_Library = nullptr;
        return false;
    }
    // FT_New_Library registers no font drivers or renderers; without this step no face would open.
    FT_Add_Default_Modules(s_Library);
    return true;
}

// FT_Done_Library also destroys the open faces and frees their memory through s_Memory, so it has
// to run first. FT_Face pointers still held in a FaceCache are dangling afterwards.
void DestroyFreeTypeLibrary()
{
    if (s_Library != nullptr)
        FT_Done_Library(s_Library);
    s_Library = nullptr;
    if (s_Memory != nullptr)
        FreeMemory(s_Memory, kMemDefault);
    s_Memory = nullptr;
    s_LibraryCreated = false;
}

void DestroyOSFontTable()
{
    s_OSFonts.reset();
    s_Fallbacks.reset();
}

const OSFontEntry* FindOSFontEntry(const FaceKey& key)
{
    if (!s_OSFonts)
        return nullptr;
    auto it = s_OSFonts->entries.find(key);
    return it != s_OSFonts->entries.end() ? &it->second : nullptr;
}

// Built on first use and kept until DestroyOSFontTable, which also ends the returned reference.
// The host's names are read only while building, so the services must be installed before the
// first call.
const std::vector<EngineString>& GetFontFallbacks()
{
    if (!s_Fallbacks)
    {
        s_Fallbacks = std::make_unique<std::vector<EngineString>>();
        for (const char* name : {"Arial", "Arial Unicode MS", "Microsoft Sans Serif", "Microsoft YaHei", "Gulim",
                                 "MS Gothic"})
            s_Fallbacks->push_back(name);
        if (s_Host != nullptr && s_Host->getFallbackFontNames != nullptr)
            if (const char* const* names = s_Host->getFallbackFontNames())
                for (; *names != nullptr; ++names)
                    s_Fallbacks->push_back(*names);
        s_Fallbacks->push_back("LastResort");
    }
    return *s_Fallbacks;
}

void ScanFontFile(const EngineString& path)
{
    long n = 1;
    for (long i = 0; i < n; ++i)
    {
        FaceInfo info;
        const bool ok = ReadFaceInfo(path, i, info);
        // The loop starts with one face and learns the real count from the first that opens: a
        // collection of 3 gives indices 0, 1 and 2, and an unreadable file ends after index 0.
        if (info.faceCount > 0)
            n = std::min(info.faceCount, 4096L);
        if (!ok)
            continue;
        if ((info.faceFlags & FT_FACE_FLAG_SCALABLE) == 0)
            continue;
        FaceKey key;
        key.name = info.family;
        key.style = ((info.styleFlags & FT_STYLE_FLAG_BOLD) ? 1 : 0) | ((info.styleFlags & FT_STYLE_FLAG_ITALIC) ? 2 : 0);
        OSFontEntry entry;
        entry.path = path;
        entry.index = int32_t(i);
        RegisterOSFont(key, entry);
    }
}

// Resolves a key in steps: a resolved table entry is used as it is; otherwise the host names a
// file, the file is scanned once, and the table is read again. A key still without an entry is
// marked missing.
FT_FaceRec_* LoadOSFace(FaceCache& cache, const FaceKey& key)
{
    OSFontTable& table = Table();
    OSFontEntry entry;
    auto it = table.entries.find(key);
    if (it != table.entries.end() && it->second.index != -1)
        entry = it->second;
    else
    {
        OSFontRecord record;
        if (s_Host != nullptr && s_Host->findSystemFont != nullptr)
            record = s_Host->findSystemFont(std::string(key.name.c_str()), (key.style & 1) != 0, (key.style & 2) != 0);
        if (record.path.empty())
            entry = MarkOSFontMissing(key);
        else
        {
            const EngineString path(record.path.c_str());
            const bool sameName = key.name == EngineString(record.family.c_str());
            // A file scanned before has already registered its faces, so a key of the same family
            // that is still unresolved is not in it.
            if (table.scanned.count(path) == 0)
            {
                ScanFontFile(path);
                table.scanned.insert(path);
                if (sameName)
                {
                    auto now = table.entries.find(key);
                    entry = (now != table.entries.end() && now->second.index != -1) ? now->second : MarkOSFontMissing(key);
                }
                else
                    entry = ResolveOSFontAlias(key, record);
            }
            else
                entry = sameName ? MarkOSFontMissing(key) : ResolveOSFontAlias(key, record);
        }
    }
    if (entry.path.empty() || s_Library == nullptr)
        return nullptr;
    FT_Face& slot = cache[key];
    // A failed open stays in the cache as null, so FindFace does not try the file again.
    slot = nullptr;
    if (FT_New_Face(s_Library, entry.path.c_str(), entry.index, &slot) != 0)
        slot = nullptr;
    return slot;
}

// Fallback fonts only lend faces they already have in their caches; nothing is opened for them
// here. Their turn comes before the installed files.
FT_FaceRec_* FindFace(FaceCache& cache, const FaceKey& key, const DynamicArray<int32_t>& fallbackFonts)
{
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    for (int32_t id : fallbackFonts)
    {
        Font* fallback = PPtr<Font>(id).Get();
        if (fallback == nullptr || &fallback->GetFaceCache() == &cache)
            continue;
        auto found = fallback->GetFaceCache().find(key);
        if (found != fallback->GetFaceCache().end())
            return found->second;
    }
    return LoadOSFace(cache, key);
}

FT_FaceRec_* FindFaceWithCharacter(FaceCache& cache, const FaceKey& key, const DynamicArray<int32_t>& fallbackFonts,
                                   uint32_t c, uint32_t* glyphIndex)
{
    FT_Face face = FindFace(cache, key, fallbackFonts);
    if (face != nullptr)
        if (const FT_UInt index = FT_Get_Char_Index(face, c); index != 0)
        {
            if (glyphIndex != nullptr)
                *glyphIndex = index;
            return face;
        }
    // A styled face without the character gives way to the regular one, which RenderGlyph then
    // stretches or slants. Style 3 goes straight to 0, not through 1 or 2, so the recursion is one
    // level deep.
    if (key.style != 0)
    {
        FaceKey regular = key;
        regular.style = 0;
        return FindFaceWithCharacter(cache, regular, fallbackFonts, c, glyphIndex);
    }
    return nullptr;
}

FT_FaceRec_* FindFaceForCharacter(FaceCache& cache, const std::vector<EngineString>& names,
                                  const DynamicArray<int32_t>& fallbackFonts, int style, uint32_t c,
                                  uint32_t* glyphIndex)
{
    for (const EngineString& name : names)
    {
        FaceKey key;
        key.name = name;
        key.style = style;
        if (FT_Face face = FindFaceWithCharacter(cache, key, fallbackFonts, c, glyphIndex))
            return face;
        // A style written in the name is moved into the style bits: "Foo Bold Italic" with style 0
        // is searched again as "Foo" with style 3.
        FaceKey variant = key;
        const size_t bold = variant.name.find(" Bold");
        if (bold != EngineString::npos)
        {
            variant.name.erase(bold, 5);
            variant.style |= 1;
        }
        const size_t italic = variant.name.find(" Italic");
        if (italic != EngineString::npos)
        {
            variant.name.erase(italic, 7);
            variant.style |= 2;
        }
        if (FT_Face face = FindFaceWithCharacter(cache, variant, fallbackFonts, c, glyphIndex))
            return face;
    }
    for (const EngineString& name : GetFontFallbacks())
    {
        FaceKey key;
        key.name = name;
        key.style = style;
        if (FT_Face face = FindFaceWithCharacter(cache, key, fallbackFonts, c, glyphIndex))
            return face;
    }
    return nullptr;
}

std::vector<EngineString> GetOSInstalledFontNames()
{
    if (!s_OSFonts)
    {
        Table();
        if (s_Host != nullptr && s_Host->listSystemFonts != nullptr)
            for (const OSFontRecord& record : s_Host->listSystemFonts())
            {
                if (record.family.empty())
                    continue;
                FaceKey key;
                key.name = record.family.c_str();
                key.style = (record.bold ? 1 : 0) | (record.italic ? 2 : 0);
                OSFontEntry entry;
                entry.path = record.path.c_str();
                entry.index = -1;
                RegisterOSFont(key, entry);
            }
    }
    std::vector<EngineString> names;
    for (const auto& entry : Table().entries)
    {
        static const char* const kSuffix[4] = {"", " Bold", " Italic", " Bold Italic"};
        const int style = entry.first.style;
        names.push_back(entry.first.name + ((style >= 0 && style <= 3) ? kSuffix[style] : ""));
    }
    return names;
}

// Font units are scaled to pixels: an ascender of 1854 at 16 pixels and 2048 units per em gives
// 1854 * 16 / 2048, about 14.48. The first name with a face decides, and the outputs stay
// untouched when none has one.
bool ComputeFontMetrics(FaceCache& cache, const std::vector<EngineString>& names, int pixelSize,
                        const DynamicArray<int32_t>& fallbackFonts, float& ascent, float& lineHeight)
{
    for (const EngineString& name : names)
    {
        FaceKey key;
        key.name = name;
        FT_Face face = FindFace(cache, key, fallbackFonts);
        if (face == nullptr)
            continue;
        FT_Set_Pixel_Sizes(face, FT_UInt(pixelSize < 0 ? 0 : pixelSize), 0);
        const float ppem = float(face->size->metrics.y_ppem);
        const float units = face->units_per_EM != 0 ? float(face->units_per_EM) : 1.0f;
        ascent = float(face->ascender) * ppem / units;
        lineHeight = float(face->height) * ppem / units;
        return true;
    }
    return false;
}

namespace
{
// A font read from a data file whose font bytes do not open: that file is a failed data file of
// the run (a font made at run time has no file, only the engine's message).
void ReportDamagedFontFile(const Font& font)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    SerializedObjectIdentifier identifier;
    if (manager == nullptr || !manager->InstanceIDToIdentifier(font.GetInstanceID(), identifier))
        return;
    const EngineString name = manager->GetPathName(identifier.serializedFileIndex);
    if (name.empty())
        return;
    ReportDataFileFailure(manager->RemapToPhysicalPath(name.c_str()),
                          std::string("the font data of '") + font.GetName() + "' does not open as a font");
}
} // namespace

// Opens the embedded data only while the face cache is empty, so this has to run before a lookup
// stores a face there. FreeType reads m_FontData in place, so the bytes must stay unchanged while
// the faces are open.
void Font::LoadFontData()
{
    if (!m_FontData.empty() && m_FaceCache.empty() && s_Library != nullptr)
    {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(s_Library, m_FontData.data(), FT_Long(m_FontData.size()), 0, &face) != 0)
        {
            ReportEngineMessage("Failed to load font from memory", 0, "", 0, 1, GetInstanceID());
            ReportDamagedFontFile(*this);
        }
        else
        {
            EngineString family = face->family_name != nullptr ? face->family_name : "Unreadeable font name.";
            if (m_FontNames.empty() || strcmp(family.c_str(), m_FontNames[0].c_str()) != 0)
                m_FontNames.insert(m_FontNames.begin(), family);
            FaceKey key;
            key.name = family;
            key.style = ((face->style_flags & FT_STYLE_FLAG_BOLD) ? 1 : 0) |
                        ((face->style_flags & FT_STYLE_FLAG_ITALIC) ? 2 : 0);
            FT_Face& slot = m_FaceCache[key];
            if (slot != nullptr)
                FT_Done_Face(slot);
            slot = face;
            // A bold or italic font is also entered as regular, or a request for style 0 would
            // miss the cache and go on to other fonts. It gets a face of its own, because size and
            // transform belong to the face.
            if (key.style != 0)
            {
                FT_Face regular = nullptr;
                if (FT_New_Memory_Face(s_Library, m_FontData.data(), FT_Long(m_FontData.size()), 0, &regular) == 0)
                {
                    key.style = 0;
                    FT_Face& second = m_FaceCache[key];
                    if (second != nullptr)
                        FT_Done_Face(second);
                    second = regular;
                }
            }
        }
    }
    // Zero means not yet computed. RenderGlyph places glyphs relative to this ascent, and the
    // fallback families supply it when no named font has a face.
    if (m_Ascent == 0.0f)
    {
        if (!ComputeFontMetrics(m_FaceCache, m_FontNames, m_FontSize, m_FallbackFonts, m_Ascent, m_LineSpacing))
            ComputeFontMetrics(m_FaceCache, GetFontFallbacks(), m_FontSize, m_FallbackFonts, m_Ascent, m_LineSpacing);
    }
}
} // namespace TextRenderingPrivate
