// The entry catalog demo, with the player's -window 134 or a scenario's "window 134" line (window
// 134 opened from the demo's window bundle over the shipped menu rows, which the catalogue takes
// from their table once the window shows when the start-up has not handed them on): a watcher
// logs, through the engine's log, each entry the window comes to show: "Demo windows: window 134
// category " the shown category, " entry " the entry's name as its label shows it (nothing while
// no entry is shown), once per change, so that a tab or line tap of a scenario prints the entry
// it led to.
//
// `RegisterDemoCatalogScripts` registers the classes (with the other demo scripts);
// `StartDemoCatalog` is a scene-start hook (nothing unless -window or the scenario opens 134).
// Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>
#include <string>

namespace Demo
{
// Logs the entry window 134 shows, once per change.
class CatalogWatch : public NuvraEngine::MonoBehaviour
{
public:
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<CatalogWatch>& builder);

private:
    int32_t loggedCategory = -1;
    System::Object* loggedEntry = nullptr;
};
} // namespace Demo

void RegisterDemoCatalogScripts();
bool StartDemoCatalog(std::string& error);
