// The session demo: with a game host given to the player (-gameHost), the demo stands in for the
// login windows. Once the UI manager built its root it makes window 101 (a "quick start" button,
// centred at (568, 440) window points of the session's 1136 x 640 screen) and window 102, the
// character creation (a name button at (568, 380) that opens the on-screen keyboard, and a create
// button at (568, 470); each button's label is its text of the text table, kDemoQuickStartText,
// kDemoNameText and kDemoCreateText, filled once the tables are in), an empty wait window (3), the game's main screen (window 2, MainHudWindow,
// built in code with its notice marks) with empty
// heads-up windows beside it (8, 49, 51) and the game's chat (103, DemoChat.h), and shows window 101. A tap on quick start asks the server for an account;
// once it is issued the demo logs in with it (closing the quick start's connection first, as the
// login window does); the server's "no character" opens window 102; the typed name (keyboard
// done) and a tap on create create the character, after which the demo logs in again. Each step
// is logged: "Demo session: quick start", "... login guest_1", "... name Brin", "... create Brin".
// The main screen's first show is logged ("Demo session: main screen shown").
// The main screen's function buttons and the dialog's buttons answer taps through the listeners
// their prefabs store on their clicks (a dialog button presses its index).
// The main screen's bundle also brings the game's shop (window 80) and dialog (window 1): a tap
// on the main screen's second button (at (922, 220)) opens the shop ("Demo session: shop shown")
// on its kind-1 page, whose first goods cell's buy button (at (479, 349)) asks the game's
// single-unit dialog, whose right button (at (775, 416)) sends the purchase (3/10). The shop's
// handling of the world's reply prints the purchase and the amount its header's first currency
// slot shows after the redraw ("Demo session: shop bought item 301 x1, amount shown 460"); the
// next frame is kept as "shop.png" in the documents folder ("Demo session: shop frame kept as
// shop.png at frame <n>") and the shop is closed two frames later ("Demo session: shop closed").
// The dialog's body text, read from its text component, is logged at each of its shows ("Demo
// session: dialog shows \"Buy Iron Blade?\"").
// While a shown shop is open the battle waits; in a desktop window (the player's -desktop) it also
// waits 30 s of game time after the main screen's first show, so that a person can open the shop.
// Once logged in (and the start-up tables in) the demo asks for a battle of the loopback world's
// wave stage ("Demo session: battle 70002"), which the battle managers play to its end on auto;
// its result line ("Battle: stage 70002 result 1 rounds <n> elapsed <s>") is logged, and the
// rewards the world sends after it ("Battle result: grade <g> rewards <list>"); so are the frames
// of the battle screen's first show, of its first resolved action and of the result ("Demo
// session: battle shown at frame <n>", "... battle action at frame <n>", "... battle result at
// frame <n>").
// When the login window shows again after a login (the lost-connection dialog's button returns
// there), the demo logs in again with the stored account on a new connection to the same host
// ("Demo session: back at the login", then "... login <account>"), and the main screen's next
// show is logged again.
// The main screen's load: the sprite lists first (their own bundle), then the main window and the
// other windows from the main screen's bundle, which the second login waits for; from then on the
// loads come from that bundle (entering the world's map: its tables, cells, templates and ground,
// its units' and actors' models) until the battle's. Once the world's map is entered with its
// cells built and the actors it listed standing there (and no shop open), the demo puts the main
// camera behind the main actor, logs the cells ("Demo session: world cells 101 ... shown, ground
// shown, actors in at frame <n>") and keeps the frame as "world.png" in the documents folder; the
// battle waits for that while the world's map is coming in.
// Without a game host nothing is made. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/ui/events/EventInterfaces.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class UIMgr;

namespace NuvraEngine
{
class TouchScreenKeyboard;
}

namespace Demo
{
// Its kind: 0 quick start, 1 the name (opens the keyboard), 2 create.
class SessionButton : public NuvraEngine::MonoBehaviour, public NuvraEngine::UI::IPointerClickHandler
{
public:
    void OnPointerClick(NuvraEngine::UI::PointerEventData*) override;
    int32_t kind = 0;
    // The text id of its label, until the label shows it (0: filled).
    uint32_t labelText = 0;
    static void RegisterClass(Runtime::ClassBuilder<SessionButton>& builder);
};

// Follows the session and drives the demo's next step.
class SessionDriver : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<SessionDriver>& builder);
};
} // namespace Demo

// The text ids of the labels of the demo's login windows (the demo data's text table has them).
constexpr uint32_t kDemoQuickStartText = 960001;
constexpr uint32_t kDemoNameText = 960002;
constexpr uint32_t kDemoCreateText = 960003;

// The rows of the demo data's text table the login windows' labels show.
std::vector<std::pair<uint32_t, std::u16string>> DemoLoginTextRows();

// Makes the demo's login windows under the UI manager's root and registers them: window 101 with
// its quick start button and window 102 (hidden) with its name and create buttons, as the
// session makes them once the root is built. Main thread; the session's scripts registered.
void MakeDemoLoginWindows(UIMgr* ui);
// Each demo button's label shows its text of the text table once the table has it.
void FillDemoSessionLabels(UIMgr* ui);

void RegisterDemoSessionScripts();
// A scene-start hook: starts the demo when a game host is set.
bool StartDemoSession(std::string& error);
