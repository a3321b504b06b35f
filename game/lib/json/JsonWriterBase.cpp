/*
 * Keeps JSON output well formed. Values, names, comments and container openers pass through
 * AdvanceState, which looks the token up against the current position, raises if it may not stand
 * there, and calls for the separator, name gap and indent before the position moves on. Open
 * containers sit on a stack indexed by m_Level; closing searches it for the wanted kind, then
 * takes the new position from what is left on top. The value methods here do not format their
 * values, they only move this state. CopyFrom drives the same calls from a reader's tokens.
 */
#include "game/lib/json/JsonWriterBase.h"

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/JsonCodec.h"
#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/JsonReaderBase.h"
#include "game/lib/json/JsonUniqueId.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/ValueSupport.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Uri.h"

namespace Json
{
namespace
{
// Short names that keep the table below readable. WpE marks a refused token; the last two columns
// hold nothing else, so a closed writer accepts no token. A comment or raw token leaves
// ObjectStart and ArrayStart as they are, so the first member or element after it still goes out
// without a separator. A value moves AfterName to InObject, and is refused directly inside an
// object, where a name has to come first.
constexpr WriterPosition WpE = WriterPosition::Error;
constexpr WriterPosition WpS = WriterPosition::Start;
constexpr WriterPosition WpN = WriterPosition::AfterName;
constexpr WriterPosition WpOS = WriterPosition::ObjectStart;
constexpr WriterPosition WpO = WriterPosition::InObject;
constexpr WriterPosition WpAS = WriterPosition::ArrayStart;
constexpr WriterPosition WpA = WriterPosition::InArray;
constexpr WriterPosition WpCS = WriterPosition::ConstructorStart;
constexpr WriterPosition WpC = WriterPosition::InConstructor;

// Rows: token class; columns: the current position 0-9.
constexpr WriterPosition kTransitions[8][10] = {
    /* none */ {WpE, WpE, WpE, WpE, WpE, WpE, WpE, WpE, WpE, WpE},
    /* object start */ {WpOS, WpOS, WpE, WpE, WpOS, WpOS, WpOS, WpOS, WpE, WpE},
    /* array start */ {WpAS, WpAS, WpE, WpE, WpAS, WpAS, WpAS, WpAS, WpE, WpE},
    /* constructor start */ {WpCS, WpCS, WpE, WpE, WpCS, WpCS, WpCS, WpCS, WpE, WpE},
    /* property name */ {WpN, WpE, WpN, WpN, WpE, WpE, WpE, WpE, WpE, WpE},
    /* comment */ {WpS, WpN, WpOS, WpO, WpAS, WpA, WpC, WpC, WpE, WpE},
    /* raw */ {WpS, WpN, WpOS, WpO, WpAS, WpA, WpC, WpC, WpE, WpE},
    /* value */ {WpS, WpO, WpE, WpE, WpA, WpA, WpC, WpC, WpE, WpE},
};

// Boxes the number and not the enum, so an error message shows a string token as 9.
System::Object* BoxedKind(JsonTokenKind kind)
{
    return Runtime::Box(static_cast<int32_t>(kind));
}

System::Object* BoxedTreeKind(JsonTreeKind kind)
{
    return Runtime::Box(static_cast<int32_t>(kind));
}
} // namespace

// Slot 0 holds None as a floor under the stack: m_Level can then index the list directly, and
// PeekContainer has an answer when nothing is open. The 8 is a starting capacity, not a limit on
// depth, since PushContainer adds slots as needed.
JsonWriterBase::JsonWriterBase()
    : m_Level(0), m_Containers(Runtime::New<System::Collections::Generic::List<int32_t>>(8)),
      m_Position(WriterPosition::Start), m_Formatting(WriterFormatting::Compact), m_ClosesSink(true)
{
    m_Containers->Add(static_cast<int32_t>(JsonTreeKind::None));
}

// Folds the start and inside positions of a container into one status. ThrowWriterError must not
// return, because no value follows the default case.
WriterStatus JsonWriterBase::Status() const
{
    switch (m_Position)
    {
    case WriterPosition::Start: return WriterStatus::Start;
    case WriterPosition::AfterName: return WriterStatus::Property;
    case WriterPosition::ObjectStart:
    case WriterPosition::InObject: return WriterStatus::Object;
    case WriterPosition::ArrayStart:
    case WriterPosition::InArray: return WriterStatus::Array;
    case WriterPosition::ConstructorStart:
    case WriterPosition::InConstructor: return WriterStatus::Constructor;
    case WriterPosition::Closed: return WriterStatus::Closed;
    case WriterPosition::Error: return WriterStatus::Error;
    default:
        ThrowWriterError("Invalid JsonWriter state: {0}", {Runtime::Box(static_cast<int32_t>(m_Position))});
    }
}

// The lookup uses the position before the token, and so do the separator, gap and indent. Take a
// second member name in an object: InObject gives AfterName, EmitSeparator runs, then EmitIndent,
// and only then does m_Position change. The value that follows finds AfterName, gets no separator
// or indent, and returns the position to InObject.
void JsonWriterBase::AdvanceState(JsonTokenKind kind)
{
    const int32_t k = static_cast<int32_t>(kind);
    int32_t row;
    // Integer to Undefined (7 to 12), Date (16) and Bytes (17) share the value row; 0 to 6 are
    // their own row numbers. The end tokens 13 to 15 have no row and raise here, because
    // containers are closed through CloseUpTo. A new token kind needs a place in this mapping as
    // well as in the enum.
    if ((k >= 7 && k <= 12) || k == 16 || k == 17)
        row = 7;
    else if (k >= 0 && k <= 6)
        row = k;
    else
        Runtime::ThrowIndexOutOfRange();
    const WriterPosition next = kTransitions[row][static_cast<int32_t>(m_Position)];
    // Checked before anything is emitted, so a refused token leaves both the output and m_Position
    // as they were.
    if (next == WriterPosition::Error)
        ThrowWriterError("Token {0} in state {1} would result in an invalid JavaScript object.",
                         {BoxedKind(kind), Runtime::Box(static_cast<int32_t>(m_Position))});
    // The start positions are left out because nothing precedes the first item. A comment takes no
    // separator before it; the next real item brings its own.
    if ((m_Position == WriterPosition::InObject || m_Position == WriterPosition::InArray ||
         m_Position == WriterPosition::InConstructor) &&
        kind != JsonTokenKind::Comment)
        EmitSeparator();
    else if (m_Position == WriterPosition::AfterName && m_Formatting == WriterFormatting::Indented)
        EmitNameGap();
    // Status() by table for the positions it names (it raises for the others).
    static constexpr WriterStatus kStatusOfPosition[] = {
        WriterStatus::Start,  WriterStatus::Property, WriterStatus::Object,      WriterStatus::Object,
        WriterStatus::Array,  WriterStatus::Array,    WriterStatus::Constructor, WriterStatus::Constructor,
        WriterStatus::Error,  WriterStatus::Closed,   WriterStatus::Error};
    const int32_t position = static_cast<int32_t>(m_Position);
    const WriterStatus status = position >= 0 && position <= static_cast<int32_t>(WriterPosition::Error) &&
                                        m_Position != WriterPosition::Unnamed
                                    ? kStatusOfPosition[position]
                                    : Status();
    // Names go on a line of their own except at Start, and so do array elements and constructor
    // arguments. A value after a name has status Property and stays beside it. Unlike the name
    // gap, this call does not depend on m_Formatting.
    if ((kind == JsonTokenKind::PropertyName && status != WriterStatus::Start) || status == WriterStatus::Array ||
        status == WriterStatus::Constructor)
        EmitIndent();
    m_Position = next;
}

// Popping leaves old slots in the list, so a push overwrites a slot when one exists at the new
// level and adds one otherwise. After one open and close the list has two slots, and the next open
// at level 1 reuses the second. The list's count is therefore the greatest depth reached plus one,
// not the current depth; use m_Level for that.
void JsonWriterBase::PushContainer(JsonTreeKind kind)
{
    ++m_Level;
    if (m_Level < m_Containers->GetCount())
        m_Containers->Set(m_Level, static_cast<int32_t>(kind));
    else
        m_Containers->Add(static_cast<int32_t>(kind));
}

// Only m_Level goes down; the slot keeps its old value until a push reuses it. Must not be called
// at level 0, which would give up the None floor. CloseUpTo keeps to this by counting the open
// levels first.
JsonTreeKind JsonWriterBase::PopContainer()
{
    const JsonTreeKind kind = static_cast<JsonTreeKind>(m_Containers->Get(m_Level));
    --m_Level;
    return kind;
}

JsonTreeKind JsonWriterBase::PeekContainer() const
{
    return static_cast<JsonTreeKind>(m_Containers->Get(m_Level));
}

// CloseUpTo calls this first, so a token that ends no container raises before anything is closed.
JsonTreeKind JsonWriterBase::KindForEndToken(JsonTokenKind kind)
{
    switch (kind)
    {
    case JsonTokenKind::EndObject: return JsonTreeKind::Object;
    case JsonTokenKind::EndArray: return JsonTreeKind::Array;
    case JsonTokenKind::EndConstructor: return JsonTreeKind::Constructor;
    default: ThrowWriterError("No type for token: {0}", {BoxedKind(kind)});
    }
}

// The inverse of KindForEndToken. None has no end token, so trying to close the floor of the stack
// raises.
JsonTokenKind JsonWriterBase::EndTokenForKind(JsonTreeKind kind)
{
    switch (kind)
    {
    case JsonTreeKind::Object: return JsonTokenKind::EndObject;
    case JsonTreeKind::Array: return JsonTokenKind::EndArray;
    case JsonTreeKind::Constructor: return JsonTokenKind::EndConstructor;
    default: ThrowWriterError("No close token for type: {0}", {BoxedTreeKind(kind)});
    }
}

bool JsonWriterBase::IsStartKind(JsonTokenKind kind)
{
    return kind == JsonTokenKind::StartObject || kind == JsonTokenKind::StartArray ||
           kind == JsonTokenKind::StartConstructor;
}

bool JsonWriterBase::IsEndKind(JsonTokenKind kind)
{
    return kind == JsonTokenKind::EndObject || kind == JsonTokenKind::EndArray || kind == JsonTokenKind::EndConstructor;
}

// Closes the nearest open container of the wanted kind together with everything still open inside
// it. With an object holding an open array, m_Level is 2; asking for EndObject misses the array at
// i = 0, finds the object at i = 1, and count becomes 2, so the array's closing goes out first and
// the object's second.
void JsonWriterBase::CloseUpTo(JsonTokenKind endKind)
{
    const JsonTreeKind wanted = KindForEndToken(endKind);
    int32_t count = 0;
    // Searches from the innermost level down to level 1 and never looks at the None slot. If the
    // kind is not open, count stays 0 and the call raises with the stack untouched.
    for (int32_t i = 0; i < m_Level; ++i)
    {
        if (static_cast<JsonTreeKind>(m_Containers->Get(m_Level - i)) == wanted)
        {
            count = i + 1;
            break;
        }
    }
    if (count == 0)
        ThrowWriterError("No token to close.", {});
    for (int32_t i = 0; i < count; ++i)
    {
        const JsonTokenKind end = EndTokenForKind(PopContainer());
        // An object or array with nothing in it closes right after its opener, without an indent
        // between them.
        if (m_Position != WriterPosition::ObjectStart && m_Position != WriterPosition::ArrayStart)
            EmitIndent();
        EmitClosing(end);
    }
    // The position follows from the container now on top: it has just received a complete item, so
    // the next one needs a separator. Back at None the writer is at Start and accepts another root
    // value, with no separator. A constructor resumes as InArray, which accepts the same tokens
    // and asks for the same separators as InConstructor.
    switch (PeekContainer())
    {
    case JsonTreeKind::None: m_Position = WriterPosition::Start; break;
    case JsonTreeKind::Object: m_Position = WriterPosition::InObject; break;
    case JsonTreeKind::Array:
    case JsonTreeKind::Constructor: m_Position = WriterPosition::InArray; break;
    default: ThrowWriterError("Unknown JsonType: {0}", {BoxedTreeKind(PeekContainer())});
    }
}

void JsonWriterBase::CloseContainer(JsonTreeKind kind)
{
    switch (kind)
    {
    case JsonTreeKind::Object: CloseObject(); break;
    case JsonTreeKind::Array: CloseArray(); break;
    case JsonTreeKind::Constructor: CloseConstructor(); break;
    default: ThrowWriterError("Unexpected type when writing end: {0}", {BoxedTreeKind(kind)});
    }
}

// Ends because each pass closes exactly one level: CloseInnermost asks for the kind on top, which
// CloseUpTo finds at i = 0.
void JsonWriterBase::CloseAll()
{
    while (m_Level > 0)
        CloseInnermost();
}

// The state is advanced before the push, here and in the other two openers. A refused token then
// leaves the stack alone, and m_Level still counts only the outer containers while the separator
// and indent are emitted.
void JsonWriterBase::OpenObject()
{
    AdvanceState(JsonTokenKind::StartObject);
    PushContainer(JsonTreeKind::Object);
}

void JsonWriterBase::CloseObject()
{
    CloseUpTo(JsonTokenKind::EndObject);
}

void JsonWriterBase::OpenArray()
{
    AdvanceState(JsonTokenKind::StartArray);
    PushContainer(JsonTreeKind::Array);
}

void JsonWriterBase::CloseArray()
{
    CloseUpTo(JsonTokenKind::EndArray);
}

// The name plays no part in the state, so it is ignored here.
void JsonWriterBase::OpenConstructor(System::String*)
{
    AdvanceState(JsonTokenKind::StartConstructor);
    PushContainer(JsonTreeKind::Constructor);
}

void JsonWriterBase::CloseConstructor()
{
    CloseUpTo(JsonTokenKind::EndConstructor);
}

void JsonWriterBase::WriteMemberName(System::String*)
{
    AdvanceState(JsonTokenKind::PropertyName);
}

// With nothing open the top is None, which CloseContainer refuses with an error.
void JsonWriterBase::CloseInnermost()
{
    CloseContainer(PeekContainer());
}

void JsonWriterBase::WriteNull()
{
    AdvanceState(JsonTokenKind::Null);
}

void JsonWriterBase::WriteUndefined()
{
    AdvanceState(JsonTokenKind::Undefined);
}

// Advances as Undefined and not as Raw, so that the text counts as one complete value: after a
// name the position becomes InObject, where the raw row would leave it at AfterName. Advancing
// first also puts the separator ahead of the text.
void JsonWriterBase::WriteRawJson(System::String* text)
{
    AdvanceState(JsonTokenKind::Undefined);
    WriteRaw(text);
}

// This and the overloads below differ only in the token kind they report. All those kinds share
// the value row, so the choice never changes the next position, only the number shown in an error.
// Characters, GUIDs, unique ids and time spans count as strings, and decimals as floats. A null
// string still advances as a String token.
void JsonWriterBase::WriteValue(System::String*)
{
    AdvanceState(JsonTokenKind::String);
}
void JsonWriterBase::WriteValue(int32_t)
{
    AdvanceState(JsonTokenKind::Integer);
}
void JsonWriterBase::WriteValue(uint32_t)
{
    AdvanceState(JsonTokenKind::Integer);
}
void JsonWriterBase::WriteValue(int64_t)
{
    AdvanceState(JsonTokenKind::Integer);
}
void JsonWriterBase::WriteValue(uint64_t)
{
    AdvanceState(JsonTokenKind::Integer);
}
void JsonWriterBase::WriteValue(float)
{
    AdvanceState(JsonTokenKind::Float);
}
void JsonWriterBase::WriteValue(double)
{
    AdvanceState(JsonTokenKind::Float);
}
void JsonWriterBase::WriteValue(bool)
{
    AdvanceState(JsonTokenKind::Boolean);
}
void JsonWriterBase::WriteValue(int16_t)
{
    AdvanceState(JsonTokenKind::Integer);
}
void JsonWriterBase::WriteValue(uint16_t)
{
    AdvanceState(JsonTokenKind::Integer);
}
void JsonWriterBase::WriteValue(char16_t)
{
    AdvanceState(JsonTokenKind::String);
}
void JsonWriterBase::WriteValue(uint8_t)
{
    AdvanceState(JsonTokenKind::Integer);
}
void JsonWriterBase::WriteValue(int8_t)
{
    AdvanceState(JsonTokenKind::Integer);
}
void JsonWriterBase::WriteValue(const System::Decimal&)
{
    AdvanceState(JsonTokenKind::Float);
}
void JsonWriterBase::WriteValue(System::DateTime)
{
    AdvanceState(JsonTokenKind::Date);
}
void JsonWriterBase::WriteValue(const System::DateTimeOffset&)
{
    AdvanceState(JsonTokenKind::Date);
}
void JsonWriterBase::WriteValue(const System::Guid&)
{
    AdvanceState(JsonTokenKind::String);
}
void JsonWriterBase::WriteValue(JsonUniqueId*)
{
    AdvanceState(JsonTokenKind::String);
}
void JsonWriterBase::WriteValue(System::TimeSpan)
{
    AdvanceState(JsonTokenKind::String);
}

// A null array is a JSON null, not an empty run of bytes; the Uri overload treats null the same
// way.
void JsonWriterBase::WriteValue(System::ArrayOf<uint8_t>* value)
{
    if (value == nullptr)
        WriteNull();
    else
        AdvanceState(JsonTokenKind::Bytes);
}

void JsonWriterBase::WriteValue(System::Uri* value)
{
    if (value == nullptr)
        WriteNull();
    else
        AdvanceState(JsonTokenKind::String);
}

// Picks the typed overload from the run-time type: first by type code, then by class for the types
// that have no code of their own. A value of an unsupported type raises ArgumentException before
// the state is touched, so the caller can still write something else in its place.
void JsonWriterBase::WriteValue(System::Object* value)
{
    if (value == nullptr)
    {
        WriteNull();
        return;
    }
    void* payload = nullptr;
    switch (System::Convert::GetTypeCode(value))
    {
    case System::TypeCode::DBNull: WriteNull(); return;
    case System::TypeCode::Boolean: WriteValue(System::Convert::ToBoolean(value)); return;
    case System::TypeCode::Char: WriteValue(System::Convert::ToChar(value)); return;
    // The small integers are read as 64-bit and cast back, so that overload resolution reaches the
    // method for their own type. UInt64 needs its own conversion, since its upper half does not
    // fit in a signed 64-bit integer.
    case System::TypeCode::SByte: WriteValue(static_cast<int8_t>(System::Convert::ToInt64(value))); return;
    case System::TypeCode::Byte: WriteValue(static_cast<uint8_t>(System::Convert::ToInt64(value))); return;
    case System::TypeCode::Int16: WriteValue(static_cast<int16_t>(System::Convert::ToInt64(value))); return;
    case System::TypeCode::UInt16: WriteValue(static_cast<uint16_t>(System::Convert::ToInt64(value))); return;
    case System::TypeCode::Int32: WriteValue(static_cast<int32_t>(System::Convert::ToInt64(value))); return;
    case System::TypeCode::UInt32: WriteValue(static_cast<uint32_t>(System::Convert::ToInt64(value))); return;
    case System::TypeCode::Int64: WriteValue(System::Convert::ToInt64(value)); return;
    case System::TypeCode::UInt64: WriteValue(System::Convert::ToUInt64(value)); return;
    case System::TypeCode::Single:
        // Unboxed directly so that the float overload gets the value as stored, without a
        // conversion through double.
        payload = Runtime::Unbox(value);
        WriteValue(*static_cast<float*>(payload));
        return;
    case System::TypeCode::Double: WriteValue(System::Convert::ToDouble(value)); return;
    case System::TypeCode::Decimal: WriteValue(System::Convert::ToDecimal(value)); return;
    case System::TypeCode::DateTime: WriteValue(System::Convert::ToDateTime(value)); return;
    case System::TypeCode::String: WriteValue(static_cast<System::String*>(value)); return;
    default: break;
    }
    // The class is read from the object itself, which is one reason null is settled at the top.
    const Runtime::Class* klass = Runtime::GetObjectClass(value);
    if (klass == Runtime::ClassOf<System::DateTimeOffset>())
        return WriteValue(Runtime::Unbox<System::DateTimeOffset>(value));
    if (klass == Runtime::ClassOf<System::ArrayOf<uint8_t>>())
        return WriteValue(static_cast<System::ArrayOf<uint8_t>*>(value));
    if (klass == Runtime::ClassOf<System::Guid>())
        return WriteValue(Runtime::Unbox<System::Guid>(value));
    if (JsonUniqueId* id = Runtime::As<JsonUniqueId>(value))
        return WriteValue(id);
    if (System::Uri* uri = Runtime::As<System::Uri>(value))
        return WriteValue(uri);
    if (klass == Runtime::ClassOf<System::TimeSpan>())
        return WriteValue(Runtime::Unbox<System::TimeSpan>(value));
    System::String* message = TextKit::FormatText("Unsupported type: {0}. Use the JsonMapper to write this value.",
                                                  {System::String::NewUtf8(klass->GetFullName().c_str())});
    Runtime::Throw(Runtime::New<System::ArgumentException>(message));
}

void JsonWriterBase::WriteComment(System::String*)
{
    AdvanceState(JsonTokenKind::Comment);
}

// Only checks the text. White space may stand between tokens without changing the position, so the
// state is not advanced; null passes.
void JsonWriterBase::WriteWhitespace(System::String* text)
{
    if (text != nullptr && !TextKit::IsBlank(text))
        ThrowWriterError("Only white space characters should be used.", {});
}

// The status check makes disposing an already closed writer do nothing. The flag is not used.
void JsonWriterBase::Dispose(bool)
{
    if (Status() != WriterStatus::Closed)
        Close();
}

// Chooses the depth at which the copy ends. With no token read yet, -1 lets the loop run until
// Read returns false. On a start token the copy covers that whole container. On any other token
// the extra 1 ends the loop after that single token, so starting on a member name copies the name
// but not its value.
void JsonWriterBase::CopyFrom(JsonReaderBase* reader)
{
    ArgGuard::RequireObject(reader, "reader");
    int32_t startDepth;
    if (reader->TokenKind() == JsonTokenKind::None)
        startDepth = -1;
    else if (IsStartKind(reader->TokenKind()))
        startDepth = reader->Depth();
    else
        startDepth = reader->Depth() + 1;
    CopyFrom(reader, startDepth);
}

// Copies the current token before it reads, and leaves the reader on the last token copied. From a
// start token at depth 2, the loop goes on while 1 < Depth, less 1 on an end token: an end token
// at depth 2 gives 1 < 1 and stops. The depth test stands before Read so that the reader is not
// moved past that end. The token kind is asked for again there because CopyDateConstructor moves
// the reader on.
void JsonWriterBase::CopyFrom(JsonReaderBase* reader, int32_t startDepth)
{
    ArgGuard::RequireObject(reader, "reader");
    do
    {
        const JsonTokenKind kind = reader->TokenKind();
        switch (kind)
        {
        case JsonTokenKind::None: break;
        case JsonTokenKind::StartObject: OpenObject(); break;
        case JsonTokenKind::StartArray: OpenArray(); break;
        case JsonTokenKind::StartConstructor:
        {
            System::String* name = Runtime::Cast<System::String>(reader->Value());
            // A date constructor is turned into a date value, so the writer's own date form is
            // used instead of a constructor call. Other constructors, including one with a null
            // name, are copied token by token.
            if (name != nullptr && name->EqualsAscii(DateConstructorName))
                CopyDateConstructor(reader);
            else
                OpenConstructor(name);
            break;
        }
        case JsonTokenKind::PropertyName: WriteMemberName(Runtime::Cast<System::String>(reader->Value())); break;
        case JsonTokenKind::Comment: WriteComment(Runtime::Cast<System::String>(reader->Value())); break;
        case JsonTokenKind::String: WriteValue(Runtime::Cast<System::String>(reader->Value())); break;
        case JsonTokenKind::Raw: WriteRawJson(Runtime::Cast<System::String>(reader->Value())); break;
        case JsonTokenKind::Integer: WriteValue(System::Convert::ToInt64(reader->Value())); break;
        // Float tokens go out as double, whatever numeric type the reader holds.
        case JsonTokenKind::Float: WriteValue(System::Convert::ToDouble(reader->Value())); break;
        case JsonTokenKind::Boolean: WriteValue(System::Convert::ToBoolean(reader->Value())); break;
        case JsonTokenKind::Null: WriteNull(); break;
        case JsonTokenKind::Undefined: WriteUndefined(); break;
        case JsonTokenKind::EndObject: CloseObject(); break;
        case JsonTokenKind::EndArray: CloseArray(); break;
        case JsonTokenKind::EndConstructor: CloseConstructor(); break;
        case JsonTokenKind::Date: WriteValue(Runtime::Unbox<System::DateTime>(reader->Value())); break;
        case JsonTokenKind::Bytes: WriteValue(Runtime::Cast<System::ArrayOf<uint8_t>>(reader->Value())); break;
        default:
            Runtime::Throw(ValueSupport::MakeArgumentOutOfRange("TokenType", BoxedKind(kind),
                                                                "Unexpected token type."));
        }
    } while (startDepth - 1 < reader->Depth() - (IsEndKind(reader->TokenKind()) ? 1 : 0) && reader->Read());
}

// Expects the reader on the StartConstructor token and leaves it on the EndConstructor, which
// CopyFrom's depth test then sees. Exactly one Integer argument is accepted: none, a second one,
// or a comment in between raises.
void JsonWriterBase::CopyDateConstructor(JsonReaderBase* reader)
{
    if (!reader->Read())
        Runtime::Throw(Runtime::New<System::Exception>(System::String::NewUtf8("Unexpected end when reading date constructor.")));
    if (reader->TokenKind() != JsonTokenKind::Integer)
    {
        System::String* message = TextKit::FormatText("Unexpected token when reading date constructor. Expected "
                                                      "Integer, got {0}",
                                                      {BoxedKind(reader->TokenKind())});
        Runtime::Throw(Runtime::New<System::Exception>(message));
    }
    const System::DateTime date = JsonCodec::FromEpochMilliseconds(System::Convert::ToInt64(reader->Value()));
    if (!reader->Read())
        Runtime::Throw(Runtime::New<System::Exception>(System::String::NewUtf8("Unexpected end when reading date constructor.")));
    if (reader->TokenKind() != JsonTokenKind::EndConstructor)
    {
        System::String* message = TextKit::FormatText("Unexpected token when reading date constructor. Expected "
                                                      "EndConstructor, got {0}",
                                                      {BoxedKind(reader->TokenKind())});
        Runtime::Throw(Runtime::New<System::Exception>(message));
    }
    // Written only once the closing token has been seen, so a malformed constructor adds nothing
    // to the output.
    WriteValue(date);
}
} // namespace Json
