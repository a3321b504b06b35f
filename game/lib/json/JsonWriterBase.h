// JsonWriterBase: the abstract token writer. It owns the grammar of a document (a transition
// table over the writer's position), the stack of open containers with the closing of inner
// containers when an outer one closes, and the points where a separator, a name gap or an
// indentation is due; derived writers supply the characters or nodes through the hooks and by
// overriding the value operations (calling the base first). CopyFrom copies a reader's current
// token and everything inside it. Failures are JsonWriterErrors. One thread at a time.
#pragma once

#include "game/lib/json/JsonTokenKind.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/Guid.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/System/TimeSpan.h"

#include <cstdint>
#include <optional>

namespace System
{
class Uri;
}

namespace Json
{
class JsonReaderBase;
class JsonUniqueId;

enum class WriterPosition : int32_t
{
    Start = 0,
    AfterName = 1,
    ObjectStart = 2,
    InObject = 3,
    ArrayStart = 4,
    InArray = 5,
    ConstructorStart = 6,
    InConstructor = 7,
    Unnamed = 8,
    Closed = 9,
    Error = 10,
};

enum class WriterStatus : int32_t
{
    Error = 0,
    Closed = 1,
    Object = 2,
    Array = 3,
    Constructor = 4,
    Property = 5,
    Start = 6,
};

class JsonWriterBase : public System::Object
{
public:
    // The constructor name that CopyFrom turns into a date value.
    static constexpr const char* DateConstructorName = "Date";

    JsonWriterBase();

    virtual void Dispose() { Dispose(true); }
    virtual void Flush() = 0;
    virtual void Close() { CloseAll(); }
    virtual void OpenObject();
    virtual void CloseObject();
    virtual void OpenArray();
    virtual void CloseArray();
    virtual void OpenConstructor(System::String* name);
    virtual void CloseConstructor();
    virtual void WriteMemberName(System::String* name);
    virtual void CloseInnermost();
    virtual void EmitClosing(JsonTokenKind endKind) { (void)endKind; }
    virtual void EmitIndent() {}
    virtual void EmitSeparator() {}
    virtual void EmitNameGap() {}
    virtual void WriteNull();
    virtual void WriteUndefined();
    virtual void WriteRaw(System::String* text) { (void)text; }
    virtual void WriteRawJson(System::String* text);
    virtual void WriteValue(System::String* value);
    virtual void WriteValue(int32_t value);
    virtual void WriteValue(uint32_t value);
    virtual void WriteValue(int64_t value);
    virtual void WriteValue(uint64_t value);
    virtual void WriteValue(float value);
    virtual void WriteValue(double value);
    virtual void WriteValue(bool value);
    virtual void WriteValue(int16_t value);
    virtual void WriteValue(uint16_t value);
    virtual void WriteValue(char16_t value);
    virtual void WriteValue(uint8_t value);
    virtual void WriteValue(int8_t value);
    virtual void WriteValue(const System::Decimal& value);
    virtual void WriteValue(System::DateTime value);
    virtual void WriteValue(const System::DateTimeOffset& value);
    virtual void WriteValue(const System::Guid& value);
    virtual void WriteValue(JsonUniqueId* value);
    virtual void WriteValue(System::TimeSpan value);
    virtual void WriteValue(System::ArrayOf<uint8_t>* value);
    virtual void WriteValue(System::Uri* value);
    // By the value's type; an unsupported type raises ArgumentException naming it.
    virtual void WriteValue(System::Object* value);
    virtual void WriteComment(System::String* text);
    // Only white space (null accepted, "" refused).
    virtual void WriteWhitespace(System::String* text);
    virtual void Dispose(bool disposing);

    // The optional forms: an empty value writes null.
    template <class T>
    void WriteValue(const std::optional<T>& value)
    {
        if (!value.has_value())
            WriteNull();
        else
            WriteValue(*value);
    }

    bool GetClosesSink() const { return m_ClosesSink; }
    void SetClosesSink(bool value) { m_ClosesSink = value; }
    int32_t Level() const { return m_Level; }
    WriterStatus Status() const;
    WriterFormatting GetFormatting() const { return m_Formatting; }
    void SetFormatting(WriterFormatting formatting) { m_Formatting = formatting; }
    void CopyFrom(JsonReaderBase* reader);
    // Copies from the current token until the reader is back at the start depth.
    void CopyFrom(JsonReaderBase* reader, int32_t startDepth);
    void CloseAll();

protected:
    void AdvanceState(JsonTokenKind kind);
    void CloseUpTo(JsonTokenKind endKind);
    void CloseContainer(JsonTreeKind kind);
    void PushContainer(JsonTreeKind kind);
    JsonTreeKind PopContainer();
    JsonTreeKind PeekContainer() const;
    static JsonTreeKind KindForEndToken(JsonTokenKind kind);
    static JsonTokenKind EndTokenForKind(JsonTreeKind kind);
    static bool IsStartKind(JsonTokenKind kind);
    static bool IsEndKind(JsonTokenKind kind);
    void CopyDateConstructor(JsonReaderBase* reader);

private:
    int32_t m_Level;
    System::Collections::Generic::List<int32_t>* m_Containers;
    WriterPosition m_Position;
    WriterFormatting m_Formatting;
    bool m_ClosesSink;
};
} // namespace Json
