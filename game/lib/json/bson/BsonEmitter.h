// BsonEmitter: the token writer that produces BSON. Accepted tokens become nodes of a tree;
// when the root container closes, the encoder measures and writes the whole document. The root
// must be an object or an array; comments, constructors and raw text are refused, as are
// unsigned values beyond the signed range of their element type (JsonWriterError). Besides the
// writer base's operations it writes object identifiers and regular expressions. One thread at
// a time.
#pragma once

#include "game/lib/json/JsonWriterBase.h"
#include "game/lib/json/bson/BsonNodes.h"

namespace System::IO
{
class Stream;
}

namespace Json
{
class BsonDocumentEncoder;

class BsonEmitter final : public JsonWriterBase
{
public:
    // A null stream raises ArgumentNullException.
    explicit BsonEmitter(System::IO::Stream* stream);

    int32_t GetDateKindHandling() const;
    void SetDateKindHandling(int32_t value);

    using JsonWriterBase::WriteValue;
    void Flush() override;
    void Close() override;
    void OpenObject() override;
    void OpenArray() override;
    void OpenConstructor(System::String* name) override;
    void WriteMemberName(System::String* name) override;
    void EmitClosing(JsonTokenKind endKind) override;
    void WriteNull() override;
    void WriteUndefined() override;
    void WriteRaw(System::String* text) override;
    void WriteRawJson(System::String* text) override;
    void WriteComment(System::String* text) override;
    void WriteValue(System::String* value) override;
    void WriteValue(int32_t value) override;
    void WriteValue(uint32_t value) override;
    void WriteValue(int64_t value) override;
    void WriteValue(uint64_t value) override;
    void WriteValue(float value) override;
    void WriteValue(double value) override;
    void WriteValue(bool value) override;
    void WriteValue(int16_t value) override;
    void WriteValue(uint16_t value) override;
    void WriteValue(char16_t value) override;
    void WriteValue(uint8_t value) override;
    void WriteValue(int8_t value) override;
    void WriteValue(const System::Decimal& value) override;
    void WriteValue(System::DateTime value) override;
    void WriteValue(const System::DateTimeOffset& value) override;
    void WriteValue(const System::Guid& value) override;
    void WriteValue(JsonUniqueId* value) override;
    void WriteValue(System::TimeSpan value) override;
    void WriteValue(System::ArrayOf<uint8_t>* value) override;
    void WriteValue(System::Uri* value) override;

    // Exactly 12 bytes (else the general exception); a null array raises ArgumentNullException.
    void WriteObjectIdentifier(System::ArrayOf<uint8_t>* bytes);
    // A null pattern raises ArgumentNullException; options may be null.
    void WriteRegex(System::String* pattern, System::String* options);

private:
    void Attach(BsonNode* node);
    void AttachContainer(BsonNode* node);
    void AttachScalar(System::Object* value, BsonElementType type);
    void AttachText(System::String* text);

    BsonDocumentEncoder* m_Encoder;
    BsonNode* m_Root;
    BsonNode* m_CurrentParent;
    System::String* m_PendingName;
};
} // namespace Json
