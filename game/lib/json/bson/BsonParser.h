// BsonParser: the token reader for BSON. It reads one root document (or, with readRootAsArray,
// delivers it as an array) and checks every document and array against its declared length,
// counting each byte in the frame of the innermost open container. References (element type 12)
// and code with scope (15) are delivered as small objects. A length from the data that is
// negative, below its minimum or beyond what the enclosing container or the stream has left
// raises JsonReadError before anything is read for it; a stream that ends early ends the token
// stream (Read gives false). Strings decode through two fixed buffers (128 bytes). One thread
// at a time.
#pragma once

#include "game/lib/json/JsonReaderBase.h"

namespace System::IO
{
class BinaryReader;
class Stream;
} // namespace System::IO

namespace Json
{
class BsonContainerFrame final : public System::Object
{
public:
    BsonContainerFrame(int8_t elementType) : elementType(elementType) {}

    int8_t elementType;
    int32_t declaredLength = 0;
    int32_t consumed = 0;
};

enum class BsonParserMode : int32_t
{
    Plain = 0,
    ReferenceOpened = 1,
    ReferenceCollectionNamed = 2,
    ReferenceIdNamed = 3,
    CodeOpened = 4,
    CodeNamed = 5,
    CodeRead = 6,
    ScopeBody = 7,
    ScopeEnded = 8,
};

class BsonParser final : public JsonReaderBase
{
public:
    static constexpr const char* ReferenceCollectionName = "$ref";
    static constexpr const char* ReferenceIdName = "$id";
    static constexpr const char* CodeName = "$code";
    static constexpr const char* ScopeName = "$scope";

    explicit BsonParser(System::IO::Stream* stream);
    // A null stream raises ArgumentNullException.
    BsonParser(System::IO::Stream* stream, bool readRootAsArray, int32_t dateKindHandling);

    bool Read() override;
    System::ArrayOf<uint8_t>* ReadBytes() override;
    std::optional<System::Decimal> ReadDecimal() override;
    std::optional<System::DateTimeOffset> ReadDateWithOffset() override;
    void Close() override;

    bool GetOldBinaryPlain() const { return m_OldBinaryPlain; }
    void SetOldBinaryPlain(bool value) { m_OldBinaryPlain = value; }
    bool GetReadRootAsArray() const { return m_ReadRootAsArray; }
    void SetReadRootAsArray(bool value) { m_ReadRootAsArray = value; }
    int32_t GetDateKindHandling() const { return m_DateKindHandling; }
    void SetDateKindHandling(int32_t value) { m_DateKindHandling = value; }

private:
    bool ReadNormal();
    bool ReadReferenceStep();
    bool ReadCodeWithScopeStep();
    void ReadElementValue(int8_t type);
    void OpenFrame(int8_t type);
    void ReadBinaryPayload();
    System::ArrayOf<uint8_t>* ReadCountedBytes(int32_t count);
    int8_t ReadTypeByte();
    uint8_t ReadCountedByte();
    int32_t ReadCountedInt32();
    int64_t ReadCountedInt64();
    double ReadCountedDouble();
    System::String* ReadCString();
    System::String* ReadLengthString();
    System::String* DecodeFixedLength(int32_t count);
    void EnsureBuffers();
    int32_t LastCompleteCharEnd(int32_t lastIndex) const;
    void Count(int32_t bytes);
    // The bytes the innermost frame has left after its own terminator (and, when the stream
    // knows its length, no more than the stream holds).
    int64_t BytesLeft(bool keepTerminator) const;
    void CheckLength(int64_t length, int64_t minimum, bool keepTerminator, const char* what);
    void PushFrame(BsonContainerFrame* frame);
    void PopFrame();

    System::IO::BinaryReader* m_Input;
    System::IO::Stream* m_Stream;
    System::Collections::Generic::List<BsonContainerFrame*>* m_Frames;
    System::ArrayOf<uint8_t>* m_ByteBuffer;
    System::ArrayOf<char16_t>* m_CharBuffer;
    int8_t m_CurrentElementType;
    BsonParserMode m_Mode;
    BsonContainerFrame* m_CurrentFrame;
    bool m_ReadRootAsArray;
    bool m_OldBinaryPlain;
    int32_t m_DateKindHandling;
};

// 1 to 4 for a UTF-8 lead byte of that sequence length, 0 for any other byte.
int32_t BsonSequenceLength(uint8_t leadByte);
} // namespace Json
