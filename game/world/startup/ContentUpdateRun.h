// The game's content-update run: `ContentUpdateRun` (the game's assembly, base
// NuvraEngine.MonoBehaviour) stands in for the game's main component: in Start it runs the
// start-up sequence (server list, content update into the persistent folder, then the start-up
// table loading of StartupTableLoad when the application ships the table bundle) and, when the
// sequence ends, prints one line, "nuvra-player: content update: fail state <n>, groups <n>,
// bytes <n>" (groups unpacked and bytes received by this run; after a failed fetch "; <address>:
// <error>" of the first one), and asks the engine to quit, once the table loading has settled
// when it runs. ReportUnfinishedContentUpdate prints the line with "not finished, " after
// "content update: " when the sequence has not ended (a run that stops first).
//
// ConfigureContentUpdateRun points the content addresses at a host ("127.0.0.1:port"); call it
// before the engine starts. RegisterContentUpdateRun registers the game framework's classes, the
// pack unpacker, the start-up routine and the run's class (after the scripting runtime started,
// before the script manager loads); StartContentUpdateRun puts the component on a new game
// object once the first scene is loaded. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <string>

class ContentUpdateRun : public NuvraEngine::MonoBehaviour
{
public:
    void Start();
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<ContentUpdateRun>& builder);
};

void ConfigureContentUpdateRun(const std::string& contentHost);
void RegisterContentUpdateRun();
void StartContentUpdateRun();
void ReportUnfinishedContentUpdate();
