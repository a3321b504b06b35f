/*
 * Reads BSON from a stream and reports it as JSON tokens, one for each successful Read. m_Mode
 * selects the plain path or one of two step sequences, which present a database pointer and code
 * with scope as objects although BSON stores each as a single value. A stack of frames holds the
 * declared length and consumed bytes of each open container; the counting read helpers keep it
 * current, and it decides both where a container ends and how long a string or binary value may
 * be. Text is decoded through one small buffer that is reused for names and values.
 */
#include "game/lib/json/bson/BsonParser.h"

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/JsonCodec.h"
#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/ValueSupport.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/IO/BinaryReader.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/System/IO/Stream.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/UTF8Encoding.h"
#include "platform/runtime/System/TimeZoneInfo.h"

#include <cstring>
#include <string>

namespace Json
{
namespace
{
// The size of one decoding step, not a limit on text length; longer text passes through the buffer
// in pieces.
constexpr int32_t kParserBufferBytes = 128;
constexpr int8_t kDocumentType = 3;
constexpr int8_t kArrayType = 4;
const char16_t kRegexDelimiter = u'/';

[[noreturn]] void ThrowEndOfStream()
{
    Runtime::Throw(Runtime::New<System::IO::EndOfStreamException>(
        System::String::NewUtf8("Unable to read beyond the end of the stream.")));
}

[[noreturn]] void ThrowBadMode(int32_t value)
{
    ThrowReadError("Unexpected state when reading BSON: {0}.", {Runtime::Box(value)});
}
} // namespace

// Returns the length of the UTF-8 sequence that a byte starts, or 0 if it cannot start one: 0xC3
// gives 2, 0xE2 gives 3, and the continuation byte 0xA9 gives 0. 0xC0 and 0xC1 could only start
// overlong forms, and bytes from 0xF5 up lie beyond the Unicode range, so they give 0 as well.
int32_t BsonSequenceLength(uint8_t b)
{
    if (b <= 0x7F)
        return 1;
    if (b >= 0xC2 && b <= 0xDF)
        return 2;
    if (b >= 0xE0 && b <= 0xEF)
        return 3;
    if (b >= 0xF0 && b <= 0xF4)
        return 4;
    return 0;
}

// By default the root is read as an object and dates are converted to local time.
BsonParser::BsonParser(System::IO::Stream* stream) : BsonParser(stream, false, 2) {}

BsonParser::BsonParser(System::IO::Stream* stream, bool readRootAsArray, int32_t dateKindHandling)
    : m_Input(nullptr), m_Stream(stream), m_Frames(nullptr), m_ByteBuffer(nullptr), m_CharBuffer(nullptr),
      m_CurrentElementType(0), m_Mode(BsonParserMode::Plain), m_CurrentFrame(nullptr),
      m_ReadRootAsArray(readRootAsArray), m_OldBinaryPlain(false), m_DateKindHandling(dateKindHandling)
{
    ArgGuard::RequireObject(stream, "stream");
    m_Input = Runtime::New<System::IO::BinaryReader>(stream);
    m_Frames = Runtime::New<System::Collections::Generic::List<BsonContainerFrame*>>();
}

// Charges only the innermost frame. An enclosing frame is charged with a child's whole length when
// the child ends, so counting both here would count those bytes twice.
void BsonParser::Count(int32_t bytes)
{
    if (m_CurrentFrame != nullptr)
        m_CurrentFrame->consumed += bytes;
}

// Returns the smaller of what the current frame and a seekable stream still hold; without a frame
// or a seekable stream that limit is absent. keepTerminator sets aside the container's closing
// zero byte: with 20 bytes declared and 8 consumed, 11 are left for a value.
int64_t BsonParser::BytesLeft(bool keepTerminator) const
{
    int64_t left = INT64_MAX;
    if (m_CurrentFrame != nullptr)
        left = static_cast<int64_t>(m_CurrentFrame->declaredLength) - m_CurrentFrame->consumed - (keepTerminator ? 1 : 0);
    if (m_Stream->CanSeek())
    {
        const int64_t remaining = m_Stream->GetLength() - m_Stream->GetPosition();
        if (remaining < left)
            left = remaining;
    }
    return left;
}

// Called before the bytes are counted and read, so a negative or oversized length is refused
// before it can size a read or an allocation.
void BsonParser::CheckLength(int64_t length, int64_t minimum, bool keepTerminator, const char* what)
{
    if (length < minimum || length > BytesLeft(keepTerminator))
        ThrowReadError("Invalid BSON {0} length {1}: it must be at least {2} and fit the bytes left.",
                       {System::String::NewUtf8(what), Runtime::Box(length), Runtime::Box(minimum)});
}

void BsonParser::PushFrame(BsonContainerFrame* frame)
{
    m_Frames->Add(frame);
    m_CurrentFrame = frame;
}

// The frame below becomes current again; after the root is popped, m_CurrentFrame is null, which
// ReadNormal takes as the end of the data.
void BsonParser::PopFrame()
{
    m_Frames->RemoveAt(m_Frames->GetCount() - 1);
    m_CurrentFrame = m_Frames->GetCount() > 0 ? m_Frames->Get(m_Frames->GetCount() - 1) : nullptr;
}

void BsonParser::OpenFrame(int8_t type)
{
    // The bytes the enclosing container (or the stream) has left for the new one.
    BsonContainerFrame* parent = m_CurrentFrame;
    int64_t room = INT64_MAX;
    // Computed before the new frame is pushed, while the parent has not been charged for the
    // child. The 1 is the parent's own closing zero byte: 30 declared and 10 consumed leave room
    // for 19.
    if (parent != nullptr)
        room = static_cast<int64_t>(parent->declaredLength) - parent->consumed - 1;
    BsonContainerFrame* frame = Runtime::New<BsonContainerFrame>(type);
    // Pushed before the length is read, because a declared length includes its own 4 bytes; these
    // must be charged to the new frame, not to the parent.
    PushFrame(frame);
    frame->declaredLength = ReadCountedInt32();
    if (m_Stream->CanSeek())
    {
        // The position is already past the length field, so its 4 bytes are added back: 12 bytes
        // remaining in the stream allow a declared length of 16.
        const int64_t streamRoom = m_Stream->GetLength() - m_Stream->GetPosition() + 4;
        if (streamRoom < room)
            room = streamRoom;
    }
    // The smallest container is 5 bytes: 4 for the length and 1 for the closing zero.
    if (frame->declaredLength < 5 || frame->declaredLength > room)
        ThrowReadError("Invalid BSON {0} length {1}: it must be at least 5 and fit the bytes left.",
                       {System::String::NewUtf8(type == kArrayType ? "array" : "document"),
                        Runtime::Box(frame->declaredLength)});
}

// The type is read as signed, so a byte above 0x7F becomes negative, such as 0xFF as -1, and ends
// in the default case of ReadElementValue.
int8_t BsonParser::ReadTypeByte()
{
    Count(1);
    return m_Input->ReadSByte();
}

uint8_t BsonParser::ReadCountedByte()
{
    Count(1);
    return m_Input->ReadByte();
}

int32_t BsonParser::ReadCountedInt32()
{
    Count(4);
    return m_Input->ReadInt32();
}

int64_t BsonParser::ReadCountedInt64()
{
    Count(8);
    return m_Input->ReadInt64();
}

double BsonParser::ReadCountedDouble()
{
    Count(8);
    return m_Input->ReadDouble();
}

System::ArrayOf<uint8_t>* BsonParser::ReadCountedBytes(int32_t count)
{
    Count(count);
    System::ArrayOf<uint8_t>* bytes = m_Input->ReadBytes(count);
    // The reader returns a shorter array when the stream ends early, so the length has to be
    // compared.
    if (bytes->GetLength() != count)
        ThrowEndOfStream();
    return bytes;
}

// Runs one step for the current mode. A stream that ends in the middle of a value gives false,
// just as finished data does, while malformed lengths and types still throw.
bool BsonParser::Read()
{
    try
    {
        switch (m_Mode)
        {
        case BsonParserMode::Plain: return ReadNormal();
        case BsonParserMode::ReferenceOpened:
        case BsonParserMode::ReferenceCollectionNamed:
        case BsonParserMode::ReferenceIdNamed: ReadReferenceStep(); return true;
        case BsonParserMode::CodeOpened:
        case BsonParserMode::CodeNamed:
        case BsonParserMode::CodeRead:
        case BsonParserMode::ScopeBody:
        case BsonParserMode::ScopeEnded: return ReadCodeWithScopeStep();
        default: ThrowBadMode(static_cast<int32_t>(m_Mode));
        }
    }
    catch (System::IO::EndOfStreamException*)
    {
        return false;
    }
}

// Uses the base reader's stage to decide what comes next in the current container. The document
// {"a": 1} with an Int32 takes 12 bytes: 4 are consumed on opening, 5 after the type, 7 after the
// name and its zero, 11 after the value. Then only the closing zero is left, and the object ends.
bool BsonParser::ReadNormal()
{
    switch (Stage())
    {
    case ReaderStage::Start:
        SetToken(m_ReadRootAsArray ? JsonTokenKind::StartArray : JsonTokenKind::StartObject);
        OpenFrame(m_ReadRootAsArray ? kArrayType : kDocumentType);
        return true;
    case ReaderStage::Property: ReadElementValue(m_CurrentElementType); return true;
    case ReaderStage::ObjectStart:
    case ReaderStage::ArrayStart:
    case ReaderStage::PostValue:
    {
        BsonContainerFrame* frame = m_CurrentFrame;
        if (frame == nullptr)
            return false;
        // True while more than the closing zero is left. An empty document declares 5 bytes and
        // has consumed 4, so it goes straight to its end.
        if (frame->consumed < frame->declaredLength - 1)
        {
            m_CurrentElementType = ReadTypeByte();
            System::String* name = ReadCString();
            // Array elements carry a name in BSON too. It has to be read to reach the value but is
            // dropped, and the value is returned in the same call; for a document the name is the
            // token and the value waits for the next Read, with its type kept in
            // m_CurrentElementType.
            if (frame->elementType == kArrayType)
                ReadElementValue(m_CurrentElementType);
            else
                SetToken(JsonTokenKind::PropertyName, name);
            return true;
        }
        // An element that ran into or past the closing byte, for instance through a name without a
        // zero inside the container, is caught here.
        if (frame->declaredLength != frame->consumed + 1)
            ThrowReadError("Read past end of current container context.", {});
        if (ReadCountedByte() != 0)
            ThrowReadError("Unexpected end of object byte value.", {});
        // Popping first makes the parent current, so that it is charged once with the child's full
        // declared length, including the length field and closing zero.
        PopFrame();
        if (m_CurrentFrame != nullptr)
            m_CurrentFrame->consumed += frame->declaredLength;
        SetToken(frame->elementType == kArrayType ? JsonTokenKind::EndArray : JsonTokenKind::EndObject);
        return true;
    }
    case ReaderStage::Object:
    case ReaderStage::Array:
        Runtime::Throw(ValueSupport::MakeArgumentOutOfRange("CurrentState", Runtime::Box(static_cast<int32_t>(Stage())),
                                                            "Unexpected reader state."));
    default: return false;
    }
}

void BsonParser::ReadElementValue(int8_t type)
{
    switch (type)
    {
    case 1: SetToken(JsonTokenKind::Float, Runtime::Box(ReadCountedDouble())); return;
    // String, JavaScript and symbol elements share one layout, a length followed by
    // zero-terminated text, and all become String tokens.
    case 2:
    case 13:
    case 14: SetToken(JsonTokenKind::String, ReadLengthString()); return;
    case 3:
        SetToken(JsonTokenKind::StartObject);
        OpenFrame(kDocumentType);
        return;
    case 4:
        SetToken(JsonTokenKind::StartArray);
        OpenFrame(kArrayType);
        return;
    case 5: ReadBinaryPayload(); return;
    case 6: SetToken(JsonTokenKind::Undefined); return;
    // An object id becomes a Bytes token of 12 bytes, the same token kind as binary data.
    case 7: SetToken(JsonTokenKind::Bytes, ReadCountedBytes(12)); return;
    case 8: SetToken(JsonTokenKind::Boolean, Runtime::Box(ReadCountedByte() != 0)); return;
    case 9:
    {
        // The stored value counts milliseconds from the Unix epoch in UTC. Handling 0 keeps the
        // same ticks but marks the kind unspecified, 2 converts to local time, and other values
        // leave UTC.
        const System::DateTime utc = JsonCodec::FromEpochMilliseconds(ReadCountedInt64());
        System::DateTime value = utc;
        if (m_DateKindHandling == 0)
            value = System::DateTime::FromTicks(utc.GetTicks(), System::DateTimeKind::Unspecified);
        else if (m_DateKindHandling == 2)
            value = System::TimeZoneInfo::ToLocalTime(utc);
        SetToken(JsonTokenKind::Date, Runtime::Box(value));
        return;
    }
    case 10: SetToken(JsonTokenKind::Null); return;
    // Pattern and options are joined into one string: ab+ with option i becomes /ab+/i. A slash
    // inside the pattern is copied unchanged.
    case 11:
    {
        System::String* pattern = ReadCString();
        System::String* options = ReadCString();
        std::u16string text(1, kRegexDelimiter);
        text.append(pattern->GetChars(), static_cast<size_t>(pattern->GetLength()));
        text += kRegexDelimiter;
        text.append(options->GetChars(), static_cast<size_t>(options->GetLength()));
        SetToken(JsonTokenKind::String, System::String::NewUtf16(text.data(), static_cast<int32_t>(text.size())));
        return;
    }
    // Only the opening token is produced here and no bytes are read; the new mode makes the
    // following Read calls produce the members.
    case 12:
        SetToken(JsonTokenKind::StartObject);
        m_Mode = BsonParserMode::ReferenceOpened;
        return;
    case 15:
        SetToken(JsonTokenKind::StartObject);
        m_Mode = BsonParserMode::CodeOpened;
        return;
    // Widened so that Int32, timestamp and Int64 elements all give an Integer token holding an
    // int64_t.
    case 16: SetToken(JsonTokenKind::Integer, Runtime::Box(static_cast<int64_t>(ReadCountedInt32()))); return;
    case 17:
    case 18: SetToken(JsonTokenKind::Integer, Runtime::Box(ReadCountedInt64())); return;
    default:
    {
        System::String* message = TextKit::FormatText("Unexpected BsonType value: {0}", {Runtime::Box(static_cast<int32_t>(type))});
        Runtime::Throw(ValueSupport::MakeArgumentOutOfRange("type", Runtime::Box(static_cast<int32_t>(type)),
                                                            System::String::ToUtf8(message).c_str()));
    }
    }
}

void BsonParser::ReadBinaryPayload()
{
    // The sum is made in 64 bits, so the largest int32_t length cannot overflow, and the minimum
    // of 1 refuses a length of -1.
    int32_t length = ReadCountedInt32();
    // The subtype byte follows the length, before the data.
    CheckLength(static_cast<int64_t>(length) + 1, 1, true, "binary");
    const uint8_t subtype = ReadCountedByte();
    // Subtype 2 holds a second length in front of its data, which replaces the first unless
    // m_OldBinaryPlain is set.
    if (subtype == 2 && !m_OldBinaryPlain)
    {
        length = ReadCountedInt32();
    }
    // Needed again because the length may have been replaced and more bytes have been counted
    // since the first check.
    CheckLength(length, 0, true, "binary");
    SetToken(JsonTokenKind::Bytes, ReadCountedBytes(length));
}

// Produces the members of a database pointer: collection name, string, id name, 12 bytes, then
// EndObject. The mode tells which member is in progress and the stage whether its name or its
// value is due. No frame is pushed, so the bytes count towards the enclosing container.
bool BsonParser::ReadReferenceStep()
{
    switch (Stage())
    {
    case ReaderStage::ObjectStart:
        SetToken(JsonTokenKind::PropertyName, System::String::NewUtf8(ReferenceCollectionName));
        m_Mode = BsonParserMode::ReferenceCollectionNamed;
        return true;
    case ReaderStage::Property:
        if (m_Mode == BsonParserMode::ReferenceCollectionNamed)
            SetToken(JsonTokenKind::String, ReadLengthString());
        else if (m_Mode == BsonParserMode::ReferenceIdNamed)
            SetToken(JsonTokenKind::Bytes, ReadCountedBytes(12));
        else
            ThrowBadMode(static_cast<int32_t>(m_Mode));
        return true;
    case ReaderStage::PostValue:
        if (m_Mode == BsonParserMode::ReferenceCollectionNamed)
        {
            SetToken(JsonTokenKind::PropertyName, System::String::NewUtf8(ReferenceIdName));
            m_Mode = BsonParserMode::ReferenceIdNamed;
        }
        else if (m_Mode == BsonParserMode::ReferenceIdNamed)
        {
            SetToken(JsonTokenKind::EndObject);
            m_Mode = BsonParserMode::Plain;
        }
        else
            ThrowBadMode(static_cast<int32_t>(m_Mode));
        return true;
    default: ThrowBadMode(static_cast<int32_t>(Stage()));
    }
}

bool BsonParser::ReadCodeWithScopeStep()
{
    switch (m_Mode)
    {
    case BsonParserMode::CodeOpened:
        SetToken(JsonTokenKind::PropertyName, System::String::NewUtf8(CodeName));
        m_Mode = BsonParserMode::CodeNamed;
        return true;
    case BsonParserMode::CodeNamed:
        // The total length is read only to reach the string behind it; the code string and the
        // scope document each carry a length of their own.
        ReadCountedInt32();
        SetToken(JsonTokenKind::String, ReadLengthString());
        m_Mode = BsonParserMode::CodeRead;
        return true;
    case BsonParserMode::CodeRead:
        // This mode lasts for two Read calls. After the code string the stage is PostValue and the
        // scope name is returned; the next call finds the stage at Property and opens the scope
        // document.
        if (Stage() == ReaderStage::PostValue)
            SetToken(JsonTokenKind::PropertyName, System::String::NewUtf8(ScopeName));
        else
        {
            SetToken(JsonTokenKind::StartObject);
            m_Mode = BsonParserMode::ScopeBody;
            OpenFrame(kDocumentType);
        }
        return true;
    case BsonParserMode::ScopeBody:
    {
        const bool result = ReadNormal();
        if (result && TokenKind() == JsonTokenKind::EndObject)
            m_Mode = BsonParserMode::ScopeEnded;
        return result;
    }
    case BsonParserMode::ScopeEnded:
        // The wrapping object exists only as tokens, so closing it consumes no bytes.
        SetToken(JsonTokenKind::EndObject);
        m_Mode = BsonParserMode::Plain;
        return true;
    default:
        Runtime::Throw(ValueSupport::MakeArgumentOutOfRange("mode", Runtime::Box(static_cast<int32_t>(m_Mode)),
                                                            "Unexpected state."));
    }
}

// Both buffers are created together on first use, so testing one is enough. The character buffer
// has room for the worst case of a full byte buffer, which lets the decoders convert a whole
// buffer without checking space.
void BsonParser::EnsureBuffers()
{
    if (m_ByteBuffer != nullptr)
        return;
    m_ByteBuffer = System::ArrayOf<uint8_t>::New(kParserBufferBytes);
    m_CharBuffer = System::ArrayOf<char16_t>::New(System::Text::UTF8Encoding::GetMaxCharCount(kParserBufferBytes));
}

// Returns the index of the last byte that can be decoded without cutting a character, or -1 if
// there is none. For the bytes 0x61 0xC3 it returns 0, so 0xC3 waits for its second byte; once
// 0xA9 follows, it returns 2.
int32_t BsonParser::LastCompleteCharEnd(int32_t lastIndex) const
{
    const uint8_t* bytes = m_ByteBuffer->Data();
    int32_t p = lastIndex;
    while (p >= 0 && BsonSequenceLength(bytes[p]) == 0)
        --p;
    if (p < 0)
        return -1;
    const int32_t s = BsonSequenceLength(bytes[p]);
    // For a longer sequence q is the index just before it, so lastIndex - q is the number of its
    // bytes present; for a single byte q is that byte itself.
    const int32_t q = s == 1 ? p : p - 1;
    if (s == lastIndex - q)
        return lastIndex;
    return q;
}

// The stored length includes the closing zero: "hi" has length 3, of which 2 bytes are decoded and
// 1 is skipped.
System::String* BsonParser::ReadLengthString()
{
    const int32_t length = ReadCountedInt32();
    CheckLength(length, 1, true, "string");
    // Charges text and closing zero together, after the check that depends on the old count. The
    // reads below therefore use m_Input directly, or the bytes would be counted twice.
    Count(length);
    System::String* text = DecodeFixedLength(length - 1);
    m_Input->ReadByte();
    return text;
}

System::String* BsonParser::DecodeFixedLength(int32_t count)
{
    if (count == 0)
        return System::String::GetEmpty();
    EnsureBuffers();
    uint8_t* bytes = m_ByteBuffer->Data();
    char16_t* chars = m_CharBuffer->Data();
    std::u16string builder;
    int32_t total = 0;
    int32_t filled = 0;
    bool first = true;
    while (total < count)
    {
        const int32_t want = std::min(kParserBufferBytes - filled, count - total);
        // A stream may deliver fewer bytes than asked for, so the loop goes by what arrived, and
        // only 0 means the end.
        const int32_t got = m_Input->Read(m_ByteBuffer, filled, want);
        if (got == 0)
            ThrowEndOfStream();
        total += got;
        filled += got;
        // Text that arrives whole in the first read is decoded straight from the buffer, without
        // the builder.
        if (first && filled == count)
        {
            const int32_t n = System::Text::UTF8Encoding::GetChars(bytes, count, chars);
            return System::String::NewUtf16(chars, n);
        }
        first = false;
        if (builder.capacity() == 0)
            builder.reserve(static_cast<size_t>(count));
        int32_t stop = LastCompleteCharEnd(filled - 1);
        // Malformed data with no sequence start in a full buffer (or at the end): decode it all.
        if ((stop < 0 && filled == kParserBufferBytes) || total == count)
            stop = filled - 1;
        const int32_t n = System::Text::UTF8Encoding::GetChars(bytes, stop + 1, chars);
        builder.append(chars, static_cast<size_t>(n));
        // The start of an unfinished character moves to the front and the next read continues
        // behind it. If the last of 128 bytes is 0xC3, stop is 126, one byte is kept, and up to
        // 127 new ones follow.
        if (stop < filled - 1)
        {
            std::memmove(bytes, bytes + stop + 1, static_cast<size_t>(filled - stop - 1));
            filled = filled - stop - 1;
        }
        else
            filled = 0;
    }
    return System::String::NewUtf16(builder.data(), static_cast<int32_t>(builder.size()));
}

// Reads a zero-terminated string byte by byte, because its length is unknown and reading ahead
// would take bytes of the next element. It is not limited by the frame beforehand; the frame is
// charged at the end with the text and its zero.
System::String* BsonParser::ReadCString()
{
    EnsureBuffers();
    uint8_t* bytes = m_ByteBuffer->Data();
    char16_t* chars = m_CharBuffer->Data();
    std::u16string builder;
    bool hasBuilder = false;
    int32_t total = 0;
    int32_t filled = 0;
    for (;;)
    {
        bool ended = false;
        int32_t stored = 0;
        while (filled < kParserBufferBytes)
        {
            const uint8_t b = m_Input->ReadByte();
            if (b == 0)
            {
                ended = true;
                break;
            }
            bytes[filled++] = b;
            ++stored;
        }
        total += stored;
        // A string whose zero arrives before the buffer fills up needs no builder.
        if (ended && !hasBuilder)
        {
            const int32_t n = System::Text::UTF8Encoding::GetChars(bytes, filled, chars);
            Count(total + 1);
            return System::String::NewUtf16(chars, n);
        }
        int32_t stop = filled > 0 ? LastCompleteCharEnd(filled - 1) : -1;
        // Once the zero is found, all remaining bytes are decoded, even an unfinished character,
        // so the carry-over below cannot run after the end. For a name of exactly 128 ASCII bytes,
        // the second pass finds the zero at once, with filled at 0 and nothing left to decode.
        if (ended || (stop < 0 && filled == kParserBufferBytes))
            stop = filled - 1;
        if (!hasBuilder)
        {
            builder.reserve(256);
            hasBuilder = true;
        }
        const int32_t n = System::Text::UTF8Encoding::GetChars(bytes, stop + 1, chars);
        builder.append(chars, static_cast<size_t>(n));
        if (stop < filled - 1)
        {
            std::memmove(bytes, bytes + stop + 1, static_cast<size_t>(filled - stop - 1));
            filled = filled - stop - 1;
            continue;
        }
        filled = 0;
        if (ended)
        {
            Count(total + 1);
            return System::String::NewUtf16(builder.data(), static_cast<int32_t>(builder.size()));
        }
    }
}

// Advances one token and accepts only bytes or null. An object id passes too, since it is also a
// Bytes token.
System::ArrayOf<uint8_t>* BsonParser::ReadBytes()
{
    Read();
    if (TokenKind() == JsonTokenKind::Null)
        return nullptr;
    if (TokenKind() == JsonTokenKind::Bytes)
        return Runtime::Cast<System::ArrayOf<uint8_t>>(Value());
    ThrowReadError("Error reading bytes. Expected bytes but got {0}.", {Runtime::Box(static_cast<int32_t>(TokenKind()))});
}

std::optional<System::Decimal> BsonParser::ReadDecimal()
{
    Read();
    if (TokenKind() == JsonTokenKind::Null)
        return std::nullopt;
    if (TokenKind() == JsonTokenKind::Integer || TokenKind() == JsonTokenKind::Float)
    {
        const System::Decimal value = System::Convert::ToDecimal(Value());
        // Replaces the token so that Value() afterwards gives the same decimal that is returned,
        // even if the data held an integer.
        SetToken(JsonTokenKind::Float, Runtime::Box(value));
        return value;
    }
    ThrowReadError("Error reading decimal. Expected a number but got {0}.", {Runtime::Box(static_cast<int32_t>(TokenKind()))});
}

std::optional<System::DateTimeOffset> BsonParser::ReadDateWithOffset()
{
    Read();
    if (TokenKind() == JsonTokenKind::Null)
        return std::nullopt;
    if (TokenKind() == JsonTokenKind::Date)
    {
        // The date already went through the date kind handling in ReadElementValue, so the
        // conversion starts from the kind chosen there.
        const System::DateTimeOffset value = System::DateTimeOffset::FromDateTime(Runtime::Unbox<System::DateTime>(Value()));
        SetToken(JsonTokenKind::Date, Runtime::Box(value));
        return value;
    }
    ThrowReadError("Error reading date. Expected date but got {0}.", {Runtime::Box(static_cast<int32_t>(TokenKind()))});
}

void BsonParser::Close()
{
    // The reader state closes in any case; the input closes only if the reader was told to close
    // its source.
    JsonReaderBase::Close();
    if (GetCloseSource())
        m_Input->Close();
}
} // namespace Json
