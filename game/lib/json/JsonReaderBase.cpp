/*
 * Holds what the concrete readers share: the current token, its value, the stack of open
 * containers and the stage of reading. Derived readers supply the tokens, and the checks here keep
 * opening and closing tokens paired. Integers, doubles and booleans are held as raw bits and
 * turned into an object only when BoxHeldScalar is called.
 */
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
    : m_TokenKind(JsonTokenKind::None), m_Value(nullptr), m_HeldScalarBits(0), m_HeldScalar(HeldScalar::None),
      m_ValueRuntimeType(nullptr), m_QuoteCharacter(0),
      m_Stage(ReaderStage::Start), m_CurrentContainer(JsonTreeKind::None), m_Top(0),
      m_ContainerStack(System::ArrayOf<int32_t>::New(kInitialStackEntries)), m_OpenContainers(0),
      m_CloseSource(true)
{
    // Puts a bottom entry on the stack that stands for no container. Depth and CheckClosingToken
    // count on it, and it keeps m_Top above zero for the doubling in GrowContainerStack.
    Push(JsonTreeKind::None);
}

// The bottom entry is not counted, and an opening token is reported at the level outside its own
// container. With m_Top at 3 the depth is 2, or 1 while the current token is an opener.
int32_t JsonReaderBase::Depth() const
{
    const int32_t depth = m_Top - 1;
    return OpensContainer(TokenKind()) ? depth - 1 : depth;
}

void JsonReaderBase::RaiseTooDeep()
{
    RaiseReadError(TextKit::FormatText("The input nests more than {0} containers.", {Runtime::Box(kMaxOpenContainers)}));
}

void JsonReaderBase::GrowContainerStack()
{
    System::ArrayOf<int32_t>* grown = System::ArrayOf<int32_t>::New(m_Top * 2);
    std::memcpy(grown->Data(), m_ContainerStack->Data(), static_cast<size_t>(m_Top) * sizeof(int32_t));
    m_ContainerStack = grown;
}

void JsonReaderBase::CheckClosingToken(JsonTokenKind endKind)
{
    // Tested before Pop so that the bottom entry is never removed.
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
    // No container left means that the outermost value is complete.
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

// Depends on the numbering of JsonTokenKind: 7 to 12, 16 and 17 are values. Unlike OpensContainer,
// it answers false for an unknown number instead of throwing.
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

// Moves from an opening token to the first token that is no deeper, and does nothing on other
// tokens. From depth 0, tokens inside report 1 or more and the loop goes on; it stops when the
// depth is 0 again or the input ends.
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

// Drops the held scalar along with m_Value, so a closed reader has no value left to box.
void JsonReaderBase::Close()
{
    m_Stage = ReaderStage::Closed;
    m_TokenKind = JsonTokenKind::None;
    m_Value = nullptr;
    m_HeldScalar = HeldScalar::None;
    m_ValueRuntimeType = nullptr;
}

void JsonReaderBase::SetTokenHolding(JsonTokenKind kind, HeldScalar held, uint64_t bits)
{
    // The qualified call runs the base version even if a derived reader overrides SetToken.
    JsonReaderBase::SetToken(kind, nullptr);
    switch (held)
    {
    case HeldScalar::None: return;
    case HeldScalar::Int64: m_ValueRuntimeType = Runtime::ClassOf<int64_t>(); break;
    case HeldScalar::Double: m_ValueRuntimeType = Runtime::ClassOf<double>(); break;
    case HeldScalar::Boolean: m_ValueRuntimeType = Runtime::ClassOf<bool>(); break;
    }
    m_HeldScalarBits = bits;
    m_HeldScalar = held;
}

void JsonReaderBase::SetTokenHolding(JsonTokenKind kind, int64_t value)
{
    SetTokenHolding(kind, HeldScalar::Int64, static_cast<uint64_t>(value));
}

void JsonReaderBase::SetTokenHolding(JsonTokenKind kind, double value)
{
    uint64_t bits;
    // Copies the bit pattern, where a cast would convert the number: 1.5 is kept as
    // 0x3FF8000000000000, and BoxHeld reverses the copy.
    std::memcpy(&bits, &value, sizeof(bits));
    SetTokenHolding(kind, HeldScalar::Double, bits);
}

void JsonReaderBase::SetTokenHolding(JsonTokenKind kind, bool value)
{
    SetTokenHolding(kind, HeldScalar::Boolean, value ? 1 : 0);
}

System::Object* JsonReaderBase::BoxHeld(HeldScalar held, uint64_t bits)
{
    switch (held)
    {
    case HeldScalar::None: break;
    case HeldScalar::Int64: return Runtime::Box(static_cast<int64_t>(bits));
    case HeldScalar::Double:
    {
        double value;
        std::memcpy(&value, &bits, sizeof(value));
        return Runtime::Box(value);
    }
    case HeldScalar::Boolean: return Runtime::Box(bits != 0);
    }
    return nullptr;
}

// Boxes once and keeps the object in m_Value, then clears the mark so that later reads can reuse
// it. Call it only while a scalar is held: with None, BoxHeld gives null, which would replace the
// stored value.
System::Object* JsonReaderBase::BoxHeldScalar() const
{
    m_Value = BoxHeld(m_HeldScalar, m_HeldScalarBits);
    m_HeldScalar = HeldScalar::None;
    return m_Value;
}
} // namespace Json
