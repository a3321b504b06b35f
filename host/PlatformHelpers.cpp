/*
 * Gives the engine plain helpers for strings, fonts, screen sleep, backup flags and movies. Text
 * crosses between NSString and engine strings only after IsValidUtf8 accepts it, and bad text
 * becomes an empty string. Both font queries go through fontconfig and share DescribeFont, which
 * turns a pattern into a FontDescription while the pattern is still alive. The sleep setting is
 * just a flag kept here.
 */
#include "host/PlatformHelpers.h"

#include "host/DeviceFacts.h"
#include "host/UI/Keyboard.h"
#include "host/Video/FullScreenMovie.h"

#include <fontconfig/fontconfig.h>

#include <cstring>

namespace
{
bool gIdleTimerDisabled = false;

EngineString FontText(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr)
        return EngineString();
    return EngineString(reinterpret_cast<const char*>(value));
}

FontDescription DescribeFont(FcPattern* pattern)
{
    FontDescription description;
    description.family = FontText(pattern, FC_FAMILY);
    description.name = FontText(pattern, FC_FULLNAME);
    if (description.name.empty())
        description.name = FontText(pattern, FC_POSTSCRIPT_NAME);
    description.style = FontText(pattern, FC_STYLE);
    const EngineString path = FontText(pattern, FC_FILE);
    // A path of 256 characters or more is left empty rather than cut short, as a truncated path
    // would name another file.
    if (path.size() < 256)
        description.path = path;
    // These defaults stand when the pattern lacks the attribute, since a failed get leaves the
    // variable alone. Weights heavier than bold count as bold, and oblique counts as italic.
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
    description.bold = weight >= FC_WEIGHT_BOLD;
    description.italic = slant != FC_SLANT_ROMAN;
    return description;
}
} // namespace

bool IsValidUtf8(const char* bytes, size_t length)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    while (i < length)
    {
        const unsigned char c = s[i];
        size_t extra = 0;
        uint32_t code = 0;
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        // C0 and C1 could only start overlong forms, and F5 upward would exceed 10FFFF, so neither
        // is accepted as a lead byte.
        if (c >= 0xC2 && c <= 0xDF)
            extra = 1, code = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2, code = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3, code = c & 0x07;
        else
            return false;
        // Stops a sequence cut off by the end before its bytes are read; i is below length here,
        // so the subtraction cannot wrap.
        if (length - i <= extra)
            return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            // Each trailing byte adds six bits: E2 82 AC goes 2, 82, 20AC in hex.
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        // Rejects overlong forms and surrogates: ED A0 80 decodes to D800 and fails.
        if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

EngineString NSStringToEngineString(const id& text)
{
    const NSString* string = AsString(text);
    if (string == nullptr || !IsValidUtf8(string->utf8.data(), string->utf8.size()))
        return EngineString();
    return EngineString(string->utf8.c_str(), string->utf8.size());
}

id EngineStringToNSString(const char* utf8)
{
    if (utf8 == nullptr || !IsValidUtf8(utf8, std::strlen(utf8)))
        return MakeString("");
    return MakeString(utf8);
}

bool IsScreenSleepAllowed()
{
    return !gIdleTimerDisabled;
}

void SetScreenSleepAllowed(bool allowed)
{
    gIdleTimerDisabled = !allowed;
}

FontDescription FindSystemFont(const std::string& familyName, bool bold, bool italic)
{
    FontDescription found;
    if (familyName.empty() || FcInit() == FcFalse)
        return found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr)
        return found;
    // The family is the one mandatory attribute: a substitute of another family is no match.
    bool familyMatches = false;
    FcChar8* family = nullptr;
    // A font can carry several family names, so each is compared, ignoring case.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        familyMatches = familyMatches || FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(familyName.c_str())) == 0;
    if (familyMatches)
        found = DescribeFont(match);
    FcPatternDestroy(match);
    return found;
}

std::vector<FontDescription> ListSystemFonts()
{
    std::vector<FontDescription> fonts;
    if (FcInit() == FcFalse)
        return fonts;
    FcPattern* pattern = FcPatternCreate();
    // Names just the attributes DescribeFont reads; one left out here would look absent in every
    // listed font.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_POSTSCRIPT_NAME, FC_STYLE, FC_FILE, FC_WEIGHT,
                                            FC_SLANT, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    if (set != nullptr)
    {
        for (int i = 0; i < set->nfont; ++i)
            fonts.push_back(DescribeFont(set->fonts[i]));
        // Destroying the set frees its patterns, so they are described first.
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return fonts;
}

bool SetFileBackupFlags(const char* path, unsigned mask, unsigned values)
{
    const unsigned kNoBackupBits = 1u | 8u;
    // When the mask selects neither bit, as with 2, the file is left untouched and the call counts
    // as a success.
    if ((mask & kNoBackupBits) == 0)
        return true;
    return SetFileNoBackup(path, (values & kNoBackupBits) != 0);
}

bool PlayFullScreenMovieImpl(const char* path, const unsigned char* color, int controlMode, int scalingMode)
{
    if (path == nullptr || path[0] == '\0')
        return true;
    KeyboardHide();
    // Reads four bytes and maps 0-255 to 0-1, so 51 becomes 0.2.
    const float colour[4] = {color[0] / 255.0f, color[1] / 255.0f, color[2] / 255.0f, color[3] / 255.0f};
    StartFullScreenMovie(path, colour, controlMode, scalingMode);
    return true;
}
