// The game's start-up table loading from the table bundle the application ships
// ("Data/Raw/tables.assetbundle", as the table tools write it). The typed asset loads are served
// from that bundle (ShippedBundleAssets: the content lists name no table assets) and
// DataMgr::LoadTablesRoutine runs through the routine manager; its two downloads go to the
// content host (in a run without one, to the bundle's content folder when it has one; else they
// are not made and not counted).
//
// ConfigureStartupTableLoad tells the player whether to run it; RegisterStartupTableLoad
// registers the game's data classes (after the scripting runtime started);
// BeginStartupTableLoad starts the load once (nothing without the bundle), and beside it the
// loads of the tables with files of their own from the same bundle (TableFileLoads: the lineup,
// craft and task tables and the others TableFileLoad.h names, kTableFileLoadCount; then the
// scene's, SceneTableFiles::Loads, the boards', BoardTableFiles::Loads, the unlock list's,
// UnlockTableFiles::Loads, the timed gifts' configuration, the topic book's table and the step
// chain's steps); GetStartupTableLoadSummary is "tables <counted>/140" (the routine's 77, those
// 53, the scene's 3, the boards' 2, the unlock list's 2, the configuration, the topic book and
// the steps), followed by
// " (not counted: <name>, ...)" while
// short (the routine's names, then the others' in load order), and empty
// when no load started; IsStartupTableLoadSettled is true once the routine ended or every load
// it started has ended, and every other table's load has ended (nothing can change the count
// any more).
// Main thread.
#pragma once

#include <string>

// The shipped bundle's file name.
constexpr const char* kTableBundleFile = "tables.assetbundle";

// Whether the application folder ships the table bundle (its path is kept, made absolute, for
// the load; call before the start changes the current folder).
bool ConfigureStartupTableLoad(const std::string& bundleFolder);
// A run without a content host: the two downloads read the bundle's own content folder
// ("Data/Raw/content", laid out as a content server's root) as local files when the bundle ships
// one; otherwise the content addresses get no host and nothing is downloaded. No network either
// way (call before the engine starts).
void ConfigureStartupTableLoadWithoutContentHost();
void RegisterStartupTableLoad();
void BeginStartupTableLoad();
std::string GetStartupTableLoadSummary();
bool IsStartupTableLoadSettled();
