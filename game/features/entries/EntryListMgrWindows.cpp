// EntryListMgr: the hand-offs between the entry windows and the free count of priced action 29.
#include "game/features/entries/EntryListMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/entries/FunctionMenuMgr.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/features/entries/views/UnitInfoWindow.h"
#include "game/features/entries/views/UnitRecyclePage.h"
#include "game/features/entries/views/UnitListWindow.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/features/entries/views/LevelUpTab.h"
#include "game/features/entries/views/MaterialSlots.h"
#include "game/features/entries/views/StarUpTab.h"
#include "game/features/entries/views/TitleUpTab.h"
#include "game/features/entries/views/UnitTitleBonusWindow.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/talents/views/TalentTreeWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

#include <initializer_list>

namespace
{
System::ArrayOf<int32_t>* Args(std::initializer_list<int32_t> values)
{
    System::ArrayOf<int32_t>* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (int32_t value : values)
        args->At(i++) = value;
    return args;
}

UIMgr* Ui() { return UIMgr::get_Instance(); }

// The cached window while it is alive; else the registered window of its id when it is of the
// window's class (else null), cached.
template <class Window>
Window* CachedWindow(Window*& cache)
{
    if (NuvraEngine::Object::op_Implicit(cache))
        return cache;
    cache = nullptr;
    if (UIMgr::HasInstance())
        Ui()->TryGetWindow(Window::kWindowId, cache);
    if (!NuvraEngine::Object::op_Implicit(cache))
        cache = nullptr;
    return cache;
}

constexpr uint8_t kEntryGroup = 4;
constexpr uint8_t kTrainingSubtype = 22;
} // namespace

// The closure of RequestFreeCount: the action id it asked for and the manager it answers.
class FreeCountRequest final : public System::Object
{
public:
    uint8_t actionId = EntryListMgr::kFreeActionId;
    EntryListMgr* manager = nullptr;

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

void EntryListMgr::AssignSlot(uint8_t row, int32_t place)
{
    SetReservedRow(row, place);
    UnitUpgradeWindow* window22 = nullptr;
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(UnitUpgradeWindow::kWindowId, window22) ||
        !NuvraEngine::Object::op_Implicit(window22))
        return;
    if (window22->mode == UnitUpgradeMode::Title)
    {
        if (auto* tab = dynamic_cast<TitleUpTab*>(window22->tab1); tab != nullptr)
            tab->Reopen();
    }
    else if (window22->mode == UnitUpgradeMode::Star && window22->currentTab != nullptr &&
             window22->currentTab == window22->tab2)
        StarUpTab::OnMaterialChosen();
}

void EntryListMgr::ShowEntryInWindow15(uint8_t row)
{
    if (PlayerDataMgr::get_Instance()->GetUnitRow(row).dataId == 0)
        return;
    selectedRow = row;
    Ui()->OpenWindow(kEntryWindowId, Args({}));
}

void EntryListMgr::ShowEntryInWindow15Rebuilt(uint8_t row)
{
    if (PlayerDataMgr::get_Instance()->GetUnitRow(row).dataId == 0)
        return;
    selectedRow = row;
    RebuildEntryList(0, 0, 0, 0);
    Ui()->OpenWindow(kEntryWindowId, Args({}));
}

void EntryListMgr::OpenDetailWindow(int32_t value, int32_t mode, EntryWindowCallback* callback)
{
    detailCallback = callback;
    detailValue = value;
    detailMode = mode;
    detailFlag = false;
    if (mode != 0)
        Ui()->OpenWindow(kDetailWindowId, Args({0}));
    else
        Ui()->ShowWindow(kDetailWindowId, Args({0}));
}

void EntryListMgr::OpenWindow17WithTarget(int32_t value, EntryWindowCallback* callback)
{
    detailCallback = callback;
    detailValue = value;
    detailMode = 0;
    detailFlag = false;
    Ui()->ShowWindow(kDetailWindowId, Args({0}));
}

void EntryListMgr::OpenWindow17WithTargetFlagged(int32_t value, EntryWindowCallback* callback)
{
    OpenWindow17WithTarget(value, callback);
    detailFlag = true;
}

void EntryListMgr::ShowForeignEntry(const PlayerRow& row, const UnitStats& extra, System::Object* object, int32_t mode)
{
    detailMode = mode;
    foreignRow = row;
    foreignExtra = extra;
    foreignObject = object;
    detailFlag = false;
    Ui()->ShowWindow(kDetailWindowId, Args({1, 0}));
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
    if (detailCallback != nullptr)
        detailCallback->Invoke();
}

void EntryListMgr::OnUnitTableMessage(uint8_t subtype, uint8_t kind)
{
    EntryListMgr* lists = get_Instance();
    if (subtype == 1 || subtype == 2)
        lists->rowsChanged = 1;
    else if (subtype == 3 && kind == 7)
        lists->noticeFlag = 1;
}

void EntryListMgr::ShowWindow39(int32_t a, int32_t b, int32_t c) { Ui()->ShowWindow(kChoiceWindowId, Args({a, b, c})); }

void EntryListMgr::RequestFreeCount()
{
    auto* request = Runtime::New<FreeCountRequest>();
    request->manager = this;
    PlayerVarMgr::get_Instance()->RequestOneOf4_106(
        kFreeActionId, static_cast<PairVarCallback*>(
                           System::Delegate::Of<&FreeCountRequest::OnPair>(Runtime::ClassOf<PairVarCallback>(), request)));
}

UnitTrainingWindow* EntryListMgr::GetWindow15() { return CachedWindow(window15); }

UnitListWindow* EntryListMgr::GetWindow16() { return CachedWindow(window16); }

RecycleWindow* EntryListMgr::GetWindow18() { return CachedWindow(window18); }

TalentTreeWindow* EntryListMgr::GetWindow33() { return CachedWindow(window33); }

void EntryListMgr::RefreshWindow15IfOpen()
{
    if (UnitTrainingWindow* window = GetWindow15())
        window->OnTrainingReply();
}

void EntryListMgr::RefreshWindow33IfOpen()
{
    if (TalentTreeWindow* window = GetWindow33())
        window->RefreshPoints();
}

void EntryListMgr::OnTrainingResult(Packet& packet)
{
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
    TitleUpTab::RegisterHandlers();
}

void RegisterEntryListWindowClasses(Runtime::Image* game)
{
    Runtime::RegisterClass<UnitTrainingWindow, WindowBase>(game, "", "UnitTrainingWindow");
    Runtime::RegisterClass<UnitListWindow, WindowBase>(game, "", "UnitListWindow");
    RegisterUnitListClasses(game);
    Runtime::RegisterValueType<TabSlotWidgets>(game, "", "TabSlotWidgets");
    Runtime::RegisterValueType<IconSlotWidgets>(game, "", "IconSlotWidgets");
    RegisterUnitInfoClasses(game);
    Runtime::RegisterClass<RecycleWindow, WindowBase>(game, "", "RecycleWindow");
    RegisterRecyclePageClasses(game);
    Runtime::RegisterValueType<RecycleCellWidgets>(game, "", "RecycleCellWidgets");
    Runtime::RegisterValueType<RecycleTraySlot>(game, "", "RecycleTraySlot");
    Runtime::RegisterClass<CellToggleClosure, System::Object>(game, "", "CellToggleClosure");
    Runtime::RegisterClass<TraySlotClosure, System::Object>(game, "", "TraySlotClosure");
    Runtime::RegisterClass<RecycleCellLine, NuvraEngine::MonoBehaviour>(game, "", "RecycleCellLine");
    Runtime::RegisterClass<RecycleTrayLine, NuvraEngine::MonoBehaviour>(game, "", "RecycleTrayLine");
    Runtime::RegisterClass<UnitUpgradeWindow, WindowBase>(game, "", "UnitUpgradeWindow");
    RegisterUnitUpgradeClasses(game);
    RegisterLevelUpTabClasses(game);
    RegisterTitleUpTabClasses(game);
    RegisterUnitTitleBonusClasses(game);
    RegisterStarUpTabClasses(game);
    RegisterMaterialSlotClasses(game);
    Runtime::RegisterValueType<FunctionMenuRow>(game, "", "FunctionMenuRow");
    Runtime::RegisterClass<FunctionMenuMgr, System::Object>(game, "", "FunctionMenuMgr");
    Runtime::RegisterClass<HudBadgeRefresh, System::Object>(game, "", "HudBadgeRefresh");
    Runtime::RegisterClass<EntryWindowCallback, System::MulticastDelegate>(game, "", "EntryWindowCallback");
    Runtime::RegisterClass<EntryPickCallback, System::MulticastDelegate>(game, "", "EntryPickCallback");
    Runtime::RegisterClass<FreeCountRequest, System::Object>(game, "", "FreeCountRequest");
}
