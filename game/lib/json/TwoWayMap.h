// TwoWayMap<L, R>: a one-to-one map searchable from either side, over two dictionaries with the
// default equality of each side. Add refuses a pair whose left or right value is already
// present (ArgumentException), changing nothing. One thread fills it; lookups may then be
// shared.
#pragma once

#include "game/lib/json/JsonLibrary.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Object.h"

namespace Json
{
template <class L, class R>
class TwoWayMap final : public System::Object
{
public:
    TwoWayMap()
        : m_LeftToRight(Runtime::New<System::Collections::Generic::Dictionary<L, R>>()),
          m_RightToLeft(Runtime::New<System::Collections::Generic::Dictionary<R, L>>())
    {
    }

    void Add(const L& left, const R& right)
    {
        if (m_LeftToRight->ContainsKey(left) || m_RightToLeft->ContainsKey(right))
            Runtime::ThrowArgument("The value is already present on its side of the two-way map.");
        m_LeftToRight->Add(left, right);
        m_RightToLeft->Add(right, left);
    }
    bool LookupRight(const L& left, R& right) const { return m_LeftToRight->TryGetValue(left, right); }
    bool LookupLeft(const R& right, L& left) const { return m_RightToLeft->TryGetValue(right, left); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<TwoWayMap>& builder)
    {
        builder.InstanceOf(GetJsonGenericDefinition(JsonGenericDefinition::TwoWayMap),
                           {Runtime::ClassOf<L>(), Runtime::ClassOf<R>()});
    }

private:
    System::Collections::Generic::Dictionary<L, R>* m_LeftToRight;
    System::Collections::Generic::Dictionary<R, L>* m_RightToLeft;
};
} // namespace Json
