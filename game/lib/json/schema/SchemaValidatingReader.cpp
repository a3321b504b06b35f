/*
 * Hands on the tokens of an inner reader and checks them against a schema as they go by, without
 * building a tree. A read call moves the inner reader, then runs CheckCurrentToken, which builds
 * the check model when there is none and picks the checks by token kind. A stack of scopes mirrors
 * the open containers and holds their models, last member name, item count and required names.
 * ApplicableModels derives a value's models from the innermost scope, so the name or count must be
 * recorded before the value is checked. Violations end in Report, which calls the handlers or
 * raises.
 */
#include "game/lib/json/schema/SchemaValidatingReader.h"

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/JsonCodec.h"
#include "game/lib/json/JsonTextEmitter.h"
#include "game/lib/json/JsonTextParser.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/TypeConversion.h"
#include "game/lib/json/schema/SchemaEmitter.h"
#include "game/lib/json/schema/SchemaFromTypeGenerator.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "game/lib/json/tree/JsonTreeReader.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"
#include "platform/runtime/System/Text/RegularExpressions/RegexMatchTimeoutException.h"

#include <cmath>
#include <string>

namespace Json
{
namespace
{
// The invariant culture keeps conversions and message texts independent of the machine's settings,
// so that 1.5 is never read or written with a decimal comma.
System::Globalization::CultureInfo* SchemaCheckCulture()
{
    return System::Globalization::CultureInfo::GetInvariantCulture();
}

// Boxed as a plain int32_t, so messages show kinds as numbers, not names.
System::Object* SchemaFlagsBox(SchemaTypeFlags flags)
{
    return Runtime::Box(static_cast<int32_t>(flags));
}

bool SchemaPatternFinds(System::String* pattern, System::String* text)
{
    // A text the pattern cannot be decided on within the match limit does not match it.
    try
    {
        // IsMatch looks for the pattern anywhere in the text: "b" is found in "abc", and a pattern
        // needs ^ and $ to cover the whole text.
        return System::Text::RegularExpressions::Regex::IsMatch(text, pattern);
    }
    catch (System::Text::RegularExpressions::RegexMatchTimeoutException*)
    {
        return false;
    }
}

// Kinds without a schema flag yield no value, which makes CheckAllowedAndDisallowed skip its test
// for disallowed kinds.
std::optional<SchemaTypeFlags> SchemaFlagOfToken(JsonTreeKind kind)
{
    switch (kind)
    {
    case JsonTreeKind::Object: return SchemaTypeFlags::Object;
    case JsonTreeKind::Array: return SchemaTypeFlags::Array;
    case JsonTreeKind::Integer: return SchemaTypeFlags::Integer;
    case JsonTreeKind::Float: return SchemaTypeFlags::Float;
    case JsonTreeKind::String: return SchemaTypeFlags::String;
    case JsonTreeKind::Boolean: return SchemaTypeFlags::Boolean;
    case JsonTreeKind::Null: return SchemaTypeFlags::Null;
    default: return std::nullopt;
    }
}
} // namespace

// Collects the required member names of all models, each name once, next to a parallel list of
// marks that CheckMemberName sets and CheckObjectEnd reads. If two models both require "id", there
// is one entry, and reading "id" once satisfies both.
SchemaCheckScope::SchemaCheckScope(JsonTreeKind scopeKind, CheckModelList* scopeModels)
    : kind(scopeKind), models(scopeModels), requiredNames(Runtime::New<TextList>()),
      requiredSeen(Runtime::New<System::Collections::Generic::List<bool>>())
{
    if (models == nullptr)
        return;
    for (int32_t i = 0; i < models->GetCount(); ++i)
    {
        SchemaCheckModel* model = models->Get(i);
        if (model == nullptr || model->MemberModels == nullptr)
            continue;
        System::ArrayOf<System::String*>* names = model->MemberModels->GetKeys();
        System::ArrayOf<SchemaCheckModel*>* members = model->MemberModels->GetValues();
        for (int32_t j = 0; j < names->GetLength(); ++j)
        {
            if (!members->Data()[j]->Required)
                continue;
            bool present = false;
            for (int32_t k = 0; k < requiredNames->GetCount() && !present; ++k)
                present = System::String::Equals(requiredNames->Get(k), names->Data()[j]);
            if (!present)
            {
                requiredNames->Add(names->Data()[j]);
                requiredSeen->Add(false);
            }
        }
    }
}

SchemaValidatingReader::SchemaValidatingReader(JsonReaderBase* inner)
    : m_Inner(inner), m_Scopes(Runtime::New<System::Collections::Generic::List<SchemaCheckScope*>>()),
      m_Handlers(Runtime::New<System::Collections::Generic::List<SchemaViolationHandler*>>())
{
    ArgGuard::RequireObject(inner, "reader");
}

void SchemaValidatingReader::AddViolationHandler(SchemaViolationHandler* handler)
{
    if (handler != nullptr)
        m_Handlers->Add(handler);
}

void SchemaValidatingReader::RemoveViolationHandler(SchemaViolationHandler* handler)
{
    // Goes from the end and stops after one removal, so a handler that was added twice loses its
    // latest registration and is still called once for each violation.
    for (int32_t i = m_Handlers->GetCount() - 1; i >= 0; --i)
    {
        if (m_Handlers->Get(i) == handler)
        {
            m_Handlers->RemoveAt(i);
            return;
        }
    }
}

// A validating reader around another one passes the question down the chain until a text parser or
// tree reader answers. Any other kind of inner reader counts as having no line information.
bool SchemaValidatingReader::HasLineInfo() const
{
    if (JsonTextParser* parser = Runtime::As<JsonTextParser>(m_Inner))
        return parser->HasLineInfo();
    if (JsonTreeReader* tree = Runtime::As<JsonTreeReader>(m_Inner))
        return tree->HasLineInfo();
    if (SchemaValidatingReader* validating = Runtime::As<SchemaValidatingReader>(m_Inner))
        return validating->HasLineInfo();
    return false;
}

int32_t SchemaValidatingReader::LineNumber() const
{
    if (!HasLineInfo())
        return 0;
    if (JsonTextParser* parser = Runtime::As<JsonTextParser>(m_Inner))
        return parser->LineNumber();
    if (JsonTreeReader* tree = Runtime::As<JsonTreeReader>(m_Inner))
        return tree->LineNumber();
    // The cast cannot give null here: HasLineInfo was true, and the other two classes have been
    // ruled out.
    return Runtime::As<SchemaValidatingReader>(m_Inner)->LineNumber();
}

int32_t SchemaValidatingReader::LinePosition() const
{
    if (!HasLineInfo())
        return 0;
    if (JsonTextParser* parser = Runtime::As<JsonTextParser>(m_Inner))
        return parser->LinePosition();
    if (JsonTreeReader* tree = Runtime::As<JsonTreeReader>(m_Inner))
        return tree->LinePosition();
    return Runtime::As<SchemaValidatingReader>(m_Inner)->LinePosition();
}

// Allowed only while there is no current token, because open scopes hold models built from the old
// schema. Dropping the model makes the next check build one from the new schema.
void SchemaValidatingReader::SetSchema(SchemaDocument* schema)
{
    if (TokenKind() != JsonTokenKind::None)
        Runtime::Throw(Runtime::New<System::Exception>(System::String::NewUtf8("Cannot change schema while validating JSON.")));
    m_Schema = schema;
    m_Model = nullptr;
}

bool SchemaValidatingReader::Read()
{
    if (!m_Inner->Read())
        return false;
    // Comments are no values, so they must not count as array items; the switch in
    // CheckCurrentToken has no case for them and would raise.
    if (m_Inner->TokenKind() != JsonTokenKind::Comment)
        CheckCurrentToken();
    return true;
}

System::ArrayOf<uint8_t>* SchemaValidatingReader::ReadBytes()
{
    // The inner reader has to move first, since the check looks at the token it then stands on.
    // Without a handler a violation raises here, and the caller does not get the value. The next
    // two methods work the same way.
    System::ArrayOf<uint8_t>* result = m_Inner->ReadBytes();
    CheckCurrentToken();
    return result;
}

std::optional<System::Decimal> SchemaValidatingReader::ReadDecimal()
{
    std::optional<System::Decimal> result = m_Inner->ReadDecimal();
    CheckCurrentToken();
    return result;
}

std::optional<System::DateTimeOffset> SchemaValidatingReader::ReadDateWithOffset()
{
    std::optional<System::DateTimeOffset> result = m_Inner->ReadDateWithOffset();
    CheckCurrentToken();
    return result;
}

void SchemaValidatingReader::PushScope(JsonTreeKind kind, CheckModelList* models)
{
    m_CurrentScope = Runtime::New<SchemaCheckScope>(kind, models);
    m_Scopes->Add(m_CurrentScope);
}

// m_CurrentScope is the last entry of m_Scopes, or null outside any container; PushScope and this
// method keep the two in step.
void SchemaValidatingReader::PopScope()
{
    const int32_t last = m_Scopes->GetCount() - 1;
    m_Scopes->RemoveAt(last);
    m_CurrentScope = last > 0 ? m_Scopes->Get(last - 1) : nullptr;
}

// The order matters: the container is first counted as an item of its parent, its models are then
// found through the parent's scope, and only after that does its own scope become the current one.
void SchemaValidatingReader::OpenChecked(JsonTreeKind kind, SchemaTypeFlags flag)
{
    CountItem();
    CheckModelList* applicable = ApplicableModels();
    CheckModelList* kept = Runtime::New<CheckModelList>();
    for (int32_t i = 0; i < applicable->GetCount(); ++i)
    {
        SchemaCheckModel* model = applicable->Get(i);
        // A model that fails the type check is dropped, so its members or items cause no further
        // violations after the one just reported. If no model is left, the contents go unchecked.
        // Null models are kept, and the checks skip them.
        if (model == nullptr || CheckType(model, flag))
            kept->Add(model);
    }
    PushScope(kind, kept);
}

void SchemaValidatingReader::CheckCurrentToken()
{
    if (m_Model == nullptr)
        m_Model = Runtime::New<SchemaCheckModelBuilder>()->Build(m_Schema);
    // For tokens that concern the open container itself: its member names and its end. Outside any
    // container there is nothing to run.
    auto eachScopeModel = [this](auto&& check) {
        CheckModelList* models = m_CurrentScope != nullptr ? m_CurrentScope->models : nullptr;
        if (models == nullptr)
            return;
        for (int32_t i = 0; i < models->GetCount(); ++i)
            check(models->Get(i));
    };
    // For values: several models may apply at one position, and the value is checked against each.
    auto eachApplicable = [this](auto&& check) {
        CheckModelList* models = ApplicableModels();
        for (int32_t i = 0; i < models->GetCount(); ++i)
            check(models->Get(i));
    };
    switch (m_Inner->TokenKind())
    {
    case JsonTokenKind::Date:
        return;
    case JsonTokenKind::StartObject:
        OpenChecked(JsonTreeKind::Object, SchemaTypeFlags::Object);
        return;
    case JsonTokenKind::StartArray:
        OpenChecked(JsonTreeKind::Array, SchemaTypeFlags::Array);
        return;
    case JsonTokenKind::StartConstructor:
        // The scope gets no models, so the contents of a constructor go unchecked. It is pushed
        // all the same, because EndConstructor pops one.
        PushScope(JsonTreeKind::Constructor, nullptr);
        return;
    case JsonTokenKind::PropertyName:
        eachScopeModel([this](SchemaCheckModel* model) { CheckMemberName(model); });
        return;
    case JsonTokenKind::Integer:
        CountItem();
        eachApplicable([this](SchemaCheckModel* model) { CheckNumber(model, true); });
        return;
    case JsonTokenKind::Float:
        CountItem();
        eachApplicable([this](SchemaCheckModel* model) { CheckNumber(model, false); });
        return;
    case JsonTokenKind::String:
        CountItem();
        eachApplicable([this](SchemaCheckModel* model) { CheckString(model); });
        return;
    case JsonTokenKind::Boolean:
    case JsonTokenKind::Null:
    {
        const bool isBoolean = m_Inner->TokenKind() == JsonTokenKind::Boolean;
        CountItem();
        eachApplicable([this, isBoolean](SchemaCheckModel* model) {
            if (model != nullptr && CheckType(model, isBoolean ? SchemaTypeFlags::Boolean : SchemaTypeFlags::Null))
                CheckAllowedAndDisallowed(model);
        });
        return;
    }
    case JsonTokenKind::Raw:
    case JsonTokenKind::Undefined:
        return;
    case JsonTokenKind::EndObject:
        // The end checks read the names and counts of the scope, so they have to run before it is
        // popped. Arrays keep the same order.
        eachScopeModel([this](SchemaCheckModel* model) { CheckObjectEnd(model); });
        PopScope();
        return;
    case JsonTokenKind::EndArray:
        eachScopeModel([this](SchemaCheckModel* model) { CheckArrayEnd(model); });
        PopScope();
        return;
    case JsonTokenKind::EndConstructor:
        PopScope();
        return;
    default:
        Runtime::ThrowArgumentOutOfRange("TokenType", "Unexpected token kind for schema checking.");
    }
}

// Finds the models for a value at the current position: the root model outside any container,
// otherwise those that the scope's models give for the member name or the item position. An empty
// list means that nothing constrains the value.
CheckModelList* SchemaValidatingReader::ApplicableModels()
{
    CheckModelList* result = Runtime::New<CheckModelList>();
    if (m_CurrentScope == nullptr)
    {
        result->Add(m_Model);
        return result;
    }
    CheckModelList* models = m_CurrentScope->models;
    if (models == nullptr || models->GetCount() == 0)
        return result;
    if (m_CurrentScope->kind == JsonTreeKind::Object)
    {
        System::String* name = m_CurrentScope->currentMemberName;
        if (name == nullptr)
            Runtime::Throw(Runtime::New<System::Exception>(System::String::NewUtf8("CurrentPropertyName has not been set on scope.")));
        for (int32_t i = 0; i < models->GetCount(); ++i)
        {
            SchemaCheckModel* model = models->Get(i);
            if (model == nullptr)
                continue;
            SchemaCheckModel* member = nullptr;
            // A name may have a schema of its own and also match patterns, and each match is
            // added. If "x1" is defined and "^x" is a pattern, the value of "x1" has to satisfy
            // both.
            if (model->MemberModels != nullptr && model->MemberModels->TryGetValue(name, member))
                result->Add(member);
            if (model->PatternMemberModels != nullptr)
            {
                System::ArrayOf<System::String*>* patterns = model->PatternMemberModels->GetKeys();
                System::ArrayOf<SchemaCheckModel*>* patternModels = model->PatternMemberModels->GetValues();
                for (int32_t j = 0; j < patterns->GetLength(); ++j)
                {
                    if (SchemaPatternFinds(patterns->Data()[j], name))
                        result->Add(patternModels->Data()[j]);
                }
            }
            if (result->GetCount() == 0 && model->AllowExtraMembers && model->ExtraMemberModel != nullptr)
                result->Add(model->ExtraMemberModel);
        }
        return result;
    }
    if (m_CurrentScope->kind == JsonTreeKind::Array)
    {
        // The count already includes the current item, so its index is count - 1. With three item
        // schemas, the second item has count 2 and gets entry 1.
        const int32_t count = m_CurrentScope->itemCount;
        for (int32_t i = 0; i < models->GetCount(); ++i)
        {
            SchemaCheckModel* model = models->Get(i);
            if (model == nullptr)
                continue;
            if (model->Items != nullptr && model->Items->GetCount() > 0)
            {
                if (model->Items->GetCount() == 1)
                    result->Add(model->Items->Get(0));
                if (model->Items->GetCount() >= count && count >= 1)
                    result->Add(model->Items->Get(count - 1));
            }
            if (model->AllowExtraMembers && model->ExtraMemberModel != nullptr)
                result->Add(model->ExtraMemberModel);
        }
    }
    return result;
}

// Counts the value just met as an item of the enclosing array and does nothing in other scopes.
// The count runs from 1, and CheckArrayEnd takes its last value as the total.
void SchemaValidatingReader::CountItem()
{
    if (m_CurrentScope == nullptr || m_CurrentScope->kind != JsonTreeKind::Array)
        return;
    m_CurrentScope->itemCount++;
    CheckModelList* models = m_CurrentScope->models;
    if (models == nullptr)
        return;
    for (int32_t i = 0; i < models->GetCount(); ++i)
    {
        SchemaCheckModel* model = models->Get(i);
        if (model != nullptr && model->Items != nullptr && model->Items->GetCount() > 1 &&
            model->Items->GetCount() < m_CurrentScope->itemCount)
            Report(TextKit::FormatText("Index {0} has not been defined and the schema does not allow additional items.",
                                       {Runtime::Box(m_CurrentScope->itemCount)}));
    }
}

// The model must not be null; the callers test for that first. False is returned only when there
// are handlers, since Report raises otherwise, and tells the caller to leave out the model's
// remaining checks.
bool SchemaValidatingReader::CheckType(SchemaCheckModel* model, SchemaTypeFlags flag)
{
    if (SchemaFromTypeGenerator::FlagsAllow(model->Kinds, flag))
        return true;
    Report(TextKit::FormatText("Invalid type. Expected {0} but got {1}.", {SchemaFlagsBox(model->Kinds), SchemaFlagsBox(flag)}));
    return false;
}

void SchemaValidatingReader::CheckAllowedAndDisallowed(SchemaCheckModel* model)
{
    // Wrapped in a token so that DeepEquals can compare it with the schema's allowed tokens and
    // WriteTo can give its JSON text for the message.
    JsonValueToken* token = Runtime::New<JsonValueToken>(m_Inner->Value());
    if (model->AllowedValues != nullptr)
    {
        System::IO::StringWriter* sink = Runtime::New<System::IO::StringWriter>(SchemaCheckCulture());
        token->WriteTo(Runtime::New<JsonTextEmitter>(sink));
        bool allowed = false;
        for (int32_t i = 0; i < model->AllowedValues->GetCount() && !allowed; ++i)
            allowed = JsonToken::DeepEquals(model->AllowedValues->Get(i), token);
        if (!allowed)
            Report(TextKit::FormatText("Value {0} is not defined in enum.", {sink->ToString()}));
    }
    std::optional<SchemaTypeFlags> flag = SchemaFlagOfToken(token->Kind());
    if (flag.has_value() && SchemaFromTypeGenerator::FlagsAllow(model->DisallowedKinds, *flag))
        Report(TextKit::FormatText("Type {0} is disallowed.", {SchemaFlagsBox(*flag)}));
}

void SchemaValidatingReader::CheckNumber(SchemaCheckModel* model, bool integer)
{
    if (model == nullptr)
        return;
    if (!CheckType(model, integer ? SchemaTypeFlags::Integer : SchemaTypeFlags::Float))
        return;
    CheckAllowedAndDisallowed(model);
    double value;
    System::Object* boxedValue;
    if (integer)
    {
        // Whole numbers are compared with the bounds as doubles, but the boxed int64_t keeps every
        // digit for the messages.
        const int64_t whole = Runtime::Unbox<int64_t>(TypeConversion::ConvertTo(m_Inner->Value(), SchemaCheckCulture(), Runtime::ClassOf<int64_t>()));
        value = static_cast<double>(whole);
        boxedValue = Runtime::Box(whole);
    }
    else
    {
        value = Runtime::Unbox<double>(TypeConversion::ConvertTo(m_Inner->Value(), SchemaCheckCulture(), Runtime::ClassOf<double>()));
        boxedValue = Runtime::Box(value);
    }
    // The two tests of a bound cannot both hold, so it is reported at most once. With an exclusive
    // maximum of 5, the value 6 fails the first test and 5 the second; with an inclusive one, 5
    // passes.
    if (model->Max.has_value() && value > *model->Max)
        Report(TextKit::FormatText("Value {0} exceeds maximum value of {1}.", {boxedValue, Runtime::Box(*model->Max)}));
    if (model->MaxExclusive && model->Max.has_value() && value == *model->Max)
        Report(TextKit::FormatText("Value {0} equals maximum value of {1} and exclusive maximum is true.",
                                   {boxedValue, Runtime::Box(*model->Max)}));
    if (model->Min.has_value() && value < *model->Min)
        Report(TextKit::FormatText("Value {0} is less than minimum value of {1}.", {boxedValue, Runtime::Box(*model->Min)}));
    if (model->MinExclusive && model->Min.has_value() && value == *model->Min)
        Report(TextKit::FormatText("Value {0} equals minimum value of {1} and exclusive minimum is true.",
                                   {boxedValue, Runtime::Box(*model->Min)}));
    // fmod keeps the sign of the value, so the size of the remainder is tested: -7 by 2 leaves -1
    // and is reported, 6 by 2 leaves 0 and passes. A divisor of 0 gives NaN, for which the
    // comparison is false, so nothing is reported.
    if (model->Divisor.has_value() && std::fabs(std::fmod(value, *model->Divisor)) >= 2.220446049250313e-15)
        Report(TextKit::FormatText("Value {0} is not evenly divisible by {1}.",
                                   {JsonCodec::ValueText(boxedValue), Runtime::Box(*model->Divisor)}));
}

void SchemaValidatingReader::CheckString(SchemaCheckModel* model)
{
    if (model == nullptr || !CheckType(model, SchemaTypeFlags::String))
        return;
    CheckAllowedAndDisallowed(model);
    System::String* text = Runtime::Cast<System::String>(m_Inner->Value());
    // A null text counts as length 0, so it can fail a minimum length, but it is not tried against
    // the patterns.
    const int32_t length = text == nullptr ? 0 : text->GetLength();
    if (model->MaxLength.has_value() && length > *model->MaxLength)
        Report(TextKit::FormatText("String '{0}' exceeds maximum length of {1}.", {text, Runtime::Box(*model->MaxLength)}));
    if (model->MinLength.has_value() && length < *model->MinLength)
        Report(TextKit::FormatText("String '{0}' is less than minimum length of {1}.", {text, Runtime::Box(*model->MinLength)}));
    if (model->Patterns != nullptr && text != nullptr)
    {
        for (int32_t i = 0; i < model->Patterns->GetCount(); ++i)
        {
            if (!SchemaPatternFinds(model->Patterns->Get(i), text))
                Report(TextKit::FormatText("String '{0}' does not match regex pattern '{1}'.", {text, model->Patterns->Get(i)}));
        }
    }
}

void SchemaValidatingReader::CheckMemberName(SchemaCheckModel* model)
{
    if (model == nullptr)
        return;
    System::String* name = Runtime::Cast<System::String>(TypeConversion::ConvertTo(m_Inner->Value(), SchemaCheckCulture(), Runtime::ClassOf<System::String>()));
    // The marks belong to the scope, not to one model. Names are compared exactly, so "Id" does
    // not count for a required "id".
    for (int32_t i = 0; i < m_CurrentScope->requiredNames->GetCount(); ++i)
    {
        if (System::String::Equals(m_CurrentScope->requiredNames->Get(i), name))
            m_CurrentScope->requiredSeen->Set(i, true);
    }
    if (!model->AllowExtraMembers)
    {
        bool known = model->MemberModels != nullptr && model->MemberModels->ContainsKey(name);
        // Patterns are tried only for a name that is not defined outright, and the first match
        // ends the search.
        if (!known && model->PatternMemberModels != nullptr)
        {
            System::ArrayOf<System::String*>* patterns = model->PatternMemberModels->GetKeys();
            for (int32_t j = 0; j < patterns->GetLength() && !known; ++j)
                known = SchemaPatternFinds(patterns->Data()[j], name);
        }
        if (!known)
            Report(TextKit::FormatText("Property '{0}' has not been defined and the schema does not allow additional properties.", {name}));
    }
    // Kept for the value that follows, where ApplicableModels looks it up. An undefined name is
    // kept too when a handler took the report, since reading then goes on.
    m_CurrentScope->currentMemberName = name;
}

// Joins the names not seen into one message: with a, b and c required and only b read, it lists
// "a, c".
void SchemaValidatingReader::CheckObjectEnd(SchemaCheckModel* model)
{
    if (model == nullptr)
        return;
    std::string missing;
    for (int32_t i = 0; i < m_CurrentScope->requiredNames->GetCount(); ++i)
    {
        if (m_CurrentScope->requiredSeen->Get(i))
            continue;
        if (!missing.empty())
            missing += ", ";
        missing += System::String::ToUtf8(m_CurrentScope->requiredNames->Get(i));
    }
    if (!missing.empty())
        Report(TextKit::FormatText("Required properties are missing from object: {0}.", {System::String::NewUtf8(missing.c_str())}));
}

// Both limits are inclusive: with MinItems 2 and MaxItems 3, arrays of two or three items pass.
void SchemaValidatingReader::CheckArrayEnd(SchemaCheckModel* model)
{
    if (model == nullptr)
        return;
    const int32_t count = m_CurrentScope->itemCount;
    if (model->MaxItems.has_value() && count > *model->MaxItems)
        Report(TextKit::FormatText("Array item count {0} exceeds maximum count of {1}.", {Runtime::Box(count), Runtime::Box(*model->MaxItems)}));
    if (model->MinItems.has_value() && count < *model->MinItems)
        Report(TextKit::FormatText("Array item count {0} is less than minimum count of {1}.", {Runtime::Box(count), Runtime::Box(*model->MinItems)}));
}

// Without a handler the first violation ends the read call with an exception. With handlers
// reading goes on, and each receives the same event in the order of registration, with this reader
// as the sender.
void SchemaValidatingReader::Report(System::String* message)
{
    const bool hasLineInfo = HasLineInfo();
    if (hasLineInfo)
        message = TextKit::FormatText("{0} Line {1}, position {2}.", {message, Runtime::Box(LineNumber()), Runtime::Box(LinePosition())});
    // The position goes into the error's fields as well as its text, so handlers need not parse
    // the message. Both fields are 0 when the inner reader has no line information.
    SchemaError* error = Runtime::New<SchemaError>(message, nullptr, hasLineInfo ? LineNumber() : 0, hasLineInfo ? LinePosition() : 0);
    if (m_Handlers->GetCount() == 0)
        Runtime::Throw(error);
    SchemaViolationEvent* event = Runtime::New<SchemaViolationEvent>(error);
    for (int32_t i = 0; i < m_Handlers->GetCount(); ++i)
        m_Handlers->Get(i)->Invoke(this, event);
}
} // namespace Json
