/*
 * Writes a tree of BSON nodes to a stream in two passes. ComputeSize walks the tree first and
 * stores text byte counts and container sizes in the nodes, because a BSON document states its
 * length before its contents. WriteNode then walks the same tree and emits those stored numbers
 * along with the values, sending text through WriteUtf8. The tree must therefore stay unchanged
 * between the passes, and the two switches must agree byte for byte. Text shares one scratch
 * buffer per encoder, so an encoder serves one thread at a time.
 */
#include "game/lib/json/bson/BsonDocumentEncoder.h"

#include "game/lib/json/JsonCodec.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/ValueSupport.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/IO/BinaryWriter.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/UTF8Encoding.h"
#include "platform/runtime/System/TimeZoneInfo.h"

#include <string>

namespace Json
{
namespace
{
// Sets both the scratch buffer's size and the longest text, in bytes, that WriteUtf8 encodes in a
// single step.
constexpr int32_t kEncoderBufferBytes = 256;

// Both passes end here for an element type they do not handle. Since WriteDocument sizes the whole
// tree first, such a node raises before any byte of the document is written.
[[noreturn]] void ThrowUnsupportedElement(BsonElementType type)
{
    Runtime::Throw(ValueSupport::MakeArgumentOutOfRange(
        "t", Runtime::Box(static_cast<int32_t>(type)),
        System::String::ToUtf8(TextKit::FormatText("Unexpected token when writing BSON: {0}",
                                                   {Runtime::Box(static_cast<int32_t>(type))}))
            .c_str()));
}

[[noreturn]] void ThrowWrongValueType(System::Object* value, const char* wanted)
{
    const std::string found = value == nullptr ? std::string("null") : Runtime::GetObjectClass(value)->GetFullName();
    Runtime::ThrowInvalidCast(
        System::String::ToUtf8(TextKit::FormatText("Unable to cast object of type '{0}' to type '{1}'.",
                                                   {System::String::NewUtf8(found.c_str()), System::String::NewUtf8(wanted)}))
            .c_str());
}

// Demands exactly a byte array; null and every other class raise the invalid-cast error, which
// makes the cast below valid.
System::ArrayOf<uint8_t>* BytesOf(System::Object* value)
{
    if (value == nullptr || Runtime::GetObjectClass(value) != Runtime::ClassOf<System::ArrayOf<uint8_t>>())
        ThrowWrongValueType(value, "System.Byte[]");
    return static_cast<System::ArrayOf<uint8_t>*>(value);
}

// Null text counts as zero bytes, in step with WriteUtf8, which writes only the terminator for it.
int32_t Utf8ByteCount(System::String* text)
{
    return text == nullptr ? 0 : System::Text::UTF8Encoding::GetByteCount(text->GetChars(), text->GetLength());
}
} // namespace

// The scratch buffer is left for WriteUtf8 to create on first use. Date handling starts at 1,
// under which WriteNode converts dates to UTC.
BsonDocumentEncoder::BsonDocumentEncoder(System::IO::Stream* stream)
    : m_Output(Runtime::New<System::IO::BinaryWriter>(stream)), m_StringBuffer(nullptr), m_MaxCharsPerChunk(0),
      m_DateKindHandling(1)
{
}

void BsonDocumentEncoder::Flush()
{
    m_Output->Flush();
}

void BsonDocumentEncoder::Close()
{
    m_Output->Close();
}

void BsonDocumentEncoder::WriteDocument(BsonNode* root)
{
    // Must come first: WriteNode reads sizes and byte counts from the nodes and never computes
    // them for text or containers itself.
    ComputeSize(root);
    WriteNode(root);
}

int32_t BsonDocumentEncoder::ComputeSize(BsonNode* node)
{
    if (node == nullptr)
        Runtime::ThrowNullReference();
    switch (node->ElementType())
    {
    case BsonElementType::String:
    {
        BsonTextNode* text = static_cast<BsonTextNode*>(node);
        const int32_t bytes = Utf8ByteCount(text->GetText());
        // Kept for WriteNode, which hands this count to WriteUtf8 instead of measuring the text
        // again.
        text->SetByteCount(bytes);
        // The extra bytes are the terminating zero and, when the length is included, a four-byte
        // prefix: "abc" takes 8 bytes with it and 4 without.
        const int32_t size = text->GetIncludeLength() ? bytes + 5 : bytes + 1;
        text->SetCalculatedSize(size);
        return size;
    }
    case BsonElementType::Document:
    {
        // Starts with the four bytes of the length field, which counts itself. Each member adds a
        // type byte, its name and its value, and one zero byte closes the document. An Int32 under
        // an unprefixed one-letter name gives 4 + (2 + 4 + 1) + 1 = 12; an empty document gives 5.
        // Sizing the name also stores the byte count its writing needs.
        int32_t size = 4;
        for (BsonMember* member : *static_cast<BsonDocumentNode*>(node)->GetMembers())
            size += ComputeSize(member->GetName()) + ComputeSize(member->GetValue()) + 1;
        size += 1;
        node->SetCalculatedSize(size);
        return size;
    }
    case BsonElementType::Array:
    {
        int32_t size = 4;
        int32_t index = 0;
        // Items are named by their decimal index, so each costs its digits plus 2 for the type
        // byte and the name's terminator. Two Int32 items give 4 + 2 * (1 + 2 + 4) + 1 = 19. The
        // item at index 10 needs two digits, so the index must advance exactly as in WriteNode.
        for (BsonNode* item : *static_cast<BsonArrayNode*>(node)->GetItems())
            size += NumberSupport::DigitCount(index++) + 2 + ComputeSize(item);
        size += 1;
        node->SetCalculatedSize(size);
        return size;
    }
    case BsonElementType::Binary:
    {
        // Five bytes precede the data: a four-byte length and a subtype byte.
        const int32_t size = BytesOf(static_cast<BsonScalarNode*>(node)->GetValue())->GetLength() + 5;
        node->SetCalculatedSize(size);
        return size;
    }
    case BsonElementType::Regex:
    {
        BsonRegexNode* regex = static_cast<BsonRegexNode*>(node);
        // Sizing both parts is needed for more than the sum: it stores the byte counts that
        // WriteNode passes on for pattern and options.
        const int32_t size = ComputeSize(regex->GetPattern()) + ComputeSize(regex->GetOptions());
        node->SetCalculatedSize(size);
        return size;
    }
    case BsonElementType::Undefined:
    // These have no payload; the type byte that marks them is counted and written by the enclosing
    // container. The fixed sizes below are returned without being stored, as WriteNode does not
    // read a stored size for those kinds.
    case BsonElementType::Null: return 0;
    case BsonElementType::Boolean: return 1;
    case BsonElementType::Int32: return 4;
    case BsonElementType::ObjectId: return 12;
    case BsonElementType::Double:
    case BsonElementType::DateTime:
    case BsonElementType::Int64: return 8;
    default: ThrowUnsupportedElement(node->ElementType());
    }
}

void BsonDocumentEncoder::WriteNode(BsonNode* node)
{
    System::Object* value = nullptr;
    switch (node->ElementType())
    {
    case BsonElementType::Double:
        m_Output->Write(System::Convert::ToDouble(static_cast<BsonScalarNode*>(node)->GetValue()));
        return;
    case BsonElementType::String:
    {
        BsonTextNode* text = static_cast<BsonTextNode*>(node);
        if (text->GetIncludeLength())
            WriteUtf8(text->GetText(), text->GetByteCount(), true, text->GetCalculatedSize() - 4);
        else
            WriteUtf8(text->GetText(), text->GetByteCount(), false, 0);
        return;
    }
    case BsonElementType::Document:
        m_Output->Write(node->GetCalculatedSize());
        for (BsonMember* member : *static_cast<BsonDocumentNode*>(node)->GetMembers())
        {
            // The type byte belongs to the container, not the value, so it goes out before the
            // name, and WriteNode on the value writes the payload alone.
            m_Output->Write(static_cast<int8_t>(member->GetValue()->ElementType()));
            WriteUtf8(member->GetName()->GetText(), member->GetName()->GetByteCount(), false, 0);
            WriteNode(member->GetValue());
        }
        m_Output->Write(static_cast<uint8_t>(0));
        return;
    case BsonElementType::Array:
    {
        m_Output->Write(node->GetCalculatedSize());
        int32_t index = 0;
        for (BsonNode* item : *static_cast<BsonArrayNode*>(node)->GetItems())
        {
            m_Output->Write(static_cast<int8_t>(item->ElementType()));
            System::String* key = System::String::NewUtf8(System::Number::FormatInt32(index).c_str());
            // Decimal digits take one byte each in UTF-8, so the digit count serves as the byte
            // count; index 12 passes 2.
            WriteUtf8(key, NumberSupport::DigitCount(index), false, 0);
            WriteNode(item);
            ++index;
        }
        m_Output->Write(static_cast<uint8_t>(0));
        return;
    }
    case BsonElementType::Binary:
    {
        System::ArrayOf<uint8_t>* bytes = BytesOf(static_cast<BsonScalarNode*>(node)->GetValue());
        // This length covers the data only; the subtype byte that follows is left out of it,
        // though the size of the enclosing container includes it.
        m_Output->Write(bytes->GetLength());
        m_Output->Write(static_cast<uint8_t>(0));
        m_Output->Write(bytes);
        return;
    }
    case BsonElementType::Undefined:
    case BsonElementType::Null: return;
    // Written raw with no length in front, since the element type itself implies the length that
    // ComputeSize counts.
    case BsonElementType::ObjectId: m_Output->Write(BytesOf(static_cast<BsonScalarNode*>(node)->GetValue())); return;
    case BsonElementType::Boolean:
        value = static_cast<BsonScalarNode*>(node)->GetValue();
        if (value == nullptr || Runtime::GetObjectClass(value) != Runtime::ClassOf<bool>())
            ThrowWrongValueType(value, "System.Boolean");
        m_Output->Write(static_cast<uint8_t>(Runtime::Unbox<bool>(value) ? 1 : 0));
        return;
    case BsonElementType::DateTime:
    {
        value = static_cast<BsonScalarNode*>(node)->GetValue();
        const Runtime::Class* klass = Runtime::GetObjectClass(value);
        if (klass == Runtime::ClassOf<System::DateTime>())
        {
            System::DateTime date = Runtime::Unbox<System::DateTime>(value);
            // Mode 1 brings the date to UTC and mode 2 to local time, each skipping dates already
            // of that kind; under any other mode the ticks are used as they stand.
            if (m_DateKindHandling == 1)
                date = date.GetKind() == System::DateTimeKind::Utc ? date : System::TimeZoneInfo::ToUniversalTime(date);
            else if (m_DateKindHandling == 2)
                date = date.GetKind() == System::DateTimeKind::Local ? date : System::TimeZoneInfo::ToLocalTime(date);
            // A tick is 100 nanoseconds, so 10000 make a millisecond. The division drops the
            // remainder: 15000 ticks past the epoch are written as 1.
            m_Output->Write((date.GetTicks() - JsonCodec::EpochTicks) / 10000);
        }
        else if (klass == Runtime::ClassOf<System::DateTimeOffset>())
            m_Output->Write(
                JsonCodec::UniversalTicksToEpochMilliseconds(Runtime::Unbox<System::DateTimeOffset>(value).GetUtcTicks()));
        else
            ThrowWrongValueType(value, "System.DateTime");
        return;
    }
    case BsonElementType::Regex:
    {
        BsonRegexNode* regex = static_cast<BsonRegexNode*>(node);
        // Pattern and options follow each other as two zero-terminated strings without lengths;
        // the terminators alone separate them.
        WriteUtf8(regex->GetPattern()->GetText(), regex->GetPattern()->GetByteCount(), false, 0);
        WriteUtf8(regex->GetOptions()->GetText(), regex->GetOptions()->GetByteCount(), false, 0);
        return;
    }
    case BsonElementType::Int32:
        m_Output->Write(System::Convert::ToInt32(static_cast<BsonScalarNode*>(node)->GetValue()));
        return;
    case BsonElementType::Int64:
        m_Output->Write(System::Convert::ToInt64(static_cast<BsonScalarNode*>(node)->GetValue()));
        return;
    default: ThrowUnsupportedElement(node->ElementType());
    }
}

// Writes an optional four-byte prefix, the text in UTF-8 and a zero byte. The byte count must be
// the exact UTF-8 length of the text: it selects the path and, for short text, fixes how many
// bytes leave the buffer.
void BsonDocumentEncoder::WriteUtf8(System::String* text, int32_t byteCount, bool hasPrefix, int32_t prefix)
{
    if (hasPrefix)
        m_Output->Write(prefix);
    if (text != nullptr)
    {
        if (m_StringBuffer == nullptr)
        {
            m_StringBuffer = System::ArrayOf<uint8_t>::New(kEncoderBufferBytes);
            // Dividing by the worst case per character guarantees that a full chunk fits the
            // buffer whatever it contains.
            m_MaxCharsPerChunk = kEncoderBufferBytes / System::Text::UTF8Encoding::kMaxBytesPerChar;
        }
        const char16_t* chars = text->GetChars();
        const int32_t length = text->GetLength();
        // Judged by encoded bytes, not characters, so mostly ASCII text longer than one chunk can
        // still go out in one write.
        if (byteCount <= kEncoderBufferBytes)
        {
            System::Text::UTF8Encoding::GetBytes(chars, length, m_StringBuffer->Data());
            m_Output->Write(m_StringBuffer, 0, byteCount);
        }
        else
        {
            int32_t start = 0;
            while (start < length)
            {
                int32_t count = length - start < m_MaxCharsPerChunk ? length - start : m_MaxCharsPerChunk;
                const char16_t last = chars[start + count - 1];
                // A chunk must not end between the halves of a surrogate pair, which can only be
                // encoded together, so the high half moves to the next chunk. At the very end of
                // the text nothing follows it, so the count stays and the loop still advances.
                if (start + count < length && last >= 0xD800 && last <= 0xDBFF)
                    --count;
                const int32_t written = System::Text::UTF8Encoding::GetBytes(chars + start, count, m_StringBuffer->Data());
                // Only the bytes just produced are written, as the buffer may hold leftovers from
                // an earlier chunk. The chunks together must add up to the byte count already
                // included in the sizes.
                m_Output->Write(m_StringBuffer, 0, written);
                start += count;
            }
        }
    }
    // Written for null text too, matching the one byte that ComputeSize adds for every string.
    m_Output->Write(static_cast<uint8_t>(0));
}
} // namespace Json
