// The table-load demo: the game's start-up table loading in the player, when the application
// ships the table bundle ("Data/Raw/tables.assetbundle", as the table tools write it). The typed
// asset loads are served from that bundle (ShippedBundleAssets: the demo's content lists name no
// table assets) and DataMgr::LoadTablesRoutine runs through the routine manager; its two
// downloads go to the content host (none in a run without one: they fail and are not counted).
//
// ConfigureTableLoadDemo tells the player whether to run it; RegisterTableLoadDemo registers the game's data classes (after the scripting runtime started);
// StartTableLoadDemo starts the load once (nothing without the bundle); GetTableLoadSummary is
// "tables <counted>/77", followed by " (not counted: <name>, ...)" while short, and empty when
// no load started; IsTableLoadSettled is true once the routine ended or every load it started
// has ended (nothing can change the count any more). Main thread.
#pragma once

#include <string>

// The shipped bundle's file name.
constexpr const char* kTableBundleFile = "tables.assetbundle";

// Whether the application folder ships the table bundle (its path is kept, made absolute, for
// the load; call before the start changes the current folder).
bool ConfigureTableLoadDemo(const std::string& bundleFolder);
// A run without a content host: the content addresses get no host, so the downloads fail at
// once without reaching any network (call before the engine starts).
void ConfigureTableLoadWithoutContentHost();
void RegisterTableLoadDemo();
void StartTableLoadDemo();
std::string GetTableLoadSummary();
bool IsTableLoadSettled();
