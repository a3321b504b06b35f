// The game's start-up table loading from the table bundle the application ships
// ("Data/Raw/tables.assetbundle", as the table tools write it). The typed asset loads are served
// from that bundle (ShippedBundleAssets: the content lists name no table assets) and
// DataMgr::LoadTablesRoutine runs through the routine manager; its two downloads go to the
// content host (none in a run without one: they fail and are not counted).
//
// ConfigureStartupTableLoad tells the player whether to run it; RegisterStartupTableLoad
// registers the game's data classes (after the scripting runtime started);
// BeginStartupTableLoad starts the load once (nothing without the bundle);
// GetStartupTableLoadSummary is "tables <counted>/77", followed by " (not counted: <name>, ...)"
// while short, and empty when no load started; IsStartupTableLoadSettled is true once the
// routine ended or every load it started has ended (nothing can change the count any more).
// Main thread.
#pragma once

#include <string>

// The shipped bundle's file name.
constexpr const char* kTableBundleFile = "tables.assetbundle";

// Whether the application folder ships the table bundle (its path is kept, made absolute, for
// the load; call before the start changes the current folder).
bool ConfigureStartupTableLoad(const std::string& bundleFolder);
// A run without a content host: the content addresses get no host, so the downloads fail at
// once without reaching any network (call before the engine starts).
void ConfigureStartupTableLoadWithoutContentHost();
void RegisterStartupTableLoad();
void BeginStartupTableLoad();
std::string GetStartupTableLoadSummary();
bool IsStartupTableLoadSettled();
