// The content-update demo: `Demo::ContentUpdateDemo` (demo assembly, namespace "Demo", base
// NuvraEngine.MonoBehaviour) stands in for the game's main component: in Start it runs the
// start-up sequence (server list, content update into the persistent folder, then the start-up
// table loading of TableLoadDemo when the demo ships the table bundle) and, when the sequence
// ends, prints one line, "nuvra-player: content update: fail state <n>, groups <n>, bytes <n>"
// (groups unpacked and bytes received by this run), and asks the engine to quit, once the table
// loading has settled when it runs.
//
// ConfigureContentUpdateDemo points the content addresses at a host ("127.0.0.1:port"); call it
// before the engine starts. RegisterContentUpdateDemo registers the game framework's classes, the
// pack unpacker, the start-up routine and the demo class (after the scripting runtime started,
// before the script manager loads); StartContentUpdateDemo puts the component on a new game
// object once the first scene is loaded. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <string>

namespace Demo
{
class ContentUpdateDemo : public NuvraEngine::MonoBehaviour
{
public:
    void Start();
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<ContentUpdateDemo>& builder);
};
} // namespace Demo

void ConfigureContentUpdateDemo(const std::string& contentHost);
void RegisterContentUpdateDemo();
void StartContentUpdateDemo();
