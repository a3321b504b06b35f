/*
 * Pairs each text id of the demo collection with its English text; the list is built anew on every
 * call.
 */
#include "tools/windows/CollectionTexts.h"

std::vector<std::pair<uint32_t, std::u16string>> CollectionTextRows()
{
    using T = CollectionDemoTexts;
    // Names take the consecutive ids 8001 to 8004 and kind captions 7202 and 7203, so raising
    // kMembers or kKinds needs more rows here.
    return {{T::kSetName, u"Ember Circle"},
            {T::kSetDescription, u"Four who kept the ember alight"},
            {T::kFirstMemberName, u"Ayla"},
            {T::kFirstMemberName + 1, u"Brin"},
            {T::kFirstMemberName + 2, u"Cato"},
            {T::kFirstMemberName + 3, u"Dusk"},
            {T::kAllKindsTab, u"All"},
            {T::kFirstKindTab, u"Harbour"},
            {T::kFirstKindTab + 1, u"Wilds"},
            {21546, u"Points %112&0%"},
            {21552, u"Opens at level %112&0%"},
            {21551, u"Empty from level %112&0%"},
            {69871, u"Open for %112&0%"}};
}
