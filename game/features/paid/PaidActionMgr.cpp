/*
 * Keeps a table of action prices filled from server messages and checks it before asking for an
 * action to be performed. Price requests wait in a first-in, first-out list because replies carry
 * no request identity, while performing uses a single callback slot. Incoming packets reach the
 * singleton through the static message handlers, which pass on the packet body. Both reply paths
 * update the table before they invoke callbacks, so a callback can read the new price at once.
 */
#include "game/features/paid/PaidActionMgr.h"

#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
using Entries = System::Collections::Generic::Dictionary<int32_t, PaidActionEntry>;
using Pending = System::Collections::Generic::List<PaidActionRequest*>;

// A text id of 0 means the result is silent, as for success (code 1). Code 10 has no text of its
// own, so it takes kOtherResultText with the string "10" as its one argument; the other texts get
// a null argument array.
void ShowResultText(uint8_t code, uint8_t reason)
{
    const uint32_t text = PaidActionMgr::ResultText(code, reason);
    if (text == 0)
        return;
    System::ArrayOf<System::Object*>* args = nullptr;
    if (text == PaidActionMgr::kOtherResultText)
    {
        args = System::ArrayOf<System::Object*>::New(1);
        args->Data()[0] = System::String::NewUtf8(std::to_string(code).c_str());
    }
    TextUtil::ShowTip(PaidActionMgr::kMessageStyle, TextUtil::GetText(text, args));
}
} // namespace

void PaidActionEntry::RegisterClass(Runtime::ClassBuilder<PaidActionEntry>& builder)
{
    builder.Field("id", &PaidActionEntry::id, Runtime::kFieldPublic);
    builder.Field("kind", &PaidActionEntry::kind, Runtime::kFieldPublic);
    builder.Field("amount", &PaidActionEntry::amount, Runtime::kFieldPublic);
    builder.Field("value32", &PaidActionEntry::value32, Runtime::kFieldPublic);
    builder.Field("value16", &PaidActionEntry::value16, Runtime::kFieldPublic);
}

PaidActionMgr::PaidActionMgr() : pending(Runtime::New<Pending>()), entries(Runtime::New<Entries>()) {}

// The key comes from one byte, so the table holds ids 0 to 255. An existing entry is replaced
// whole, unlike in UpdatePrice, which keeps value32.
void PaidActionMgr::SetEntry(uint8_t id, uint8_t kind, uint32_t amount, uint32_t value32, uint16_t value16)
{
    entries->Set(id, PaidActionEntry{id, kind, amount, value32, value16});
}

bool PaidActionMgr::TryGetEntry(uint8_t id, PaidActionEntry& entry) const
{
    return entries->TryGetValue(id, entry);
}

int32_t PaidActionMgr::GetEntryCount() const
{
    return entries->GetCount();
}

// A result of 0 can mean either an absent entry or a real cost of 0; TryGetEntry tells the two
// apart. The same holds for GetValueA and GetValueB.
int32_t PaidActionMgr::GetCostAmount(ActionId id) const
{
    PaidActionEntry entry{};
    return entries->TryGetValue(id, entry) ? static_cast<int32_t>(entry.amount) : 0;
}

int32_t PaidActionMgr::GetValueA(ActionId id) const
{
    PaidActionEntry entry{};
    return entries->TryGetValue(id, entry) ? static_cast<int32_t>(entry.value32) : 0;
}

int32_t PaidActionMgr::GetValueB(ActionId id) const
{
    PaidActionEntry entry{};
    return entries->TryGetValue(id, entry) ? entry.value16 : 0;
}

void PaidActionMgr::Reset()
{
    // After this no request waits, so a 3/30 reply still stores its entries but completes nothing,
    // and a 3/31 reply finds no callback to call.
    pending->Clear();
    entries->Clear();
    performCallback = nullptr;
}

int32_t PaidActionMgr::GetPendingCount() const
{
    return pending->GetCount();
}

void PaidActionMgr::RequestOne(ActionId id, IdsCallback* callback, bool force, uint16_t parameter)
{
    auto* ids = System::ArrayOf<ActionId>::New(1);
    ids->Data()[0] = id;
    auto* parameters = System::ArrayOf<uint16_t>::New(1);
    parameters->Data()[0] = parameter;
    RequestMany(ids, callback, force, parameters);
}

// Splits the ids into the full list, which the callback receives, and the missing list, which is
// sent. Null or empty ids leave nothing missing, so the callback gets true and an empty array.
// Repeated ids are not filtered: asking for 4, 9, 4 with only 9 cached adds 4 to the missing list
// twice.
void PaidActionMgr::RequestMany(System::ArrayOf<ActionId>* ids, IdsCallback* callback, bool force,
                                System::ArrayOf<uint16_t>* parameters)
{
    auto* request = Runtime::New<PaidActionRequest>();
    request->callback = callback;
    const int32_t count = ids == nullptr ? 0 : ids->GetLength();
    for (int32_t i = 0; i < count; ++i)
    {
        scratchId = ids->Data()[i];
        request->ids->Add(scratchId);
        if (!force && entries->ContainsKey(scratchId))
            continue;
        request->missingIds->Add(scratchId);
    }
    const int32_t missing = request->missingIds->GetCount();
    if (missing == 0)
    {
        // This request was never added to the pending list, so completing it here does not disturb
        // the order in which replies are matched.
        CompleteRequest(request);
        return;
    }
    // The request is queued before the send because the list position is the only link between a
    // reply and its request.
    pending->Add(request);
    // The count is one byte: more than 255 missing ids cannot be asked in one request.
    const int32_t sent = missing > 255 ? 255 : missing;
    // Parameters follow the position in the missing list, not in the caller's ids. For ids 4, 9,
    // 12 with 9 cached and parameters 5, 6, 7, the packet pairs 4 with 5 and 12 with 6. Positions
    // past the end of the parameters send 0.
    const int32_t given = parameters == nullptr ? 0 : parameters->GetLength();
    PacketCodec::WriteByte(static_cast<uint8_t>(sent));
    for (int32_t i = 0; i < sent; ++i)
    {
        PacketCodec::WriteByte(static_cast<uint8_t>(request->missingIds->Get(i)));
        PacketCodec::WriteUInt16(i < given ? parameters->Data()[i] : 0);
    }
    NetClient::Send(kGroup, kEntriesSubtype, true);
}

void PaidActionMgr::Perform(ActionId id, ActionCallback* callback, uint16_t parameter)
{
    // An empty reader has length 0, so PerformWithData writes no payload bytes.
    PerformWithData(id, PacketReader{0, 0, nullptr}, callback, parameter);
}

void PaidActionMgr::PerformWithData(ActionId id, PacketReader payload, ActionCallback* callback, uint16_t parameter)
{
    PaidActionEntry entry{};
    // An id without an entry sends nothing (the game's debug log, which writes nothing, names it).
    if (!entries->TryGetValue(id, entry))
        return;
    // The check uses the cached price, and owning exactly the cost is enough: with a cost of 100,
    // 100 passes and 99 shows the shortage. The callback slot is set only after this check, so a
    // refused call leaves an earlier callback in place.
    if (GameUtil::GetResourceAmount(entry.kind) < entry.amount)
    {
        ShowNotEnough(0, entry.kind);
        return;
    }
    performCallback = callback;
    PacketCodec::WriteByte(static_cast<uint8_t>(id));
    PacketCodec::WriteUInt16(parameter);
    if (payload.length >= 1)
        PacketCodec::WriteBytes(payload);
    NetClient::Send(kGroup, kPerformSubtype, true);
}

void PaidActionMgr::CompleteRequest(PaidActionRequest* request)
{
    // The ids and the callback are taken out before Clear, since the request is not read again
    // afterwards. The callback runs last, so it may start another request freely.
    const int32_t count = request->ids->GetCount();
    auto* ids = System::ArrayOf<ActionId>::New(count);
    for (int32_t i = 0; i < count; ++i)
        ids->Data()[i] = request->ids->Get(i);
    IdsCallback* callback = request->callback;
    request->Clear();
    if (callback != nullptr)
        callback->Invoke(true, ids);
}

void PaidActionMgr::OnEntries(PacketReader& body)
{
    const int32_t count = PacketCodec::ReadByte(body);
    // An empty reply fails the oldest request. It leaves the list before its callback runs, so a
    // callback that asks again appends a new request without shifting the one being failed.
    if (count == 0)
    {
        if (pending->GetCount() == 0)
            return;
        PaidActionRequest* oldest = pending->Get(0);
        pending->RemoveAt(0);
        IdsCallback* callback = oldest->callback;
        oldest->Clear();
        if (callback != nullptr)
            callback->Invoke(false, static_cast<System::ArrayOf<ActionId>*>(nullptr));
        return;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        // Each entry takes 27 bytes: 8 for id, value16, kind and amount, 15 that are skipped, and
        // 4 for value32. The skipped reads must stay, or value32 and every later entry would be
        // read from the wrong offset.
        const uint8_t id = PacketCodec::ReadByte(body);
        const uint16_t value16 = PacketCodec::ReadUInt16(body);
        const uint8_t kind = PacketCodec::ReadByte(body);
        const uint32_t amount = PacketCodec::ReadUInt32(body);
        // Two byte triples and a timed value for the server value store, which keeps them with
        // its own feature; read past here.
        for (int32_t b = 0; b < 7; ++b)
            PacketCodec::ReadByte(body);
        PacketCodec::ReadDouble(body);
        const uint32_t value32 = PacketCodec::ReadUInt32(body);
        SetEntry(id, kind, amount, value32, value16);
    }
    // All entries are stored by now, so the completed callback sees the whole reply. With nothing
    // pending, the message simply refreshes the table.
    if (pending->GetCount() == 0)
        return;
    PaidActionRequest* oldest = pending->Get(0);
    pending->RemoveAt(0);
    CompleteRequest(oldest);
}

// Reads the 8 bytes of a price and applies them to a known entry. The id is set even when the
// entry is unknown and the result is false, so OnPerformResult can still report which action
// succeeded. The message has no value32, so the cached one is kept by loading the entry first.
bool PaidActionMgr::UpdatePrice(PacketReader& body, ActionId& id)
{
    id = PacketCodec::ReadByte(body);
    const uint16_t value16 = PacketCodec::ReadUInt16(body);
    const uint8_t kind = PacketCodec::ReadByte(body);
    const uint32_t amount = PacketCodec::ReadUInt32(body);
    PaidActionEntry entry{};
    if (!entries->TryGetValue(id, entry))
        return false;
    entry.kind = kind;
    entry.amount = amount;
    entry.value16 = value16;
    entries->Set(id, entry);
    return true;
}

uint32_t PaidActionMgr::ResultText(uint8_t code, uint8_t reason)
{
    switch (code)
    {
    case 1:
    case 9:
    case 22: return 0;
    case 2: return 980069;
    case 3: return 980070;
    case 4: return 320579;
    case 5: return 320578;
    case 6: return 320577;
    // Code 7 depends on its reason byte: 1 and 2 have texts, and any other reason shows nothing.
    case 7: return reason == 1 ? 21149 : reason == 2 ? 28104 : 0;
    case 8: return 980071;
    case 11: return 980072;
    case 14: return 28081;
    case 15: return 28079;
    case 16: return 28080;
    case 17: return 21747;
    case 18: return 21748;
    case 20: return 100535;
    case 21: return 100534;
    case 23: return 210628;
    default: return kOtherResultText;
    }
}

void PaidActionMgr::OnPerformResult(PacketReader& body)
{
    const uint8_t code = PacketCodec::ReadByte(body);
    ActionId performed = 0;
    uint8_t reason = 0;
    if (code == 1)
    {
        // The price is refreshed before the hook runs, so the hook reads the cost of the next use.
        UpdatePrice(body, performed);
        if (s_PerformedHook != nullptr)
            s_PerformedHook(performed);
    }
    else if (code == 7)
        reason = PacketCodec::ReadByte(body);
    ShowResultText(code, reason);
    // The slot is emptied before the call, so a callback that performs another action can fill it
    // again without its own callback being erased.
    ActionCallback* callback = performCallback;
    performCallback = nullptr;
    if (callback != nullptr)
        callback->Invoke(code == 1, performed);
}

void PaidActionMgr::OnEntryUpdate(PacketReader& body)
{
    ActionId id = 0;
    // The result is ignored: a pushed price for an id without an entry is dropped, not added.
    UpdatePrice(body, id);
}

void PaidActionMgr::OnEntriesMessage(Packet& packet)
{
    get_Instance()->OnEntries(packet.body);
}

void PaidActionMgr::OnPerformMessage(Packet& packet)
{
    get_Instance()->OnPerformResult(packet.body);
}

void PaidActionMgr::OnPriceMessage(Packet& packet)
{
    get_Instance()->OnEntryUpdate(packet.body);
}

void PaidActionMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kEntriesSubtype, &OnEntriesMessage);
    NetClient::RegisterHandler(kGroup, kPerformSubtype, &OnPerformMessage);
    NetClient::RegisterHandler(kGroup, kPriceSubtype, &OnPriceMessage);
}

void PaidActionMgr::RegisterClass(Runtime::ClassBuilder<PaidActionMgr>& builder)
{
    builder.Field("scratchId", &PaidActionMgr::scratchId);
    builder.Field("pending", &PaidActionMgr::pending);
    builder.Field("entries", &PaidActionMgr::entries);
    builder.Field("performCallback", &PaidActionMgr::performCallback);
}

void RegisterPaidActionClasses()
{
    // PreparePaidAction calls this each time, so the flag keeps the classes from being registered
    // twice.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<PaidActionEntry>(game, "", "PaidActionEntry");
    Runtime::RegisterClass<IdsCallback, System::MulticastDelegate>(game, "", "IdsCallback");
    Runtime::RegisterClass<ActionCallback, System::MulticastDelegate>(game, "", "ActionCallback");
    Runtime::RegisterClass<PaidActionMgr, System::Object>(game, "", "PaidActionMgr");
    Runtime::RegisterClass<PurchaseOfferMgr, System::Object>(game, "", "PurchaseOfferMgr");
    Runtime::RegisterClass<PendingPaidActionCallback, System::MulticastDelegate>(game, "", "PendingPaidActionCallback");
    Runtime::RegisterClass<PendingPaidAction, System::Object>(game, "", "PendingPaidAction");
}
