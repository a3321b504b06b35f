/*
 * Caches priced actions by id in a dictionary that is created by the first SetEntry, so the other
 * methods treat a null dictionary as empty. ResetCache empties it but keeps the object for later
 * entries. RegisterPaidActionClasses does its work once and also covers PurchaseOfferMgr.
 */
#include "game/windows/paid/PaidActionMgr.h"

#include "game/windows/paid/PurchaseOfferMgr.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

void PaidActionEntry::RegisterClass(Runtime::ClassBuilder<PaidActionEntry>& builder)
{
    builder.Field("id", &PaidActionEntry::id, Runtime::kFieldPublic);
    builder.Field("kind", &PaidActionEntry::kind, Runtime::kFieldPublic);
    builder.Field("amount", &PaidActionEntry::amount, Runtime::kFieldPublic);
    builder.Field("value32", &PaidActionEntry::value32, Runtime::kFieldPublic);
    builder.Field("value16", &PaidActionEntry::value16, Runtime::kFieldPublic);
}

void PaidActionMgr::SetEntry(uint8_t id, uint8_t kind, uint32_t amount, uint32_t value32, uint16_t value16)
{
    if (entries == nullptr)
        entries = Runtime::New<System::Collections::Generic::Dictionary<int32_t, PaidActionEntry>>();
    // The 8-bit id widens to the int32_t key, so keys stay within 0 to 255 and the cache holds at
    // most 256 entries.
    entries->Set(id, PaidActionEntry{id, kind, amount, value32, value16});
}

bool PaidActionMgr::TryGetEntry(uint8_t id, PaidActionEntry& entry) const
{
    // Without a dictionary the result is false and entry is left untouched.
    return entries != nullptr && entries->TryGetValue(id, entry);
}

int32_t PaidActionMgr::GetEntryCount() const
{
    return entries == nullptr ? 0 : entries->GetCount();
}

void PaidActionMgr::ResetCache()
{
    if (entries != nullptr)
        entries->Clear();
}

void PaidActionMgr::RegisterClass(Runtime::ClassBuilder<PaidActionMgr>& builder)
{
    builder.Field("entries", &PaidActionMgr::entries);
}

void RegisterPaidActionClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // The flag is set ahead of the registrations, so a nested call would return at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterValueType<PaidActionEntry>(game, "", "PaidActionEntry");
    Runtime::RegisterClass<PaidActionMgr, System::Object>(game, "", "PaidActionMgr");
    Runtime::RegisterClass<PurchaseOfferMgr, System::Object>(game, "", "PurchaseOfferMgr");
}
