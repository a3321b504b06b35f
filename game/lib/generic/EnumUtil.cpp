/*
 * Answers questions about an enumeration's members from index lists built anew for each call.
 * PlainListing sorts the member indices by value, and OrderedListing re-sorts that result by the
 * attribute numbers from EnumMemberAttributes; the searches by value or position walk one of the
 * two. IndexOfValue and ValueAtPosition pick the list by whether some member carries a number.
 * Most entries pass CheckEnum first, which reports a wrong type to the log sink and lets the
 * caller return its default. The two sinks are the only state kept here.
 */
#include "game/lib/generic/EnumUtil.h"

#include "game/lib/generic/EnumMemberAttributes.h"
#include "game/lib/generic/EnumOrderAttribute.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace
{
constexpr char kNotAnEnumText[] = " is not an enum type.";
constexpr char kIndexText[] = "The position lies outside the enumeration's members.";
constexpr char kValueTextBefore[] = "Value ";
constexpr char kValueTextAfter[] = " is not defined in the enumeration.";

std::atomic<EnumUtil::LogSink> s_Log{nullptr};
std::atomic<EnumUtil::LogSink> s_IndexLog{nullptr};

void ReportToSink(const std::atomic<EnumUtil::LogSink>& sink, const std::string& message)
{
    // Loaded once into a local, so the null test and the call use the same pointer even if
    // SetLogSinks runs in between. The managed message is built only when a sink is installed.
    EnumUtil::LogSink log = sink.load();
    if (log != nullptr)
        log(System::String::NewUtf8(message.c_str()), System::ArrayOf<System::Object*>::New(0));
}

bool IsEnumClass(const Runtime::Class* type)
{
    return type != nullptr && type->IsEnum();
}

// The member value compared as unsigned in the enumeration's width.
uint64_t UnsignedKey(const Runtime::Class* type, int64_t value)
{
    // Masking to the underlying width makes negatives sort last: in a 1-byte enumeration -1
    // becomes 255, in a 4-byte one 4294967295. Eight bytes need their own branch because shifting
    // a 64-bit one by 64 is undefined.
    const int32_t size = type->GetElementClass()->GetValueSize();
    if (size >= 8)
        return static_cast<uint64_t>(value);
    return static_cast<uint64_t>(value) & ((uint64_t{1} << (8 * size)) - 1);
}

// Keeps the low 32 bits, so a member registered as 4294967295 comes out as -1.
int32_t MemberValueAsInt32(int64_t value)
{
    return static_cast<int32_t>(value);
}

// One numbered member is enough to choose the ordered path, where OrderedListing then raises for a
// member without a number. A null or non-enumeration type gives false, which leaves the report to
// the plain path.
bool HasAnyOrderNumber(const Runtime::Class* type)
{
    if (!IsEnumClass(type))
        return false;
    for (int32_t i = 0; i < type->GetEnumMemberCount(); ++i)
    {
        if (EnumUtil::HasOrderNumber(type, i))
            return true;
    }
    return false;
}
} // namespace

void EnumUtil::SetLogSinks(LogSink log, LogSink indexLog)
{
    s_Log.store(log);
    s_IndexLog.store(indexLog);
}

bool EnumUtil::HasOrderNumber(const Runtime::Class* enumType, int32_t memberIndex)
{
    return EnumMemberAttributes::GetFirst(enumType, memberIndex, Runtime::ClassOf<EnumOrderAttribute>()) != nullptr;
}

std::vector<int32_t> EnumUtil::PlainListing(const Runtime::Class* type)
{
    std::vector<int32_t> indices;
    if (!IsEnumClass(type))
        return indices;
    for (int32_t i = 0; i < type->GetEnumMemberCount(); ++i)
        indices.push_back(i);
    // Stability keeps members of equal value in declaration order, as the indices start out
    // ascending. Declared values 2, -1, 0 give the indices 2, 0, 1.
    std::stable_sort(indices.begin(), indices.end(), [type](int32_t a, int32_t b) {
        return UnsignedKey(type, type->GetEnumMember(a)->value) < UnsignedKey(type, type->GetEnumMember(b)->value);
    });
    return indices;
}

std::vector<int32_t> EnumUtil::OrderedListing(const Runtime::Class* type)
{
    // Checked here because PlainListing answers a wrong type with an empty list, which would look
    // like an enumeration without members.
    if (!IsEnumClass(type))
        Runtime::ThrowArgument("Type provided must be an Enum.", "enumType");
    std::vector<int32_t> indices = PlainListing(type);
    std::vector<std::pair<int32_t, int32_t>> keyed;
    // Pairs of order number and member index; OrderAt raises at the first member that has no
    // number.
    for (int32_t index : indices)
        keyed.emplace_back(EnumMemberAttributes::OrderAt(type, index), index);
    // Members sharing a number stay in plain order. With plain indices 0, 1, 2 numbered 20, 10,
    // 20, the result is 1, 0, 2.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        indices[i] = keyed[i].second;
    return indices;
}

bool EnumUtil::CheckEnum(const Runtime::Class* type)
{
    if (IsEnumClass(type))
        return true;
    // A null type has no name to show, so the message is then the fixed text alone.
    ReportToSink(s_Log, std::string(type != nullptr ? type->GetName() : "") + kNotAnEnumText);
    return false;
}

bool EnumUtil::FindDeclared(const Runtime::Class* type, int32_t value, int64_t* member)
{
    if (!CheckEnum(type))
        return false;
    const std::vector<int32_t> listing = PlainListing(type);
    // Only an int32 underlying type is accepted. An enumeration without members skips this check
    // and ends in the undeclared-value report instead.
    if (!listing.empty() && type->GetElementClass() != Runtime::ClassOf<int32_t>())
        Runtime::ThrowInvalidCast("Specified cast is not valid.");
    for (int32_t index : listing)
    {
        const int64_t candidate = type->GetEnumMember(index)->value;
        // On a match the registered 64-bit value is handed out; on failure *member stays
        // untouched, so callers initialise it themselves.
        if (MemberValueAsInt32(candidate) == value)
        {
            *member = candidate;
            return true;
        }
    }
    ReportToSink(s_Log, kValueTextBefore + std::to_string(value) + kValueTextAfter);
    return false;
}

// Three outcomes: the empty string for a wrong type, null for a value no member has, otherwise the
// name. When several members share the value, the one declared first supplies it.
System::String* EnumUtil::NameOf(const Runtime::Class* type, int64_t value)
{
    if (!CheckEnum(type))
        return System::String::GetEmpty();
    for (int32_t index : PlainListing(type))
    {
        if (type->GetEnumMember(index)->value == value)
            return System::String::NewUtf8(type->GetEnumMember(index)->name);
    }
    return nullptr;
}

int32_t EnumUtil::IndexOfValue(const Runtime::Class* type, int64_t value)
{
    return HasAnyOrderNumber(type) ? OrderedIndexOfValue(type, value) : PlainIndexOfValue(type, value);
}

// Position 0 is ambiguous: it means the first member, a wrong type or a value not found, and the
// last of these is not reported.
int32_t EnumUtil::PlainIndexOfValue(const Runtime::Class* type, int64_t value)
{
    if (!CheckEnum(type))
        return 0;
    const std::vector<int32_t> listing = PlainListing(type);
    for (size_t i = 0; i < listing.size(); ++i)
    {
        if (type->GetEnumMember(listing[i])->value == value)
            return static_cast<int32_t>(i);
    }
    return 0;
}

int32_t EnumUtil::OrderedIndexOfValue(const Runtime::Class* type, int64_t value)
{
    if (!CheckEnum(type))
        return 0;
    const std::vector<int32_t> listing = OrderedListing(type);
    for (size_t i = 0; i < listing.size(); ++i)
    {
        if (type->GetEnumMember(listing[i])->value == value)
            return static_cast<int32_t>(i);
    }
    return 0;
}

int32_t EnumUtil::PlainValueAtPosition(const Runtime::Class* type, int32_t position)
{
    if (!CheckEnum(type))
        return 0;
    const std::vector<int32_t> listing = PlainListing(type);
    // Tested before the subscript below, which does no range check of its own; an empty
    // enumeration refuses every position.
    if (position < 0 || position >= static_cast<int32_t>(listing.size()))
    {
        ReportToSink(s_IndexLog, kIndexText);
        return 0;
    }
    return MemberValueAsInt32(type->GetEnumMember(listing[position])->value);
}

int32_t EnumUtil::ValueAtPosition(const Runtime::Class* type, int32_t position)
{
    return HasAnyOrderNumber(type) ? OrderedValueAtPosition(type, position) : PlainValueAtPosition(type, position);
}

int32_t EnumUtil::OrderedValueAtPosition(const Runtime::Class* type, int32_t position)
{
    if (!CheckEnum(type))
        return 0;
    const std::vector<int32_t> listing = OrderedListing(type);
    if (position < 0 || position >= static_cast<int32_t>(listing.size()))
    {
        ReportToSink(s_IndexLog, kIndexText);
        return 0;
    }
    return MemberValueAsInt32(type->GetEnumMember(listing[position])->value);
}

std::vector<int64_t> EnumUtil::OrderedMemberValues(const Runtime::Class* type)
{
    std::vector<int64_t> values;
    // A wrong type raises inside OrderedListing, so an empty result means an enumeration without
    // members.
    for (int32_t index : OrderedListing(type))
        values.push_back(type->GetEnumMember(index)->value);
    return values;
}

System::ArrayOf<System::String*>* EnumUtil::MemberTexts(const Runtime::Class* type)
{
    if (!IsEnumClass(type))
        Runtime::ThrowArgument("Type provided must be an Enum.", "enumType");
    const std::vector<int32_t> listing = PlainListing(type);
    auto* texts = System::ArrayOf<System::String*>::New(static_cast<int32_t>(listing.size()));
    // Slot i belongs to the member at place i of the plain listing, a pairing TextOfValue depends
    // on. One member without a label raises and no array is returned.
    for (size_t i = 0; i < listing.size(); ++i)
        texts->Data()[i] = EnumMemberAttributes::TextAt(type, listing[i]);
    return texts;
}

System::ArrayOf<System::String*>* EnumUtil::TextsOf(const Runtime::Class* type)
{
    // Checking first turns the ArgumentException of MemberTexts into a log report and a null
    // result.
    if (!CheckEnum(type))
        return nullptr;
    return MemberTexts(type);
}

System::String* EnumUtil::TextOfValue(const Runtime::Class* type, int64_t value)
{
    if (!CheckEnum(type))
        return System::String::GetEmpty();
    // Texts follow the plain listing, so the position is taken in that order; a value that
    // no member has gets no text.
    const std::vector<int32_t> listing = PlainListing(type);
    for (size_t i = 0; i < listing.size(); ++i)
    {
        // The whole text array is built for one entry, so a missing label on another member raises
        // here too.
        if (type->GetEnumMember(listing[i])->value == value)
            return MemberTexts(type)->Data()[i];
    }
    return System::String::GetEmpty();
}
