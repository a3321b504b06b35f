/*
 * Prepares an offline shop run and reports the purchase question it leads to. A watcher component
 * fills the player's purse once the tables hold the demo goods, then loads the dialog window after
 * the shop is visible, swapping the asset bundle for the time of the load. From then on it can
 * also start one scripted Alipay purchase, and it logs the dialog's texts each time the dialog
 * appears. All progress is kept in the watcher's fields, so each Update picks up where the last
 * one stopped.
 */
#include "tools/demo/windows/DemoShop.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/pay/PayChannelMgr.h"
#include "game/framework/pay/PaySettings.h"
#include "game/framework/update/ShippedBundleAssets.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowLoadTask.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/prompts/CostDialog.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/views/ShopWindow.h"
#include "game/world/startup/PlaceholderSources.h"
#include "game/world/startup/StartupTableLoad.h"
#include "tools/demo/windows/DemoPrompts.h"
#include "tools/demo/windows/DemoSigningKey.h"
#include "tools/demo/windows/DemoWindows.h"
#include "tools/windows/PromptWindowPrefabs.h"
#include "tools/windows/ShopPrefabs.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"


namespace
{
// The demo data's goods row and its item (the item table names it).
constexpr uint16_t kDemoGoods = ShopDemoGoods::kDemoGoods;
constexpr uint16_t kDemoGoodsItem = ShopDemoGoods::kDemoGoodsItem;
constexpr uint8_t kDemoGoodsCurrency = 1;
// Frames the dialog's load may take before the watcher puts the table bundle back and goes on
// without it.
constexpr int32_t kDialogLoadFrames = 60;

// The demo data's recharge product the Alipay purchase buys.
constexpr int32_t kDemoChargeProduct = ShopDemoGoods::kChargeProduct;

// A "<tick> payResult <code>" line of the -scenario file asks for the Alipay purchase.
bool AsksForThePurchase()
{
    return !DemoScenarioArguments("payResult").empty();
}

// Buys the demo's recharge product through the Alipay channel, with demo settings and the run's
// key; false while the product table is not in yet.
bool BuyTheDemoChargeProduct()
{
    ChargeRecord record;
    // This test comes before any setting is touched, so a false result leaves nothing half done
    // and the caller can try again on the next frame.
    if (!DataMgr::get_Instance()->TryGetChargeRecord(kDemoChargeProduct, record))
        return false;
    // A pay settings file of the run's documents folder is read first: the demo's own Alipay
    // settings stand over it.
    PayChannelMgr::Get().LoadSettings();
    PayChannelSettings settings;
    settings.appId = "demo-app";
    settings.merchantId = "demo-merchant";
    settings.partnerId = "2088000000000200";
    settings.sellerId = "seller@demo.example";
    settings.notifyUrl = "https://127.0.0.1/alipay-notify";
    settings.signKey = MakeDemoSigningKey();
    // Config ids count from 1 and the array from 0, hence the minus one.
    PaySettings::configs[PaySettings::kAlipayConfigId - 1] = settings;
    // A run without a game session has not wired the payment channels to the game yet.
    InstallPaymentHooks();
    NuvraEngine::Debug::Log(System::String::NewUtf8(
        ("Demo windows: Alipay purchase of charge item " + std::to_string(kDemoChargeProduct)).c_str()));
    // Settings and hooks have to be in place before this call. The true returned after it means
    // that the purchase was started, not that it went through.
    PayChannelMgr::Get().Pay(kDemoChargeProduct, PayChannelMgr::kAlipayKind);
    return true;
}

// Both the item and the goods row that sells it must be there, because filling the purse happens
// only once and is not repeated for late tables.
bool TablesHoldTheGoods()
{
    DataMgr* data = DataMgr::get_Instance();
    if (!IsStartupTableLoadSettled() || data->GetItemTable() == nullptr || !data->HasItem(kDemoGoodsItem))
        return false;
    auto* goods = data->GetFeatureListRows();
    // The null check sits in the loop's condition, so a missing goods table runs no round and
    // falls through to false.
    for (int32_t i = 0; goods != nullptr && i < goods->GetCount(); ++i)
        if (goods->Get(i).id == kDemoGoods)
            return true;
    return false;
}

void FillDemoPurse()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetResourceAmount(kDemoGoodsCurrency, kDemoShopCurrency);
    player->SetBagCapacity(kDemoShopBagCapacity);
    // Comes last so that the bag manager loads after the new capacity has been stored in the
    // player data.
    BagMgr::get_Instance()->LoadFromPlayerData();
}

std::string Utf8Of(System::String* text)
{
    return text != nullptr ? System::String::ToUtf8(text) : std::string();
}

std::string TextOf(NuvraEngine::UI::Text* text)
{
    return NuvraEngine::Object::op_Implicit(text) ? Utf8Of(text->get_text()) : std::string();
}
} // namespace

// Empty means that the dialog is not visible, which the watcher relies on to tell an appearance
// from a dialog that was already open. A visible dialog never gives an empty result, since the
// separator is always in it.
std::string DemoShopDialogTexts()
{
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    DialogWindow* dialog = nullptr;
    if (ui == nullptr || !ui->IsWindowVisible(DialogWindow::kWindowId) || !ui->TryGetWindow(DialogWindow::kWindowId, dialog))
        return {};
    std::string texts = TextOf(dialog->messageTitle) + " | " + TextOf(dialog->messageBody);
    // Only the first cost line is read, and only while it is shown: title "A", body "B" and a line
    // "Gold" with "50" give "A | B | Gold 50".
    const CostLine& line = CostDialog::get_Instance()->GetLine(0);
    if (line.IsShown())
        texts += " | " + Utf8Of(line.label) + " " + Utf8Of(line.amount);
    return texts;
}

namespace Demo
{
void ShopDialogWatch::Update()
{
    // Nothing else happens until the purse is filled, so neither the dialog's load nor the
    // purchase can run ahead of the tables.
    if (!filled)
    {
        if (!TablesHoldTheGoods())
            return;
        FillDemoPurse();
        filled = true;
    }
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    if (ui == nullptr)
        return;
    // 0 waits for the shop, 1 starts the load, 2 waits for it, and 3 is the end. An Update handles
    // one state at most, so a shop seen in this frame starts the load in the next.
    switch (dialogLoad)
    {
    case 0:
        // The window run serves the window bundle until the shop shows: the dialog loads after.
        if (ui->IsWindowVisible(ShopWindow::kWindowId))
            dialogLoad = 1;
        break;
    case 1:
        // A dialog that is already loaded goes straight to the end state, with the installed
        // bundle left as it is.
        if (ui->GetWindow(DialogWindow::kWindowId) != nullptr)
        {
            dialogLoad = 3;
            break;
        }
        // Must come before the load task starts, as the task takes the window's prefab from this
        // bundle.
        ShippedBundleAssets::Install(DemoRawFileUrl(kPromptPrefabBundleFile));
        CoroutineMgr::StartRoutine(
            Runtime::New<WindowLoadTask>(ui, System::String::NewUtf8("UI001Dialog"), UILayer::Popup));
        loadStart = NuvraEngine::Time::get_frameCount();
        dialogLoad = 2;
        break;
    case 2:
        if (ui->GetWindow(DialogWindow::kWindowId) == nullptr &&
            NuvraEngine::Time::get_frameCount() < loadStart + kDialogLoadFrames)
            break;
        // Reached on success and on timeout alike, so the prompts bundle does not stay installed.
        // A timeout only adds a log line; the watcher goes on without the dialog.
        ShippedBundleAssets::Install(DemoRawFileUrl(kTableBundleFile));
        if (ui->GetWindow(DialogWindow::kWindowId) == nullptr)
            NuvraEngine::Debug::Log(System::String::NewUtf8("Demo windows: window 1 not loaded"));
        dialogLoad = 3;
        break;
    default:
        break;
    }
    // A state other than 0 means that the shop has been visible. The flag takes the method's
    // result, so the purchase is tried on each frame until the product is found and then not
    // again.
    if (dialogLoad != 0 && !purchaseDone && AsksForThePurchase())
        purchaseDone = BuyTheDemoChargeProduct();
    const std::string texts = DemoShopDialogTexts();
    // Logs only on the change from hidden to visible; texts that change while the dialog stays
    // open are not logged again. Once it has been seen hidden, the next showing gets a new line.
    if (!texts.empty() && !dialogShown)
        NuvraEngine::Debug::Log(System::String::NewUtf8(("Demo windows: window 1 dialog " + texts).c_str()));
    dialogShown = !texts.empty();
}

void ShopDialogWatch::RegisterClass(Runtime::ClassBuilder<ShopDialogWatch>& builder)
{
    builder.Field("filled", &ShopDialogWatch::filled);
    builder.Field("dialogLoad", &ShopDialogWatch::dialogLoad);
    builder.Field("loadStart", &ShopDialogWatch::loadStart);
    builder.Field("dialogShown", &ShopDialogWatch::dialogShown);
    builder.Field("purchaseDone", &ShopDialogWatch::purchaseDone);
    builder.Method<&ShopDialogWatch::Update>("Update");
}
} // namespace Demo

void RegisterDemoShopScripts()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterShopViewClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Demo::ShopDialogWatch, NuvraEngine::MonoBehaviour>(game, "Demo", "ShopDialogWatch");
}

bool StartDemoShop(std::string&)
{
    static bool s_Started = false;
    // Not asking for the shop is a normal outcome and returns true, without placeholder sources or
    // a watcher being set up.
    if (s_Started || !DemoAsksForWindow(ShopWindow::kWindowId))
        return true;
    s_Started = true;
    // The purchase question names the goods through its argument placeholder.
    InstallPlaceholderSources();
    Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Demo Shop"))->AddComponent<Demo::ShopDialogWatch>();
    return true;
}
