// JsonTreeReader: a token reader over a token tree. It walks the tree depth first and reports
// the token stream the tree stands for, in the kinds the text parser uses (GUID, URI and time
// span values as strings, raw tokens as raw), with the line information stored in the tokens.
// It never changes the tree. One thread at a time.
#pragma once

#include "game/lib/json/JsonReaderBase.h"

namespace Json
{
class JsonContainerToken;
class JsonToken;

class JsonTreeReader final : public JsonReaderBase
{
public:
    // A null token raises ArgumentNullException.
    explicit JsonTreeReader(JsonToken* token);

    bool Read() override;
    System::ArrayOf<uint8_t>* ReadBytes() override;
    std::optional<System::Decimal> ReadDecimal() override;
    std::optional<System::DateTimeOffset> ReadDateWithOffset() override;

    bool HasLineInfo() const;
    int32_t LineNumber() const;
    int32_t LinePosition() const;

private:
    bool ReadInto(JsonContainerToken* container);
    bool ReadOver(JsonToken* token);
    bool ReadEnd(JsonContainerToken* container);
    void EmitTokenFor(JsonToken* token);
    bool AtContainerEnd() const;
    bool ShowsLineInfo() const;

    JsonToken* m_Root;
    JsonContainerToken* m_Parent;
    JsonToken* m_Current;
};
} // namespace Json
