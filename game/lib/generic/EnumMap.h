// EnumMap<TKey, TValue>: one value per member of the enumeration TKey, the values given as an
// array in the plain listing order of EnumUtil (by ascending value compared as unsigned), and
// one current key. Values past the number of members are ignored; too few values raise
// IndexOutOfRangeException, a null array NullReferenceException, two members of one value the
// dictionary's ArgumentException; Get of a key that is no member raises KeyNotFoundException.
// Setting the current key changes no value. A managed object (Runtime::New); one thread at a
// time.
#pragma once

#include "game/lib/generic/EnumUtilGeneric.h"
#include "game/lib/generic/GenericHelperClasses.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/Throw.h"

#include <vector>

template <class TKey, class TValue>
class EnumMap final : public System::Object
{
public:
    using Map = System::Collections::Generic::Dictionary<TKey, TValue>;

    // current := the first member in listing order.
    explicit EnumMap(System::ArrayOf<TValue>* values)
    {
        const std::vector<int32_t> listing = EnumUtil::PlainListing(Runtime::ClassOf<TKey>());
        if (listing.empty())
            Runtime::ThrowIndexOutOfRange();
        m_Current = MemberAt(listing[0]);
        Fill(values, listing);
    }
    // current := the value index taken as a TKey (a member or not).
    EnumMap(System::ArrayOf<TValue>* values, int32_t index)
        : m_Current(EnumUtilDetail::MemberOf<TKey>(index))
    {
        Fill(values, EnumUtil::PlainListing(Runtime::ClassOf<TKey>()));
    }

    TKey get_Current() const { return m_Current; }
    void set_Current(TKey key) { m_Current = key; }
    TValue Get(TKey key) const { return m_Map->Get(key); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<EnumMap>& builder)
    {
        builder.InstanceOf(GetHelperDefinition(HelperDefinition::EnumMap),
                           {Runtime::ClassOf<TKey>(), Runtime::ClassOf<TValue>()});
        builder.Field("current", &EnumMap::m_Current);
        builder.Field("map", &EnumMap::m_Map);
    }

private:
    static TKey MemberAt(int32_t memberIndex)
    {
        return EnumUtilDetail::MemberOf<TKey>(Runtime::ClassOf<TKey>()->GetEnumMember(memberIndex)->value);
    }

    void Fill(System::ArrayOf<TValue>* values, const std::vector<int32_t>& listing)
    {
        m_Map = Runtime::New<Map>();
        for (size_t i = 0; i < listing.size(); ++i)
        {
            if (values == nullptr)
                Runtime::ThrowNullReference();
            if (static_cast<int32_t>(i) >= values->GetLength())
                Runtime::ThrowIndexOutOfRange();
            m_Map->Add(MemberAt(listing[i]), values->Data()[i]);
        }
    }

    TKey m_Current{};
    Map* m_Map = nullptr;
};
