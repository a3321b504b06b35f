// Composite formatting and the string operations of the managed String class that its core
// type leaves out: Format ("{index[,alignment][:format]}", "{{" and "}}" for braces), Join,
// Split, Replace, IndexOf, StartsWith, EndsWith, Trim, ToLower / ToUpper (invariant: ASCII and
// Latin-1 letters) and Concat of several strings. Format arguments are objects: null prints as
// nothing, boxed primitives and formattable values (DateTime, TimeSpan) take the item's format,
// strings print as they are, anything else through ToString. Malformed formats raise
// FormatException ("Input string was not in a correct format."), an index past the arguments
// FormatException ("Index (zero based) must be greater than or equal to zero and less than the
// size of the argument list."), a null format ArgumentNullException. Stateless; any attached
// thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace System
{
class Object;
class String;

class StringFormatter
{
public:
    static String* Format(const String* format, std::initializer_list<Object*> args);
    static String* Format(const String* format, ArrayOf<Object*>* args);
    // UTF-8 format text for engine callers.
    static String* Format(const char* format, std::initializer_list<Object*> args);
    // Appends the composite formatting of format to out (UTF-16).
    static void AppendFormat(std::u16string& out, const String* format, Object* const* args, int32_t count);
    // The text of one argument with an item format (null format: the default text).
    static void AppendArgument(std::u16string& out, Object* arg, const String* itemFormat);

    // Formattable value types beyond the primitives register their formatter here (before Freeze).
    using ValueFormatter = String* (*)(Object* box, const String* format);
    static void RegisterValueFormatter(ValueFormatter formatter);

    static String* Concat(std::initializer_list<const String*> parts);
    // Raises ArgumentNullException for a null separator array only when values is null.
    static String* Join(const String* separator, ArrayOf<String*>* values);
    // Splits at any of the separator units (white space when none are given); empty parts kept
    // unless removeEmpty.
    static ArrayOf<String*>* Split(const String* text, const char16_t* separators, int32_t separatorCount,
                                   bool removeEmpty = false);
    // Ordinal replacement of every occurrence; an empty oldValue raises ArgumentException.
    static String* Replace(const String* text, const String* oldValue, const String* newValue);
    static String* Replace(const String* text, char16_t oldChar, char16_t newChar);
    // Ordinal; -1 when absent.
    static int32_t IndexOf(const String* text, const String* value, int32_t startIndex = 0);
    static int32_t IndexOf(const String* text, char16_t value, int32_t startIndex = 0);
    static int32_t LastIndexOf(const String* text, char16_t value);
    static bool StartsWith(const String* text, const String* value);
    static bool EndsWith(const String* text, const String* value);
    static bool Contains(const String* text, const String* value);
    static String* Trim(const String* text);
    static String* TrimStart(const String* text);
    static String* TrimEnd(const String* text);
    static String* ToLowerInvariant(const String* text);
    static String* ToUpperInvariant(const String* text);
    static bool IsWhiteSpace(char16_t c);
};
} // namespace System
