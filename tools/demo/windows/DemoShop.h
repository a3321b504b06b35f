// The shop demo, with the player's -window 80 or a scenario's "window 80" line (the shop, window
// 80, opened from the demo's window bundle): at scene start a watcher is made that, once the
// start-up tables hold the demo's goods row 501 and its item, gives the offline player
// kDemoShopCurrency of the goods' currency (resource 1) and a bag of kDemoShopBagCapacity places,
// so that a buy on the goods asks its question (the texts' placeholder values are installed at
// the start, for the goods' name in it). A frame after window 80 shows, window 1 (the game's
// dialog, on the popup layer) is loaded from the prompts bundle the demo data ships (the asset
// loads served from it while it loads, then from the table bundle again). At each show of window
// 1 its texts are logged through the engine's log: "Demo windows: window 1 dialog " and the
// title, the body and the cost dialog's first line (its label and amount, one space between)
// joined by " | ". The dialog's confirm sends the purchase (without a game server the player
// prints the request). When the scenario also has a "payResult <code>" line, once the shop shows
// the demo's recharge product (200) is bought through the payment channel manager's Alipay
// channel, with demo settings and a signing key made for the run (never logged): the native
// signer prints the order text and the payment service's stand-in the signed order it received.
//
// `RegisterDemoShopScripts` registers the classes (with the other demo scripts); `StartDemoShop`
// is a scene-start hook (nothing unless -window or the scenario names window 80). Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>
#include <string>

constexpr uint32_t kDemoShopCurrency = 500;
constexpr uint16_t kDemoShopBagCapacity = 8;

namespace Demo
{
// Gives the player the currency once the tables are in, loads the dialog once the shop shows,
// then logs the dialog's texts at each of its shows.
class ShopDialogWatch : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    bool filled = false;
    // 0 waiting for the shop, 1 the shop shown, 2 loading the dialog, 3 done.
    int32_t dialogLoad = 0;
    int32_t loadStart = 0;
    bool dialogShown = false;
    bool purchaseDone = false;
    static void RegisterClass(Runtime::ClassBuilder<ShopDialogWatch>& builder);
};
} // namespace Demo

// The texts window 1 shows with the cost dialog's first line, joined by " | " (empty when the
// window is not shown).
std::string DemoShopDialogTexts();
void RegisterDemoShopScripts();
bool StartDemoShop(std::string& error);
