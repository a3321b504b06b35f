/*
 * Orders two names in three steps: identity and nulls first, then UTF-16 units up to the shorter
 * length, then the lengths.
 */
#include "game/lib/json/NameOrdering.h"

#include "platform/runtime/System/Char.h"
#include "platform/runtime/System/String.h"

namespace Json
{
int32_t NameCompare::Ordinal(const System::String* a, const System::String* b, bool ignoreCase)
{
    if (a == b)
        return 0;
    if (a == nullptr)
        return -1;
    if (b == nullptr)
        return 1;
    const int32_t shorter = a->GetLength() < b->GetLength() ? a->GetLength() : b->GetLength();
    for (int32_t i = 0; i < shorter; ++i)
    {
        char16_t x = a->GetChars()[i];
        char16_t y = b->GetChars()[i];
        if (ignoreCase)
        {
            // Lowering can reverse an order: "B" against "a" gives 66 - 97 = -31 ordinally, but 98
            // - 97 = 1 ignoring case.
            x = System::Char::ToLowerInvariant(x);
            y = System::Char::ToLowerInvariant(y);
        }
        if (x != y)
            return static_cast<int32_t>(x) - static_cast<int32_t>(y);
    }
    return a->GetLength() - b->GetLength();
}
} // namespace Json
