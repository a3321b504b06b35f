#include "game/lib/json/JsonReaderBase.h"

#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/ValueSupport.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"

#include <cstring>

namespace Json
{
namespace
{
constexpr int32_t kInitialStackEntries = 16;
}

JsonReaderBase::JsonReaderBase()
    : m_TokenKind(JsonTokenKind::None), m_Value(nullptr), m_ValueRuntimeType(nullptr), m_QuoteCharacter(0),
      m_Stage(ReaderStage::Start), m_CurrentContainer(JsonTreeKind::None), m_Top(0),
      m_ContainerStack(System::ArrayOf<int32_t>::New(kInitialStackEntries)), m_OpenContainers(0),
      m_CloseSource(true)
{
    Push(JsonTreeKind::None);
}

int32_t JsonReaderBase::Depth() const
{
    const int32_t depth = m_Top - 1;
    return OpensContainer(TokenKind()) ? depth - 1 : depth;
}

void JsonReaderBase::Push(JsonTreeKind kind)
{
    if (kind == JsonTreeKind::Object || kind == JsonTreeKind::Array || kind == JsonTreeKind::Constructor)
    {
        if (m_OpenContainers >= kMaxOpenContainers)
            RaiseReadError(TextKit::FormatText("The input nests more than {0} containers.", {Runtime::Box(kMaxOpenContainers)}));
        ++m_OpenContainers;
    }
    if (m_Top == m_ContainerStack->GetLength())
    {
        System::ArrayOf<int32_t>* grown = System::ArrayOf<int32_t>::New(m_Top * 2);
        std::memcpy(grown->Data(), m_ContainerStack->Data(), static_cast<size_t>(m_Top) * sizeof(int32_t));
        m_ContainerStack = grown;
    }
    m_ContainerStack->Data()[m_Top++] = static_cast<int32_t>(kind);
    m_CurrentContainer = kind;
}

JsonTreeKind JsonReaderBase::Pop()
{
    // The root entry stays: an end token with nothing open is refused before it gets here.
    const JsonTreeKind popped = m_CurrentContainer;
    --m_Top;
    m_CurrentContainer = static_cast<JsonTreeKind>(m_ContainerStack->Data()[m_Top - 1]);
    if (popped == JsonTreeKind::Object || popped == JsonTreeKind::Array || popped == JsonTreeKind::Constructor)
        --m_OpenContainers;
    return popped;
}

void JsonReaderBase::SetToken(JsonTokenKind kind, System::Object* value)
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
    m_ValueRuntimeType = value == nullptr ? nullptr : Runtime::GetObjectClass(value);
}

void JsonReaderBase::CheckClosingToken(JsonTokenKind endKind)
{
    if (m_Top <= 1)
        RaiseReadError(TextKit::FormatText("JsonToken {0} has no open container to close.", {Runtime::Box(static_cast<int32_t>(endKind))}));
    const JsonTreeKind popped = Pop();
    if (popped != ContainerForEndToken(endKind))
        RaiseReadError(TextKit::FormatText("JsonToken {0} is not valid for closing JsonType {1}.",
                       {Runtime::Box(static_cast<int32_t>(endKind)), Runtime::Box(static_cast<int32_t>(popped))}));
}

void JsonReaderBase::RestoreStageFromContainer()
{
    switch (m_CurrentContainer)
    {
    case JsonTreeKind::None: m_Stage = ReaderStage::Finished; break;
    case JsonTreeKind::Object: m_Stage = ReaderStage::Object; break;
    case JsonTreeKind::Array: m_Stage = ReaderStage::Array; break;
    case JsonTreeKind::Constructor: m_Stage = ReaderStage::Constructor; break;
    default:
        RaiseReadError(TextKit::FormatText("While setting the reader state back to current object an unexpected JsonType was "
                       "encountered: {0}",
                       {Runtime::Box(static_cast<int32_t>(m_CurrentContainer))}));
    }
}

JsonTreeKind JsonReaderBase::ContainerForEndToken(JsonTokenKind endKind)
{
    switch (endKind)
    {
    case JsonTokenKind::EndObject: return JsonTreeKind::Object;
    case JsonTokenKind::EndArray: return JsonTreeKind::Array;
    case JsonTokenKind::EndConstructor: return JsonTreeKind::Constructor;
    default: ThrowReadError("Not a valid close JsonToken: {0}", {Runtime::Box(static_cast<int32_t>(endKind))});
    }
}

bool JsonReaderBase::IsValueToken(JsonTokenKind kind)
{
    const int32_t k = static_cast<int32_t>(kind);
    return (k >= 7 && k <= 12) || k == 16 || k == 17;
}

bool JsonReaderBase::OpensContainer(JsonTokenKind kind)
{
    const int32_t k = static_cast<int32_t>(kind);
    if (k < 0 || k > 17)
        Runtime::Throw(ValueSupport::MakeArgumentOutOfRange("token", Runtime::Box(k), "Unexpected JsonToken value."));
    return k >= 1 && k <= 4;
}

void JsonReaderBase::Skip()
{
    if (!OpensContainer(TokenKind()))
        return;
    const int32_t depth = Depth();
    while (Read() && depth < Depth())
    {
    }
}

void JsonReaderBase::RaiseReadError(System::String* message)
{
    Runtime::Throw(Runtime::New<JsonReadError>(message));
}

void JsonReaderBase::Release(bool disposing)
{
    if (m_Stage != ReaderStage::Closed && disposing)
        Close();
}

void JsonReaderBase::Close()
{
    m_Stage = ReaderStage::Closed;
    m_TokenKind = JsonTokenKind::None;
    m_Value = nullptr;
    m_ValueRuntimeType = nullptr;
}
} // namespace Json
