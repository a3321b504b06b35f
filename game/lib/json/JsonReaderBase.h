// JsonReaderBase: the abstract token reader of the library. It holds the current token and its
// value and keeps what every reader shares: the reading stage, the stack of open containers
// (JsonTreeKind values, a property entry per member being read), the depth, skipping of a
// subtree and closing. Concrete readers report each token through SetToken. An end token that
// matches no open container, and more than kMaxOpenContainers open containers, raise
// JsonReadError. One thread at a time.
#pragma once

#include "game/lib/json/JsonTokenKind.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <optional>

namespace Runtime
{
class Class;
}

namespace System
{
class String;
struct Decimal;
struct DateTimeOffset;
} // namespace System

namespace Json
{
enum class ReaderStage : int32_t
{
    Start = 0,
    Complete = 1,
    Property = 2,
    ObjectStart = 3,
    Object = 4,
    ArrayStart = 5,
    Array = 6,
    Closed = 7,
    PostValue = 8,
    ConstructorStart = 9,
    Constructor = 10,
    Error = 11,
    Finished = 12,
};

class JsonReaderBase : public System::Object
{
public:
    // The most containers (objects, arrays, constructors) open at once.
    static constexpr int32_t kMaxOpenContainers = 256;

    JsonReaderBase();

    virtual void Dispose() { Release(true); }
    virtual char16_t GetQuoteCharacter() const { return m_QuoteCharacter; }
    virtual void SetQuoteCharacter(char16_t quote) { m_QuoteCharacter = quote; }
    virtual JsonTokenKind TokenKind() const { return m_TokenKind; }
    virtual System::Object* Value() const { return m_Value; }
    virtual Runtime::Class* ValueRuntimeType() const { return m_ValueRuntimeType; }
    virtual int32_t Depth() const;
    virtual bool Read() = 0;
    // Null for a null token.
    virtual System::ArrayOf<uint8_t>* ReadBytes() = 0;
    virtual std::optional<System::Decimal> ReadDecimal() = 0;
    virtual std::optional<System::DateTimeOffset> ReadDateWithOffset() = 0;
    virtual void SetToken(JsonTokenKind kind, System::Object* value);
    virtual void Release(bool disposing);
    virtual void Close();

    ReaderStage Stage() const { return m_Stage; }
    bool GetCloseSource() const { return m_CloseSource; }
    void SetCloseSource(bool value) { m_CloseSource = value; }
    void Skip();
    void SetToken(JsonTokenKind kind) { SetToken(kind, nullptr); }

    static bool IsValueToken(JsonTokenKind kind);
    // A kind outside 0 to 17 raises ArgumentOutOfRangeException.
    static bool OpensContainer(JsonTokenKind kind);

protected:
    void Push(JsonTreeKind kind);
    JsonTreeKind Pop();
    JsonTreeKind Peek() const { return m_CurrentContainer; }
    void CheckClosingToken(JsonTokenKind endKind);
    void RestoreStageFromContainer();
    static JsonTreeKind ContainerForEndToken(JsonTokenKind endKind);
    void SetStage(ReaderStage stage) { m_Stage = stage; }
    // Raises the JsonReadError of the base's checks; readers that know their position add it.
    [[noreturn]] virtual void RaiseReadError(System::String* message);

private:
    JsonTokenKind m_TokenKind;
    System::Object* m_Value;
    Runtime::Class* m_ValueRuntimeType;
    char16_t m_QuoteCharacter;
    ReaderStage m_Stage;
    JsonTreeKind m_CurrentContainer;
    int32_t m_Top;
    // The open entries, m_Top of them (the root entry first); grown by doubling.
    System::ArrayOf<int32_t>* m_ContainerStack;
    int32_t m_OpenContainers;
    bool m_CloseSource;
};
} // namespace Json
