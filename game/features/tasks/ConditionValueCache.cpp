/*
 * Caches the values that conditions are checked against, in one dictionary whose int keys pack a
 * kind with a parameter or an id. GetValue and GetCount compute local values and store them before
 * returning them; remote values are asked for and reported as not loaded until they are in the
 * cache. GetFetched queues ids in pendingIds and sends a request, whose reply comes back through
 * TakeReply, which stores the value and asks for the next queued id. Callers therefore have to ask
 * again later for a value that was not loaded.
 */
#include "game/features/tasks/ConditionValueCache.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

using System::Collections::Generic::Dictionary;
using System::Collections::Generic::List;

namespace
{
constexpr int32_t kLevelKind = 6;
constexpr int32_t kRemoteKind = 10;
constexpr int32_t kFetchKind = 16;
} // namespace

void ConditionValue::RegisterClass(Runtime::ClassBuilder<ConditionValue>& builder)
{
    builder.Field("status", &ConditionValue::status, Runtime::kFieldPublic);
    builder.Field("value", &ConditionValue::value, Runtime::kFieldPublic);
}

ConditionValueCache::ConditionValueCache()
{
    values = Runtime::New<Dictionary<int32_t, ConditionValue>>();
    pendingIds = Runtime::New<List<uint8_t>>();
}

bool ConditionValueCache::HasPending() const { return pendingIds->GetCount() > 0; }

int32_t ConditionValueCache::GetPendingCount() const { return pendingIds->GetCount(); }

void ConditionValueCache::Set(int32_t key, const ConditionValue& value) { values->Set(key, value); }

bool ConditionValueCache::TryGet(int32_t key, ConditionValue& value) const { return values->TryGetValue(key, value); }

// Puts the kind in the last two decimal digits: kind 14 with param 3 gives 314. Kinds must stay
// below 100, or keys collide: kind 101 with param 0 equals kind 1 with param 1. The level and the
// remote value exist once, so their keys ignore the param.
int32_t ConditionValueCache::ValueKey(int32_t kind, int32_t param)
{
    if (kind == kLevelKind)
        return kLevelKind;
    if (kind == kRemoteKind)
        return kRemoteKey;
    return param * 100 + kind;
}

ConditionValue ConditionValueCache::GetValue(int32_t kind, int32_t param)
{
    const int32_t key = ValueKey(kind, param);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint8_t status = static_cast<uint8_t>(kind);
    switch (kind)
    {
    case 1:
        Set(key, ConditionValue{status, player->IsFlagSet(param) ? 1 : 0});
        break;
    case kLevelKind:
        Set(key, ConditionValue{status, player->GetLevel()});
        break;
    case kRemoteKind:
    {
        // Cached remote values are returned without asking again. A miss sends the request and
        // stores nothing, so the not-loaded marker never enters the cache.
        ConditionValue stored{};
        if (TryGet(key, stored))
            return stored;
        PacketCodec::WriteByte(2);
        PacketCodec::WriteUInt16(18);
        NetClient::Send(kRemoteGroup, kRemoteSubtype, false);
        return ConditionValue{ConditionValue::kNotLoaded, 0};
    }
    case 14:
        // Only the low 16 bits of the param choose the flag: 65537 reads flag 1.
        Set(key, ConditionValue{status, player->IsFlagSet(static_cast<uint16_t>(param)) ? 1 : 0});
        break;
    default:
        // Kinds without a source here are stored as 0, so the lookup below finds an entry.
        Set(key, ConditionValue{status, 0});
        break;
    }
    ConditionValue stored{};
    TryGet(key, stored);
    return stored;
}

// With refresh the count is computed and stored; without it the last stored count is returned, or
// a default value if there is none. Kinds counted here must not go through GetValue, whose default
// case writes 0 under the same key, such as 217 for kind 17 and param 2.
ConditionValue ConditionValueCache::GetCount(int32_t kind, int32_t param, bool refresh)
{
    const int32_t key = param * 100 + kind;
    if (refresh)
    {
        const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        const bool counted = kind == 17 || kind == 19;
        // Without an installed count source, kinds 17 and 19 count 0.
        int32_t count = counted && s_CountSource != nullptr ? s_CountSource(kind, param) : 0;
        // The character counts take the at-least form: units whose grade (a byte) is the param or
        // more, so a param past a byte counts none.
        if (kind == 18)
            count = param < 0 || param > 0xFF ? 0 : player->CountUnitsByTableGrade(static_cast<uint8_t>(param), true);
        else if (kind == 21)
            count = player->CountUnitsByLevel(static_cast<uint32_t>(param));
        Set(key, ConditionValue{static_cast<uint8_t>(kind), count});
    }
    ConditionValue stored{};
    TryGet(key, stored);
    return stored;
}

// The two types answer with different entry structs, so each needs its own callback type and
// handler. Other types send nothing.
void ConditionValueCache::Request(int32_t type, uint8_t id)
{
    PlayerVarMgr* vars = PlayerVarMgr::get_Instance();
    if (type == 3)
        vars->RequestOneOf4_119(id, static_cast<IntVarCallback*>(System::Delegate::Of<&ConditionValueCache::OnFetchReply3>(
                                        Runtime::ClassOf<IntVarCallback>(), this)));
    else if (type == 2)
        vars->RequestOneOf4_114(id, static_cast<ShortVarCallback*>(System::Delegate::Of<&ConditionValueCache::OnFetchReply2>(
                                        Runtime::ClassOf<ShortVarCallback>(), this)));
}

ConditionValue ConditionValueCache::GetFetched(int32_t kind, int32_t type, uint8_t id, bool fetch)
{
    ConditionValue stored{};
    if (kind != kFetchKind)
    {
        // Other kinds are looked up by the bare kind, without a fetch: kind 6 finds the level that
        // GetValue last stored under key 6.
        TryGet(kind, stored);
        return stored;
    }
    if (fetch)
    {
        // An id is queued once however often it is asked for, though the request is sent each
        // time.
        if (!pendingIds->Contains(id))
            pendingIds->Add(id);
        Request(type, id);
    }
    // A value from an earlier reply is returned at once, even while a newer one is on its way.
    if (!TryGet(FetchKey(type, id), stored))
        return ConditionValue{ConditionValue::kNotLoaded, 0};
    return stored;
}

// Takes one value per reply: the first queued id, in queue order, that the reply contains. A
// failed reply, or one without a queued id, leaves the queue as it is and sends no further
// request.
template <class Entry>
void ConditionValueCache::TakeReply(bool success, Dictionary<uint8_t, Entry>* replies, int32_t keyEnd)
{
    if (!success || replies == nullptr)
        return;
    Entry reply{};
    int32_t found = -1;
    for (int32_t i = 0; i < pendingIds->GetCount() && found < 0; ++i)
        if (replies->TryGetValue(pendingIds->Get(i), reply))
            found = i;
    if (found < 0)
        return;
    // Read before RemoveAt, which shifts the later ids down.
    const uint8_t pending = pendingIds->Get(found);
    // The key must equal the one FetchKey builds, or GetFetched would not find the value: id 7
    // with ending 163 is stored under 7163. For fetched values the status holds the id, not the
    // kind.
    Set(reply.id * 1000 + keyEnd, ConditionValue{reply.id, static_cast<int32_t>(reply.value)});
    if (pending == reply.id)
        pendingIds->RemoveAt(found);
    FetchNext();
}

void ConditionValueCache::FetchNext()
{
    // One request per reply works the queue off from the front; an empty queue ends the chain.
    if (pendingIds->GetCount() > 0)
        Request(3, pendingIds->Get(0));
}

void ConditionValueCache::OnFetchReply2(bool success, Dictionary<uint8_t, ShortVarEntry>* replies)
{
    TakeReply(success, replies, 162);
}

void ConditionValueCache::OnFetchReply3(bool success, Dictionary<uint8_t, IntVarEntry>* replies)
{
    TakeReply(success, replies, 163);
}

void ConditionValueCache::RegisterClass(Runtime::ClassBuilder<ConditionValueCache>& builder)
{
    builder.Field("values", &ConditionValueCache::values);
    builder.Field("pendingIds", &ConditionValueCache::pendingIds);
}

void RegisterConditionValueCacheClasses()
{
    // Kept across calls, so a repeated call returns before it touches the image.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<ConditionValue>(game, "", "ConditionValue");
    Runtime::RegisterClass<ConditionValueCache, System::Object>(game, "", "ConditionValueCache");
}
