// The player card demo, with the player's -window 108 or a scenario's "window 108" line (the card,
// window 108, opened from the demo's window bundle): at scene start the card's manager is given the demo's other player (id
// kDemoCardPlayerId, "Brin", level 37, number 98765), whose card the window shows once it opens; a
// watcher then names the card's cloned action buttons by their places in the card's grid of two
// rows of four (PlayerCardLayouts.h: "Add friend" first, at the top left) and logs the card once through the engine's log: "Demo
// windows: window 108 card " and the name, level and number labels and the shown buttons'
// captions, joined by " | ". The card's actions send their requests as the client sends them (a
// run without a game server prints each one).
//
// `RegisterDemoPlayerCardScripts` registers the classes (with the other demo scripts);
// `StartDemoPlayerCard` is a scene-start hook (nothing unless -window or the scenario opens 108).
// Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>
#include <string>

constexpr uint32_t kDemoCardPlayerId = 4242;

namespace Demo
{
// Lays the card's buttons out and logs the card once it shows.
class PlayerCardWatch : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    bool logged = false;
    static void RegisterClass(Runtime::ClassBuilder<PlayerCardWatch>& builder);
};
} // namespace Demo

// The card's labels and the shown buttons' captions joined by " | " (empty when window 108 is not
// shown or has no buttons yet).
std::string DemoPlayerCardTexts();
void RegisterDemoPlayerCardScripts();
bool StartDemoPlayerCard(std::string& error);
