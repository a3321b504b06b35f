/*
 * Compares and stores member mappings by name, and answers the two optional tests a mapping may
 * carry. AddMember settles name clashes through the exact FindMember and Remove and then appends,
 * so the list keeps insertion order. Lookups scan that list from the front, and FindClosestMember
 * scans a second time without regard to case when the exact scan finds nothing.
 */
#include "game/lib/json/mapping/MemberMapping.h"

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/InvokeCallFactory.h"
#include "game/lib/json/JsonErrors.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Char.h"
#include "platform/runtime/System/String.h"

namespace Json
{
namespace
{
bool SameMemberName(const System::String* a, const System::String* b, bool ignoreCase)
{
    // Two null names are equal and a null never equals a real name, so the code below can read
    // both strings.
    if (a == nullptr || b == nullptr)
        return a == b;
    // Case is folded one UTF-16 unit at a time, which cannot change a length, so differing lengths
    // settle the answer in either mode.
    if (a->GetLength() != b->GetLength())
        return false;
    const char16_t* x = a->GetChars();
    const char16_t* y = b->GetChars();
    for (int32_t i = 0; i < a->GetLength(); ++i)
    {
        if (x[i] == y[i])
            continue;
        if (!ignoreCase || System::Char::ToLowerInvariant(x[i]) != System::Char::ToLowerInvariant(y[i]))
            return false;
    }
    return true;
}

bool BoolAnswer(System::Object* answer)
{
    return Runtime::Unbox<bool>(answer);
}
} // namespace

bool MemberMapping::PassesWriteTest(System::Object* target) const
{
    return m_WriteTest == nullptr || BoolAnswer(m_WriteTest->Invoke(target, nullptr, 0));
}

bool MemberMapping::PassesSpecifiedTest(System::Object* target) const
{
    return m_SpecifiedTest == nullptr || BoolAnswer(m_SpecifiedTest->Read(target));
}

MemberMappingSet::MemberMappingSet(Runtime::Class* type) : m_Type(type)
{
    ArgGuard::RequireObject(type, "type");
    m_Items = Runtime::New<System::Collections::Generic::List<MemberMapping*>>();
}

void MemberMappingSet::AddMember(MemberMapping* mapping)
{
    ArgGuard::RequireObject(mapping, "property");
    // With an ignored "id" in the list, a non-ignored "id" removes it and goes to the end, not
    // into the old place. "ID" is no clash, because this lookup is exact.
    if (MemberMapping* existing = FindMember(mapping->GetName(), false))
    {
        if (mapping->GetIgnored())
            return;
        if (!existing->GetIgnored())
            ThrowMappingError("A member or property with the name '{0}' already exists on '{1}'.",
                              {mapping->GetName(), System::String::NewUtf8(m_Type->GetFullName().c_str())});
        Remove(existing->GetName());
    }
    m_Items->Add(mapping);
}

MemberMapping* MemberMappingSet::FindMember(System::String* name, bool ignoreCase) const
{
    for (int32_t i = 0; i < m_Items->GetCount(); ++i)
    {
        MemberMapping* mapping = m_Items->Get(i);
        if (SameMemberName(mapping->GetName(), name, ignoreCase))
            return mapping;
    }
    return nullptr;
}

MemberMapping* MemberMappingSet::FindClosestMember(System::String* name) const
{
    MemberMapping* mapping = FindMember(name, false);
    return mapping != nullptr ? mapping : FindMember(name, true);
}

bool MemberMappingSet::Remove(System::String* name)
{
    for (int32_t i = 0; i < m_Items->GetCount(); ++i)
        if (SameMemberName(m_Items->Get(i)->GetName(), name, false))
        {
            m_Items->RemoveAt(i);
            return true;
        }
    return false;
}
} // namespace Json
