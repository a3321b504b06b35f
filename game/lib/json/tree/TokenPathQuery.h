// TokenPathQuery: a short path below a token, member names separated by dots and array
// positions in brackets or parentheses (a.b[2].c, a(2)). The expression is parsed once at
// construction (parse errors raise the class library's general exception); Evaluate follows
// the steps from a start token and gives null on a mismatch, or raises when asked to.
#pragma once

#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

namespace Json
{
class JsonToken;

// Each step is a member name (a string) or an array position (a boxed 32-bit integer).
using StepList = System::Collections::Generic::List<System::Object*>;

class TokenPathQuery final : public System::Object
{
public:
    explicit TokenPathQuery(System::String* expression);

    StepList* Steps() const { return m_Steps; }
    void SetSteps(StepList* steps) { m_Steps = steps; }
    JsonToken* Evaluate(JsonToken* start, bool errorWhenNoMatch);

private:
    void Parse();
    void ParseIndexer(char16_t opening);
    void AddName(int32_t start);

    System::String* m_Expression;
    int32_t m_Position;
    StepList* m_Steps;
};
} // namespace Json
