// The bag demo, with the player's -window 71 (the bag, window 71, opened from the demo's window
// bundle): at scene start a watcher is made that, once the start-up tables hold the demo's item
// rows, gives the offline player a bag of kDemoBagCapacity places holding the three demo items
// (the blade 301, a stack of five draughts 302 and the cap 310, in that order; the item table the
// demo data ships names them) and loads the bag manager from it. While window 71 is shown, every
// change of its detail card's texts is logged through the engine's log, one line each: "Demo
// windows: window 71 card " and the texts the card shows (name, description, stats, required
// level, flag, state and count, those that are shown and not empty) joined by " | ". The window
// fills the card with its first entry when it opens; a tap on another entry's cell logs that
// entry's card.
//
// `RegisterDemoBagScripts` registers the classes (with the other demo scripts); `StartDemoBag`
// is a scene-start hook (nothing without -window 71). Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>
#include <string>

constexpr uint16_t kDemoBagCapacity = 8;

namespace Demo
{
// Fills the bag once the tables are in, then logs the texts of window 71's card when they change.
class BagCardWatch : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    bool filled = false;
    System::String* lastCard = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<BagCardWatch>& builder);
};
} // namespace Demo

// The texts the card of window 71 shows, joined by " | " (empty when the window is not shown or
// its card has no name).
std::string DemoBagCardTexts();
void RegisterDemoBagScripts();
bool StartDemoBag(std::string& error);
