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
    virtual System::Object* Value() const { return m_HeldScalar == HeldScalar::None ? m_Value : BoxHeldScalar(); }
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

    // A plain value a reader may hold unboxed: its box is made when Value is first asked for (and
    // kept), so a caller that takes the bits instead makes none.
    enum class HeldScalar : uint8_t
    {
        None,
        Int64,
        Double,
        Boolean,
    };
    // What the current value is held as (None when it is an object already) and its bits.
    HeldScalar HeldScalarKind() const { return m_HeldScalar; }
    uint64_t HeldScalarBits() const { return m_HeldScalarBits; }
    // The box of a held value (an int64, double or bool box); null for None.
    static System::Object* BoxHeld(HeldScalar held, uint64_t bits);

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
    // SetToken with a plain value held unboxed: what a caller reads (Value, ValueRuntimeType) is
    // what SetToken with the value's box gives.
    void SetTokenHolding(JsonTokenKind kind, int64_t value);
    void SetTokenHolding(JsonTokenKind kind, double value);
    void SetTokenHolding(JsonTokenKind kind, bool value);
    // The same with a held value's bits (HeldScalarBits of another reader or a token); None is
    // SetToken(kind) without a value.
    void SetTokenHolding(JsonTokenKind kind, HeldScalar held, uint64_t bits);
    // Raises the JsonReadError of the base's checks; readers that know their position add it.
    [[noreturn]] virtual void RaiseReadError(System::String* message);

private:
    void RaiseTooDeep();
    void GrowContainerStack();
    System::Object* BoxHeldScalar() const;

    JsonTokenKind m_TokenKind;
    // The current value's box, made on demand while m_HeldScalar says the value is held unboxed.
    mutable System::Object* m_Value;
    uint64_t m_HeldScalarBits;
    mutable HeldScalar m_HeldScalar;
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

// The token bookkeeping is inline: readers report every token through it.
inline void JsonReaderBase::Push(JsonTreeKind kind)
{
    if (kind == JsonTreeKind::Object || kind == JsonTreeKind::Array || kind == JsonTreeKind::Constructor)
    {
        if (m_OpenContainers >= kMaxOpenContainers)
            RaiseTooDeep();
        ++m_OpenContainers;
    }
    if (m_Top == m_ContainerStack->GetLength())
        GrowContainerStack();
    m_ContainerStack->Data()[m_Top++] = static_cast<int32_t>(kind);
    m_CurrentContainer = kind;
}

inline JsonTreeKind JsonReaderBase::Pop()
{
    // The root entry stays: an end token with nothing open is refused before it gets here.
    const JsonTreeKind popped = m_CurrentContainer;
    --m_Top;
    m_CurrentContainer = static_cast<JsonTreeKind>(m_ContainerStack->Data()[m_Top - 1]);
    if (popped == JsonTreeKind::Object || popped == JsonTreeKind::Array || popped == JsonTreeKind::Constructor)
        --m_OpenContainers;
    return popped;
}

inline void JsonReaderBase::SetToken(JsonTokenKind kind, System::Object* value)
{
    m_TokenKind = kind;
    switch (kind)
    {
    case JsonTokenKind::StartObject:
        m_Stage = ReaderStage::ObjectStart;
        Push(JsonTreeKind::Object);
        break;
    case JsonTokenKind::StartArray:
        m_Stage = ReaderStage::ArrayStart;
        Push(JsonTreeKind::Array);
        break;
    case JsonTokenKind::StartConstructor:
        m_Stage = ReaderStage::ConstructorStart;
        Push(JsonTreeKind::Constructor);
        break;
    case JsonTokenKind::PropertyName:
        m_Stage = ReaderStage::Property;
        Push(JsonTreeKind::Property);
        break;
    case JsonTokenKind::EndObject:
    case JsonTokenKind::EndArray:
    case JsonTokenKind::EndConstructor:
        // The end of the innermost open container pops it; anything else is checked (and
        // refused) in full. End kinds 13 to 15 close containers 1 to 3.
        if (m_Top > 1 && static_cast<int32_t>(m_CurrentContainer) == static_cast<int32_t>(kind) - 12)
            Pop();
        else
            CheckClosingToken(kind);
        m_Stage = ReaderStage::PostValue;
        break;
    case JsonTokenKind::Raw:
    case JsonTokenKind::Integer:
    case JsonTokenKind::Float:
    case JsonTokenKind::String:
    case JsonTokenKind::Boolean:
    case JsonTokenKind::Null:
    case JsonTokenKind::Undefined:
    case JsonTokenKind::Date:
    case JsonTokenKind::Bytes: m_Stage = ReaderStage::PostValue; break;
    default: break;
    }
    if (m_CurrentContainer == JsonTreeKind::Property && m_Stage == ReaderStage::PostValue)
        Pop();
    m_Value = value;
    m_HeldScalar = HeldScalar::None;
    m_ValueRuntimeType = value == nullptr ? nullptr : Runtime::GetObjectClass(value);
}
} // namespace Json
