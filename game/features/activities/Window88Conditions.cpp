// The conditions of window 88's reward rows: what each condition kind measures, when a target
// counts as met and the progress text of a row.
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

using System::Collections::Generic::Dictionary;

// One group-4 fetch of condition kind 16: the holder it fills and the id it asked for.
class ConditionFetch final : public System::Object
{
public:
    ConditionFetch() {}

    // The three callbacks differ in the reply's entry type and in the number they pass to Fill,
    // which matches the type given to Fetch. This is the one whose entry has a second number; the
    // others store 0 there.
    void OnPair(bool ok, Dictionary<uint8_t, PairVarEntry>* replies)
    {
        PairVarEntry entry{};
        if (Find(ok, replies, entry))
            Fill(1, entry.first, entry.second);
    }
    void OnShort(bool ok, Dictionary<uint8_t, ShortVarEntry>* replies)
    {
        ShortVarEntry entry{};
        if (Find(ok, replies, entry))
            Fill(2, entry.value, 0);
    }
    void OnInt(bool ok, Dictionary<uint8_t, IntVarEntry>* replies)
    {
        IntVarEntry entry{};
        if (Find(ok, replies, entry))
            Fill(3, entry.value, 0);
    }

    // Has to be set before the request is made, because Fill writes through it without a null
    // test.
    ProgressHolder* holder = nullptr;
    uint8_t id = 0;

private:
    template <class Entry>
    bool Find(bool ok, Dictionary<uint8_t, Entry>* replies, Entry& entry) const
    {
        // The tests run left to right, so the dictionary is touched only after a successful reply
        // that has one. A failed reply, or one without this id, leaves the holder as it was.
        return ok && replies != nullptr && replies->TryGetValue(id, entry);
    }
    void Fill(uint8_t type, uint32_t value, uint32_t second)
    {
        holder->requestType = type;
        holder->value = value;
        holder->second = second;
    }

public:
    static void RegisterClass(Runtime::ClassBuilder<ConditionFetch>& builder)
    {
        builder.Field("holder", &ConditionFetch::holder);
        builder.Field("id", &ConditionFetch::id);
    }
};

namespace
{
// The chosen wording of the met and not-met progress texts.
constexpr const char* kMetText = "Reached";
constexpr const char* kNotMetText = "Not reached";

// The value comes through a callback, so EvaluateCondition may return the holder before it is
// filled. A type other than 1 to 3 sends no request and leaves the holder untouched.
void Fetch(ProgressHolder* holder, int32_t type, uint8_t id)
{
    // A new object per request keeps its own holder and id, so several rows can wait for replies
    // without mixing them up.
    auto* fetch = Runtime::New<ConditionFetch>();
    fetch->holder = holder;
    fetch->id = id;
    PlayerVarMgr* vars = PlayerVarMgr::get_Instance();
    if (type == 1)
        vars->RequestOneOf4_106(id, static_cast<PairVarCallback*>(System::Delegate::Of<&ConditionFetch::OnPair>(
                                        Runtime::ClassOf<PairVarCallback>(), fetch)));
    else if (type == 2)
        vars->RequestOneOf4_114(id, static_cast<ShortVarCallback*>(System::Delegate::Of<&ConditionFetch::OnShort>(
                                        Runtime::ClassOf<ShortVarCallback>(), fetch)));
    else if (type == 3)
        vars->RequestOneOf4_119(id, static_cast<IntVarCallback*>(System::Delegate::Of<&ConditionFetch::OnInt>(
                                        Runtime::ClassOf<IntVarCallback>(), fetch)));
}

// Kind 14 asks for one of the player's flags (the flag table, as kind 1 of the task grid does).
bool FlagBitSet(int64_t target)
{
    // The flag number is cut to 16 bits: a target of 65537 would ask for flag 1.
    return PlayerDataMgr::get_Instance()->IsFlagSet(static_cast<uint16_t>(target));
}
} // namespace

void ProgressHolder::RegisterClass(Runtime::ClassBuilder<ProgressHolder>& builder)
{
    builder.Field("value", &ProgressHolder::value);
    builder.Field("requestType", &ProgressHolder::requestType);
    builder.Field("second", &ProgressHolder::second);
}

// Returns a new holder on every call and never null. A kind without a case gets the holder as
// created; kind 14 is one of these, because IsConditionMet reads its flag directly.
ProgressHolder* Window88Mgr::EvaluateCondition(int32_t kind, int32_t type, int32_t id)
{
    auto* holder = Runtime::New<ProgressHolder>();
    // Keeps the low 8 bits for the unit counts and the count source: a type of 259 becomes 3.
    // Kinds 2 and 16 use the full type.
    const uint8_t type8 = static_cast<uint8_t>(type);
    switch (kind)
    {
    case 2:
        // The number wanted is in the upper 16 bits: a counter of 0x00050003 gives 5. The cast to
        // unsigned comes before the shift so that a set top bit is not spread into the result.
        holder->value = static_cast<uint32_t>(PlayerDataMgr::get_Instance()->GetCounter(type)) >> 16;
        break;
    case 6:
        holder->value = PlayerDataMgr::get_Instance()->GetLevel();
        break;
    case 10:
    {
        Window88Mgr* manager = get_Instance();
        // A stale value is asked for again instead of being shown, and the holder is returned
        // without it. The mark is not cleared here, so another evaluation while it is set sends
        // another request.
        if (manager->remoteValueStale)
        {
            PacketCodec::WriteByte(2);
            PacketCodec::WriteUInt16(18);
            NetClient::Send(kRemoteGroup, kRemoteSubtype, false);
        }
        else
            holder->value = manager->remoteValue;
        break;
    }
    case 11:
        holder->value = PlayerDataMgr::get_Instance()->GetProgressValue();
        break;
    case 16:
        // The id is narrowed to 8 bits to match the keys of the reply dictionaries.
        Fetch(holder, type, static_cast<uint8_t>(id));
        break;
    // The character counts, in their at-least form: the units other than the main unit whose
    // character grade (18) or class (20), star rank (22) or level (21) is the type or more.
    case 18:
        holder->value = static_cast<uint32_t>(PlayerDataMgr::get_Instance()->CountUnitsByTableGrade(type8, true));
        break;
    case 20:
        holder->value = static_cast<uint32_t>(PlayerDataMgr::get_Instance()->CountUnitsByTableClass(type8, true));
        break;
    case 21:
        holder->value = static_cast<uint32_t>(PlayerDataMgr::get_Instance()->CountUnitsByLevel(type8));
        break;
    case 22:
        holder->value = static_cast<uint32_t>(PlayerDataMgr::get_Instance()->CountUnitsByRank(type8, true));
        break;
    case 25:
        // The stored powers of the active formation's members.
        holder->value = static_cast<uint32_t>(PlayerDataMgr::get_Instance()->GetFormationPower());
        break;
    case 15:
        // The feature-state notices counted since the last reset.
        holder->value = static_cast<uint32_t>(FeatureStateMgr::get_Instance()->GetNoticeCount());
        break;
    case 17:
    case 19:
    case 23:
    case 28:
        // The four kinds share one installed function, which tells them apart by the kind it is
        // passed. With none installed the count is 0.
        holder->value = s_CountSource == nullptr ? 0 : s_CountSource(kind, type8);
        break;
    default:
        break;
    }
    return holder;
}

bool Window88Mgr::IsConditionMet(int32_t kind, const ProgressHolder* holder, int64_t target) const
{
    // Widening to 64 bits keeps a large unsigned value positive when it is compared with the
    // signed target. A missing holder counts as 0, which still meets a target of 0.
    const int64_t value = holder == nullptr ? 0 : static_cast<int64_t>(holder->value);
    switch (kind)
    {
    case 2:
    case 6:
    case 11:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 28:
        return value >= target;
    case 10:
        // The comparison is turned round, because here a smaller number is better: with a target
        // of 100, a remote value of 40 is met and 150 is not. It reads the manager's own value and
        // not the holder.
        return target >= remoteValue;
    case 14:
        return FlagBitSet(target);
    default:
        // An unlisted kind is not met whatever the target, even a target of 0.
        return false;
    }
}

System::String* Window88Mgr::GetProgressText(int32_t kind, int64_t target, int64_t current) const
{
    if (kind == 14)
        return System::String::NewUtf8(FlagBitSet(target) ? kMetText : kNotMetText);
    // The exact opposite of the kind 10 test in IsConditionMet; change both together or the text
    // and the met state will disagree.
    if (kind == 10)
        return System::String::NewUtf8(target < remoteValue ? kNotMetText : kMetText);
    auto* args = System::ArrayOf<System::Object*>::New(2);
    // The current value is capped at the target, so 12 of 10 is shown as 10 and 10, while 4 of 10
    // stays 4 and 10. The text takes the current value first and the target second.
    args->At(0) = Runtime::Box(std::min(target, current));
    args->At(1) = Runtime::Box(target);
    return TextUtil::GetFormattedText(kProgressText, args);
}

void RegisterWindow88ConditionClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ProgressHolder, System::Object>(game, "", "ProgressHolder");
    // ConditionFetch is defined in this source file and not in a header, so its registration has
    // to be here as well.
    Runtime::RegisterClass<ConditionFetch, System::Object>(game, "", "ConditionFetch");
}
