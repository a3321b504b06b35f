// The character skills demo, with the player's -window 131:0 (the character skills window, opened
// from the demo's window bundle over the player's first character): at scene start a watcher is
// made that, once the start-up tables give the demo's character template its node table, gives
// the offline player, whose roster is empty without a game server, that character in row 0 with
// the table's first node learned. Without it the window finds no node table for row 0 and goes
// back as it shows.
//
// `RegisterDemoCharacterNodeScripts` registers the classes (with the other demo scripts);
// `StartDemoCharacterNodes` is a scene-start hook (nothing unless the run opens window 131).
// Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <string>

namespace Demo
{
// Gives the player the demo's character once its node table is in.
class CharacterNodesWatch : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    bool filled = false;
    static void RegisterClass(Runtime::ClassBuilder<CharacterNodesWatch>& builder);
};
} // namespace Demo

void RegisterDemoCharacterNodeScripts();
bool StartDemoCharacterNodes(std::string& error);
