/*
 * Keeps a process-wide table of attribute objects keyed by enumeration class and member index, and
 * answers queries from it. Declare turns a member name into an index and appends an entry;
 * GetFirst scans the entries under the same lock. The name-based getters go through FindMember to
 * the index-based ones, which demand an attribute through RequireAttribute and read its number or
 * text. Declarations have to come before the lookups that need them, since those getters raise
 * when no entry matches.
 */
#include "game/lib/generic/EnumMemberAttributes.h"

#include "game/lib/generic/EnumOrderAttribute.h"
#include "game/lib/generic/EnumLabelAttribute.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// One declaration. A member with several attributes has several entries, told apart by the class
// of the attribute object.
struct MemberAttribute
{
    const Runtime::Class* enumType;
    int32_t memberIndex;
    System::Object* attribute;
};

struct MemberAttributeTable
{
    std::mutex lock;
    std::vector<MemberAttribute> entries;
};

MemberAttributeTable& MemberAttributeTableInstance()
{
    // Allocated on first use and not deleted, so a lookup during program exit still finds a live
    // table.
    static MemberAttributeTable* table = new MemberAttributeTable();
    return *table;
}

System::Object* RequireAttribute(const Runtime::Class* enumType, int32_t memberIndex, const Runtime::Class* attributeClass)
{
    // A name that FindMember did not match arrives here as -1 and raises the null reference; an
    // index of 0 or more without a matching entry gets the range error below.
    if (enumType == nullptr || memberIndex < 0)
        Runtime::ThrowNullReference();
    System::Object* attribute = EnumMemberAttributes::GetFirst(enumType, memberIndex, attributeClass);
    if (attribute == nullptr)
        Runtime::ThrowIndexOutOfRange();
    return attribute;
}
} // namespace

bool EnumMemberAttributes::Declare(const Runtime::Class* enumType, const char* memberName, System::Object* attribute)
{
    if (enumType == nullptr || !enumType->IsEnum() || memberName == nullptr || attribute == nullptr)
        return false;
    for (int32_t i = 0; i < enumType->GetEnumMemberCount(); ++i)
    {
        if (std::strcmp(enumType->GetEnumMember(i)->name, memberName) != 0)
            continue;
        // The handle keeps the attribute alive for the process (the table is not scanned).
        Runtime::GCHandle::New(attribute);
        MemberAttributeTable& table = MemberAttributeTableInstance();
        std::lock_guard<std::mutex> guard(table.lock);
        // Appended without a search for an earlier entry: a second attribute of the same class on
        // one member is kept, but GetFirst goes on returning the first.
        table.entries.push_back(MemberAttribute{enumType, i, attribute});
        return true;
    }
    return false;
}

int32_t EnumMemberAttributes::FindMember(const Runtime::Class* enumType, const System::String* name)
{
    if (enumType == nullptr || name == nullptr)
        return -1;
    const std::string wanted = name->ToUtf8();
    for (int32_t i = 0; i < enumType->GetEnumMemberCount(); ++i)
    {
        if (wanted == enumType->GetEnumMember(i)->name)
            return i;
    }
    return -1;
}

System::Object* EnumMemberAttributes::GetFirst(const Runtime::Class* enumType, int32_t memberIndex,
                                               const Runtime::Class* attributeClass)
{
    MemberAttributeTable& table = MemberAttributeTableInstance();
    std::lock_guard<std::mutex> guard(table.lock);
    for (const MemberAttribute& entry : table.entries)
    {
        if (entry.enumType == enumType && entry.memberIndex == memberIndex &&
            Runtime::IsInstanceOf(entry.attribute, attributeClass))
            return entry.attribute;
    }
    return nullptr;
}

int32_t EnumMemberAttributes::OrderOf(const Runtime::Class* enumType, const System::String* name)
{
    if (enumType == nullptr)
        Runtime::ThrowNullReference();
    return OrderAt(enumType, FindMember(enumType, name));
}

System::String* EnumMemberAttributes::TextOf(const Runtime::Class* enumType, const System::String* name)
{
    if (enumType == nullptr)
        Runtime::ThrowNullReference();
    return TextAt(enumType, FindMember(enumType, name));
}

int32_t EnumMemberAttributes::OrderAt(const Runtime::Class* enumType, int32_t memberIndex)
{
    // The cast relies on RequireAttribute filtering by this same class and raising instead of
    // returning null.
    auto* order = static_cast<EnumOrderAttribute*>(
        RequireAttribute(enumType, memberIndex, Runtime::ClassOf<EnumOrderAttribute>()));
    return order->get_order();
}

System::String* EnumMemberAttributes::TextAt(const Runtime::Class* enumType, int32_t memberIndex)
{
    auto* text = static_cast<EnumLabelAttribute*>(RequireAttribute(enumType, memberIndex, Runtime::ClassOf<EnumLabelAttribute>()));
    return text->get_label();
}
