// Group-3 priced-action and shop messages of arbitrary bytes through the client's dispatch: the
// priced-action entries (3/30), perform results (3/31) and price pushes (3/32), the mystery
// shop's goods (3/34), the purchase (3/10) and sale (3/4) replies, window 18's submit result
// (3/16), the answers to a plain draw (3/11, with a draw waiting), the pool selection (3/25), the
// grants (3/100), the counter notices (3/102) and the entry upgrade's reply (3/15), with requests pending and a perform
// outstanding, and the draw-pool table file with the pools and rows read over it. The first input
// byte picks the input (mod the count). No connection:
// requests end in the connection-lost dialog. A crash, a hang, a sanitizer report, an entry under
// another id, a draw still waiting after its answer, mystery goods whose sold-out flags do not pair with them, or a pool table taken
// with more rows than the file holds is a finding.
#include "GameFuzzSetup.h"

#include "game/data/DataMgr.h"
#include "game/data/TableParser.h"
#include "game/data/records/HeroStepRow.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/shop/DrawPoolMgr.h"
#include "game/features/shop/ShopMgr.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
// 0: the draw-pool table file rather than a message.
constexpr size_t kPoolRowBytes = 25;
constexpr uint8_t kSubtypes[] = {30, 31, 32, 34, 10, 4, 16, 0, 11, 25, 100, 15, 102};

System::ArrayOf<uint8_t>* Bytes(const uint8_t* data, size_t size)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    return bytes;
}

void FuzzPoolTable(const uint8_t* data, size_t size)
{
    DataMgr* tables = DataMgr::get_Instance();
    try
    {
        System::ArrayOf<HeroStepRow>* rows = TableParser::LoadDataTable30(Bytes(data, size));
        DrawPoolMgr::SetPoolTable({});
        tables->StoreHeroStepRows(rows);
        if (static_cast<size_t>(DrawPoolMgr::GetPoolRowCount()) * kPoolRowBytes + 4 > size)
            std::abort();
    }
    catch (System::Exception*)
    {
    }
    DrawPoolMgr* pools = DrawPoolMgr::get_Instance();
    DrawPoolMgr::CurrentPool();
    pools->SetSelectedTab(size > 0 ? data[0] : 1);
    pools->IsSelectedRowFlagged();
    pools->RebuildGradeRows(size > 4 ? data[4] : 1);
    DrawPoolMgr::SetPoolTable({});
}

bool InitializeGroup3Fuzz()
{
    InitializeGameFuzzEngine("Group 3 Priced Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    AttachGameFuzzUI();
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeGroup3Fuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    PaidActionMgr* paid = PaidActionMgr::get_Instance();
    // A request waiting for 3/30 and a known entry, as a running game has them.
    if (paid->GetPendingCount() < 4)
        paid->RequestOne(static_cast<ActionId>(data[0]), nullptr, true, 0);
    paid->SetEntry(9, 1, 0, 0, 0);
    const uint8_t subtype = kSubtypes[data[0] % std::size(kSubtypes)];
    DrawPoolMgr* pools = DrawPoolMgr::get_Instance();
    if (subtype == DrawPoolMgr::kDrawSubtype && !pools->IsBusy())
        pools->RequestDraw(1, 0);
    if (subtype == 0)
        FuzzPoolTable(data + 1, size - 1);
    else
        DispatchGameFuzzFrame(3, subtype, data + 1, size - 1);
    if (subtype == DrawPoolMgr::kDrawSubtype && pools->IsBusy())
        std::abort();
    pools->ClearBusy();
    for (int32_t id = 0; id < 256; ++id)
    {
        PaidActionEntry entry{};
        if (paid->TryGetEntry(static_cast<uint8_t>(id), entry) && entry.id != id)
            std::abort();
    }
    ShopMgr* shop = ShopMgr::get_Instance();
    if (shop->StockIds->GetCount() != shop->StockSold->GetCount())
        std::abort();
    shop->PageKind = data[0] & 1 ? ShopMgr::kMysteryMode : 0;
    shop->UpdateRefreshCountdown();
    shop->RefreshRequested = false;
    return 0;
}
