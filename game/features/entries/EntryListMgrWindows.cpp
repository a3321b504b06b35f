// EntryListMgr: the hand-offs between the entry windows and the free count of priced action 29.
#include "game/features/entries/EntryListMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowArgs.h"
#include "game/features/entries/FunctionMenuMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

namespace
{
UIMgr* Ui() { return UIMgr::get_Instance(); }

constexpr uint8_t kEntryGroup = 4;
constexpr uint8_t kTrainingSubtype = 22;
} // namespace

// The closure of RequestFreeCount: the action id it asked for and the manager it answers.
class FreeCountRequest final : public System::Object
{
public:
    uint8_t actionId = EntryListMgr::kFreeActionId;
    EntryListMgr* manager = nullptr;

    // A failed reply, or one without an entry for the asked action, returns without calling the
    // manager, so the count known before stays.
    void OnPair(bool ok, PairVarEntries* entries)
    {
        if (!ok || entries == nullptr || manager == nullptr)
            return;
        PairVarEntry entry{};
        if (entries->TryGetValue(actionId, entry))
            manager->OnFreeCountPair(entry.first, entry.second);
    }

    static void RegisterClass(Runtime::ClassBuilder<FreeCountRequest>& builder)
    {
        builder.Field("actionId", &FreeCountRequest::actionId);
        builder.Field("manager", &FreeCountRequest::manager);
    }
};

// Reserves before it fires, so a listener that reads the reservation during the event sees the new
// place.
void EntryListMgr::AssignSlot(uint8_t row, int32_t place)
{
    SetReservedRow(row, place);
    slotAssignments.Fire(EntrySlotAssigned{row, place});
}

void EntryListMgr::ShowEntryInWindow15(uint8_t row)
{
    // A data id of 0 marks an empty row: the call ends before the selection changes or a window
    // opens.
    if (PlayerDataMgr::get_Instance()->GetUnitRow(row).dataId == 0)
        return;
    selectedRow = row;
    Ui()->OpenWindow(kEntryWindowId, WindowArgs({}));
}

void EntryListMgr::ShowEntryInWindow15Rebuilt(uint8_t row)
{
    if (PlayerDataMgr::get_Instance()->GetUnitRow(row).dataId == 0)
        return;
    selectedRow = row;
    // The third argument 0 keeps row 0 in the list. The rebuild comes before the open call, so the
    // window starts on the fresh list.
    RebuildEntryList(0, 0, 0, 0);
    Ui()->OpenWindow(kEntryWindowId, WindowArgs({}));
}

// The window arguments carry only 0; value, mode and callback are left in these fields instead and
// must be in place before the window opens. Mode 0 goes through ShowWindow, another mode through
// OpenWindow.
void EntryListMgr::OpenDetailWindow(int32_t value, int32_t mode, EntryWindowCallback* callback)
{
    detailCallback = callback;
    detailValue = value;
    detailMode = mode;
    detailFlag = false;
    if (mode != 0)
        Ui()->OpenWindow(kDetailWindowId, WindowArgs({0}));
    else
        Ui()->ShowWindow(kDetailWindowId, WindowArgs({0}));
}

void EntryListMgr::OpenWindow17WithTarget(int32_t value, EntryWindowCallback* callback)
{
    detailCallback = callback;
    detailValue = value;
    detailMode = 0;
    detailFlag = false;
    Ui()->ShowWindow(kDetailWindowId, WindowArgs({0}));
}

void EntryListMgr::OpenWindow17WithTargetFlagged(int32_t value, EntryWindowCallback* callback)
{
    OpenWindow17WithTarget(value, callback);
    // Set last because OpenWindow17WithTarget clears the flag; anything that runs inside its
    // ShowWindow call still reads false.
    detailFlag = true;
}

// The leading argument 1 tells a foreign entry from the 0 that OpenDetailWindow passes. The
// callback is not touched here, so one stored earlier stays in force; ShowForeignEntryRecord sets
// its own first.
void EntryListMgr::ShowForeignEntry(const PlayerRow& row, const UnitStats& extra, System::Object* object, int32_t mode)
{
    detailMode = mode;
    foreignRow = row;
    foreignExtra = extra;
    foreignObject = object;
    detailFlag = false;
    Ui()->ShowWindow(kDetailWindowId, WindowArgs({1, 0}));
}

void EntryListMgr::ShowForeignEntryRecord(const PlayerRow& row, const UnitStats& extra, System::Object* object,
                                          EntryWindowCallback* callback)
{
    detailCallback = callback;
    ShowForeignEntry(row, extra, object, 0);
}

void EntryListMgr::GetForeignEntry(PlayerRow& row, UnitStats& extra, System::Object*& object) const
{
    row = foreignRow;
    extra = foreignExtra;
    object = foreignObject;
}

void EntryListMgr::InvokeDetailCallback()
{
    // The callback stays stored after the call, so a second call invokes it again unless another
    // one has replaced it.
    if (detailCallback != nullptr)
        detailCallback->Invoke();
}

// Only raises flags and clears none: subtypes 1 and 2 mark the rows changed, while subtype 3
// counts with kind 7 alone, so 3 with kind 6 does nothing.
void EntryListMgr::OnUnitTableMessage(uint8_t subtype, uint8_t kind)
{
    EntryListMgr* lists = get_Instance();
    if (subtype == 1 || subtype == 2)
        lists->rowsChanged = 1;
    else if (subtype == 3 && kind == 7)
        lists->noticeFlag = 1;
}

void EntryListMgr::ShowWindow39(int32_t a, int32_t b, int32_t c)
{
    Ui()->ShowWindow(kChoiceWindowId, WindowArgs({a, b, c}));
}

void EntryListMgr::RequestFreeCount()
{
    // The delegate is bound to this object, which carries the action id and the manager through to
    // OnPair when the reply comes.
    auto* request = Runtime::New<FreeCountRequest>();
    request->manager = this;
    PlayerVarMgr::get_Instance()->RequestOneOf4_106(
        kFreeActionId, static_cast<PairVarCallback*>(
                           System::Delegate::Of<&FreeCountRequest::OnPair>(Runtime::ClassOf<PairVarCallback>(), request)));
}

// There is no test for an open window: the event fires either way, and it is up to the subscribers
// to react.
void EntryListMgr::RefreshWindow15IfOpen() { trainingReplies.Fire(EntryTrainingReply{}); }

void EntryListMgr::RefreshWindow33IfOpen() { treePointsChanges.Fire(EntryTreePointsChange{}); }

void EntryListMgr::OnTrainingResult(Packet& packet)
{
    // ReadByte needs one byte, so an empty body is dropped first. Only the value 1 fires the
    // refresh.
    if (packet.body.Remaining() < 1)
        return;
    if (PacketCodec::ReadByte(packet.body) == 1)
        get_Instance()->RefreshWindow15IfOpen();
}

void EntryListMgr::OnTreePointsStored()
{
    get_Instance()->RefreshWindow33IfOpen();
}

void EntryListMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kEntryGroup, kTrainingSubtype, &OnTrainingResult);
}

void RegisterEntryHandOffClasses(Runtime::Image* game)
{
    // Registered as a value type because the menu's array holds the rows themselves, and
    // FunctionMenuMgr edits them in place through At.
    Runtime::RegisterValueType<FunctionMenuRow>(game, "", "FunctionMenuRow");
    Runtime::RegisterClass<FunctionMenuMgr, System::Object>(game, "", "FunctionMenuMgr");
    Runtime::RegisterClass<HudBadgeRefresh, System::Object>(game, "", "HudBadgeRefresh");
    Runtime::RegisterClass<EntryWindowCallback, System::MulticastDelegate>(game, "", "EntryWindowCallback");
    Runtime::RegisterClass<EntryPickCallback, System::MulticastDelegate>(game, "", "EntryPickCallback");
    Runtime::RegisterClass<FreeCountRequest, System::Object>(game, "", "FreeCountRequest");
}
