/*
 * Keeps a list of subscribed kinds and a table of 256 values. Both are created by the first write
 * that needs them, so the reading methods treat a null store as empty and answer false or 0. The
 * two are independent: an entry can be set without any subscription.
 */
#include "game/features/events/ChangeNotifier.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>

void ChangeNotifier::Subscribe(int32_t kind)
{
    if (kinds == nullptr)
        kinds = Runtime::New<System::Collections::Generic::List<int32_t>>();
    if (!IsSubscribed(kind))
        kinds->Add(kind);
}

bool ChangeNotifier::IsSubscribed(int32_t kind) const
{
    for (int32_t i = 0; i < GetSubscriptionCount(); ++i)
        if ((*kinds)[i] == kind)
            return true;
    return false;
}

int32_t ChangeNotifier::GetSubscriptionCount() const
{
    return kinds == nullptr ? 0 : kinds->GetCount();
}

void ChangeNotifier::SetEntry(int32_t id, uint32_t value)
{
    // Checked before the table is created, so an id out of range allocates nothing.
    if (id < 0 || id >= kEntryCount)
        return;
    if (entries == nullptr)
        entries = System::ArrayOf<uint32_t>::New(kEntryCount);
    entries->At(id) = value;
}

uint32_t ChangeNotifier::GetEntry(int32_t id) const
{
    return entries == nullptr || id < 0 || id >= kEntryCount ? 0 : entries->At(id);
}

void ChangeNotifier::ClearEntries(int32_t first, int32_t last)
{
    if (entries == nullptr)
        return;
    // Clamping both ends makes -5 to 300 clear entries 0 to 255; a first above last clears
    // nothing.
    for (int32_t id = std::max(first, 0); id <= std::min(last, kEntryCount - 1); ++id)
        entries->At(id) = 0;
}

void ChangeNotifier::RegisterClass(Runtime::ClassBuilder<ChangeNotifier>& builder)
{
    builder.Field("kinds", &ChangeNotifier::kinds);
    builder.Field("entries", &ChangeNotifier::entries);
    builder.Field("resets", &ChangeNotifier::resets);
}
