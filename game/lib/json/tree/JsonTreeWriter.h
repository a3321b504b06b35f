// JsonTreeWriter: a token writer that builds a token tree from what is written to it. The
// writer base keeps the grammar and refuses bad writes before the tree changes; this class
// mirrors each accepted write as tokens. Made on a container, it appends to that container.
// Values are stored in their own width (a 32-bit integer stays one). One thread at a time.
#pragma once

#include "game/lib/json/JsonWriterBase.h"

namespace Json
{
class JsonContainerToken;
class JsonToken;
class JsonValueToken;

class JsonTreeWriter final : public JsonWriterBase
{
public:
    JsonTreeWriter();
    // A null container raises ArgumentNullException.
    explicit JsonTreeWriter(JsonContainerToken* container);

    // The outermost container, else the last value written outside any container.
    JsonToken* Result() const;

    void Flush() override {}
    void OpenObject() override;
    void OpenArray() override;
    void OpenConstructor(System::String* name) override;
    void WriteMemberName(System::String* name) override;
    void EmitClosing(JsonTokenKind endKind) override;
    void WriteNull() override;
    void WriteUndefined() override;
    void WriteRaw(System::String* text) override;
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
    using JsonWriterBase::WriteValue;

private:
    void OpenContainerToken(JsonContainerToken* container);
    void CloseContainerToken();
    void AddValueToken(JsonToken* token);
    void AddPlainValue(System::Object* value);

    JsonContainerToken* m_Root;
    JsonContainerToken* m_Parent;
    JsonValueToken* m_TopValue;
};
} // namespace Json
