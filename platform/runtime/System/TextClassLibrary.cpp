/*
 * Fills the given image with the classes for cultures, text readers and writers, Decimal, Guid,
 * DateTimeOffset, Uri, regular expressions and encodings, and then gives StringFormatter the text
 * routines of the three value types. Each registration pairs a native type, and for classes its
 * native parent, with a namespace and a name. Parents registered here come before their children,
 * while Object and TimeoutException are named as parents without being registered in this
 * function.
 */
#include "platform/runtime/System/TextClassLibrary.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "platform/runtime/System/Guid.h"
#include "platform/runtime/System/IO/TextReader.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/Text/Encoding.h"
#include "platform/runtime/System/Text/RegularExpressions/Match.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"
#include "platform/runtime/System/Text/RegularExpressions/RegexMatchTimeoutException.h"
#include "platform/runtime/System/Uri.h"
#include "platform/runtime/internal/ClassAccess.h"

namespace System
{
void RegisterTextClassLibrary(Runtime::Image* core)
{
    Runtime::RegisterClass<Globalization::CultureInfo, Object>(core, "System.Globalization", "CultureInfo");
    // Flags are spelled out in full for the abstract bases, so the public bit has to be joined
    // with the abstract one. The base stands before StringReader, which names it as parent; the
    // writers below keep the same order.
    Runtime::RegisterClass<IO::TextReader, Object>(core, "System.IO", "TextReader",
                                                   Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<IO::StringReader, IO::TextReader>(core, "System.IO", "StringReader");
    Runtime::RegisterClass<IO::TextWriter, Object>(core, "System.IO", "TextWriter",
                                                   Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<IO::StringWriter, IO::TextWriter>(core, "System.IO", "StringWriter");
    // Plain numbers without registered fields: their arrays need no scanning.
    for (Runtime::Class* plain : {Runtime::RegisterValueType<Decimal>(core, "System", "Decimal"),
                                  Runtime::RegisterValueType<Guid>(core, "System", "Guid"),
                                  Runtime::RegisterValueType<DateTimeOffset>(core, "System", "DateTimeOffset")})
    {
        // A null result is skipped, because the mark is set on the class itself.
        if (plain != nullptr)
            Runtime::ClassAccess::SetPointerFree(plain, true);
    }
    Runtime::RegisterClass<Uri, Object>(core, "System", "Uri", Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<Text::RegularExpressions::Regex, Object>(core, "System.Text.RegularExpressions", "Regex");
    // Group precedes Match, whose parent it is.
    Runtime::RegisterClass<Text::RegularExpressions::Group, Object>(core, "System.Text.RegularExpressions", "Group");
    Runtime::RegisterClass<Text::RegularExpressions::Match, Text::RegularExpressions::Group>(
        core, "System.Text.RegularExpressions", "Match");
    Runtime::RegisterClass<Text::RegularExpressions::RegexMatchTimeoutException, TimeoutException>(
        core, "System.Text.RegularExpressions", "RegexMatchTimeoutException",
        Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<Text::Encoding, Object>(core, "System.Text", "Encoding");
    // The formatters are added after the three classes are registered, one function per value
    // type.
    StringFormatter::RegisterValueFormatter(&Decimal::FormatBoxed);
    StringFormatter::RegisterValueFormatter(&Guid::FormatBoxed);
    StringFormatter::RegisterValueFormatter(&DateTimeOffset::FormatBoxed);
}
} // namespace System
