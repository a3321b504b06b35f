/*
 * Adapts the host's font lookup to the function table that the text module calls.
 * `InstallFontHostServices` hands over that table; single lookups and listings then turn
 * `FontDescription` values into `OSFontRecord`, while the fallback names come straight from
 * `GetFallbackFontNames`.
 */
#include "host/FontHostServices.h"

#include "host/DeviceFacts.h"
#include "host/PlatformHelpers.h"
#include "engine/ui/text/FontFaces.h"

namespace
{
TextRenderingPrivate::OSFontRecord ToRecord(const FontDescription& font)
{
    TextRenderingPrivate::OSFontRecord record;
    record.name = font.name.c_str();
    record.family = font.family.c_str();
    record.style = font.style.c_str();
    record.path = font.path.c_str();
    record.bold = font.bold;
    record.italic = font.italic;
    return record;
}

TextRenderingPrivate::OSFontRecord FindFont(const std::string& family, bool bold, bool italic)
{
    return ToRecord(FindSystemFont(family, bold, italic));
}

std::vector<TextRenderingPrivate::OSFontRecord> ListFonts()
{
    std::vector<TextRenderingPrivate::OSFontRecord> records;
    for (const FontDescription& font : ListSystemFonts())
        records.push_back(ToRecord(font));
    return records;
}
} // namespace

void InstallFontHostServices()
{
    // Static, because the text module receives a pointer and the table has to outlive this call.
    static const TextRenderingPrivate::FontHostServices services{&FindFont, &ListFonts, &GetFallbackFontNames};
    TextRenderingPrivate::SetFontHostServices(&services);
}
