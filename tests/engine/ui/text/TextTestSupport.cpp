/*
 * Connects the platform helpers' font search to the text module. InstallHostFontServices hands the
 * module a table of three functions: Find and List convert each FontDescription into an
 * OSFontRecord through ToRecord, while the fallback names come straight from the helper.
 */
#include "tests/engine/ui/text/TextTestSupport.h"

#include "Classes/DeviceFacts.h"
#include "Classes/PlatformHelpers.h"

namespace TextTest
{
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

TextRenderingPrivate::OSFontRecord Find(const std::string& family, bool bold, bool italic)
{
    return ToRecord(FindSystemFont(family, bold, italic));
}

std::vector<TextRenderingPrivate::OSFontRecord> List()
{
    std::vector<TextRenderingPrivate::OSFontRecord> records;
    for (const FontDescription& font : ListSystemFonts())
        records.push_back(ToRecord(font));
    return records;
}
} // namespace

void InstallHostFontServices()
{
    // Static storage keeps the table's address valid after this function returns.
    static const TextRenderingPrivate::FontHostServices services{&Find, &List, &GetFallbackFontNames};
    TextRenderingPrivate::SetFontHostServices(&services);
}
} // namespace TextTest
