// CompactJson: a small JSON reader and writer over the runtime's general containers. Objects read
// as Dictionary<String*, Object*> (a later duplicate key replaces the earlier value), arrays as
// List<Object*>, numbers as a boxed int64_t (no decimal point) or double, booleans boxed, null as
// nullptr. Malformed input gives null for the enclosing object or array; null, empty or
// whitespace-only text gives null, and characters after the first complete value are ignored.
// Containers nested deeper than `kMaxDepth` make the whole text read as null, so a hostile callback
// text cannot exhaust the stack. The writer emits no whitespace, escapes every character outside
// space to tilde ("\u0001", lower-case hexadecimal), and writes numbers culture-invariantly.
// Stateless; any thread.
#pragma once

namespace System
{
class Object;
class String;
} // namespace System

// Token kinds of the reader.
enum class JsonToken
{
    None = 0,
    ObjectOpen = 1,
    ObjectClose = 2,
    ArrayOpen = 3,
    ArrayClose = 4,
    Colon = 5,
    Comma = 6,
    String = 7,
    Number = 8,
    True = 9,
    False = 10,
    Null = 11,
};

class CompactJson
{
public:
    static constexpr int kMaxDepth = 64;

    static System::Object* Parse(const System::String* text);
    // Lists (List<Object*>, object arrays, IList) and tables (Dictionary<String*, Object*>,
    // IDictionary) are written by their items' kinds; any other value by its text form.
    static System::String* Write(System::Object* value);
};
