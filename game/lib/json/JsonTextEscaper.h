// JsonTextEscaper: writes text escaped for a JSON string with a given delimiter. Escaped: the
// two-character escapes \b \t \n \f \r \\, the delimiter (\" or \'), U+0085, U+2028 and U+2029
// and every other character below 32 as \uXXXX; runs between escapes are written as slices.
// Stateless; any thread.
#pragma once

namespace System
{
class String;
namespace IO
{
class TextWriter;
}
} // namespace System

namespace Json
{
class JsonTextEscaper
{
public:
    static void WriteEscaped(System::IO::TextWriter* writer, const System::String* text, char16_t delimiter,
                             bool appendDelimiters);
    // Double-quote delimited, delimiters included.
    static System::String* ToEscapedText(const System::String* text);
    static System::String* ToEscapedText(const System::String* text, char16_t delimiter, bool appendDelimiters);
};
} // namespace Json
