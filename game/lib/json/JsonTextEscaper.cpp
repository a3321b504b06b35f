/*
 * Writes text with the escapes a JSON string needs, in slices as long as possible. WriteEscaped
 * looks for the first character that may need an escape; text without one goes out whole, and
 * other text is handed to WriteEscapedFrom together with the index found, so the scan goes on from
 * there. ToEscapedText runs the same path into a string writer and returns its text.
 */
#include "game/lib/json/JsonTextEscaper.h"

#include "game/lib/json/TextKit.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "platform/runtime/System/String.h"

namespace Json
{
namespace
{
// True for every character the escapes below may take (both quote characters, whichever the
// delimiter is); false only for characters that are always written as they are.
struct EscapeCandidates
{
    bool ascii[128] = {};
    constexpr EscapeCandidates()
    {
        for (int c = 0; c < 32; ++c)
            ascii[c] = true;
        ascii[static_cast<int>('"')] = true;
        ascii[static_cast<int>('\'')] = true;
        ascii[static_cast<int>('\\')] = true;
    }
};
constexpr EscapeCandidates kEscapeCandidates;

inline bool MayNeedEscape(char16_t c)
{
    // The bound keeps the index within the 128 table entries; above it only three characters
    // qualify.
    if (c < 128)
        return kEscapeCandidates.ascii[c];
    return c == 0x85 || c == 0x2028 || c == 0x2029;
}
} // namespace

namespace
{
// Writes chars[from, length) escaped, from the first character that may need an escape.
[[gnu::noinline]] void WriteEscapedFrom(System::IO::TextWriter* writer, const char16_t* chars, int32_t length,
                                        int32_t from, char16_t delimiter)
{
    // Starts at 0 and not at from, because nothing before from has been written yet. For a"b
    // delimited by double quotes from is 1: a is written, then the escaped quote, runStart becomes
    // 2, and b goes out after the loop.
    int32_t runStart = 0;
    char16_t unicode[6];
    for (int32_t i = from; i < length; ++i)
    {
        // Most characters need nothing: skip them before asking which escape a character takes.
        while (i < length && !MayNeedEscape(chars[i]))
            ++i;
        if (i == length)
            break;
        const char16_t c = chars[i];
        const char16_t* escape = nullptr;
        int32_t escapeLength = 2;
        switch (c)
        {
        case 8: escape = u"\\b"; break;
        case 9: escape = u"\\t"; break;
        case 10: escape = u"\\n"; break;
        case 12: escape = u"\\f"; break;
        case 13: escape = u"\\r"; break;
        case 92: escape = u"\\\\"; break;
        case 34: escape = delimiter == u'"' ? u"\\\"" : nullptr; break;
        case 39: escape = delimiter == u'\'' ? u"\\'" : nullptr; break;
        case 0x85:
        case 0x2028:
        case 0x2029:
            TextKit::UnicodeEscapeChars(c, unicode);
            escape = unicode;
            escapeLength = 6;
            break;
        default:
            if (c < 32)
            {
                TextKit::UnicodeEscapeChars(c, unicode);
                escape = unicode;
                escapeLength = 6;
            }
            break;
        }
        // Reached with a quote that is not the delimiter: it stays in the current run and is
        // written with it.
        if (escape == nullptr)
            continue;
        if (i > runStart)
            writer->Write(chars + runStart, i - runStart);
        writer->Write(escape, escapeLength);
        runStart = i + 1;
    }
    if (runStart < length)
        writer->Write(chars + runStart, length - runStart);
}
} // namespace

void JsonTextEscaper::WriteEscaped(System::IO::TextWriter* writer, const System::String* text, char16_t delimiter,
                                   bool appendDelimiters)
{
    if (appendDelimiters)
        writer->Write(delimiter);
    // Null text writes like empty text: the two delimiters if asked for, otherwise nothing.
    if (text != nullptr)
    {
        const char16_t* chars = text->GetChars();
        const int32_t length = text->GetLength();
        int32_t i = 0;
        while (i < length && !MayNeedEscape(chars[i]))
            ++i;
        // A text without escapes (the usual one) is a single run.
        if (i == length)
        {
            if (length > 0)
                writer->Write(chars, length);
        }
        else
            WriteEscapedFrom(writer, chars, length, i, delimiter);
    }
    if (appendDelimiters)
        writer->Write(delimiter);
}

System::String* JsonTextEscaper::ToEscapedText(const System::String* text)
{
    return ToEscapedText(text, u'"', true);
}

System::String* JsonTextEscaper::ToEscapedText(const System::String* text, char16_t delimiter, bool appendDelimiters)
{
    const std::optional<int32_t> length = TextKit::LengthOrNone(text);
    System::IO::StringWriter* writer = TextKit::NewInvariantWriter(length.has_value() ? *length : 16);
    // Closes the writer when the function is left, also when WriteEscaped raises. The returned
    // string is built before this destructor runs.
    struct Closer
    {
        System::IO::StringWriter* writer;
        ~Closer() { writer->Close(); }
    } closer{writer};
    WriteEscaped(writer, text, delimiter, appendDelimiters);
    return writer->ToString();
}
} // namespace Json
