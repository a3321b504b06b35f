// BsonDocumentEncoder: writes a finished BSON node tree as one document: a size pass stores
// every container's and string's size in its node, then a write pass emits the little-endian
// bytes. Strings go through one reused 256-byte buffer, long ones piece by piece without
// splitting a surrogate pair. Element types the encoder does not write (12-15, 17, any code
// outside 1-18) raise ArgumentOutOfRangeException; values of the wrong type
// InvalidCastException. One thread at a time.
#pragma once

#include "game/lib/json/bson/BsonNodes.h"

namespace System::IO
{
class BinaryWriter;
class Stream;
} // namespace System::IO

namespace Json
{
class BsonDocumentEncoder final : public System::Object
{
public:
    explicit BsonDocumentEncoder(System::IO::Stream* stream);

    void WriteDocument(BsonNode* root);
    // 1 converts dates to UTC first, 2 to local time, anything else leaves them.
    int32_t GetDateKindHandling() const { return m_DateKindHandling; }
    void SetDateKindHandling(int32_t value) { m_DateKindHandling = value; }
    void Flush();
    void Close();

private:
    int32_t ComputeSize(BsonNode* node);
    void WriteNode(BsonNode* node);
    void WriteUtf8(System::String* text, int32_t byteCount, bool hasPrefix, int32_t prefix);

    System::IO::BinaryWriter* m_Output;
    System::ArrayOf<uint8_t>* m_StringBuffer;
    int32_t m_MaxCharsPerChunk;
    int32_t m_DateKindHandling;
};
} // namespace Json
