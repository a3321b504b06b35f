// The entry windows the entry lists keep references to (windows 15, 16 and 18; window 33's is
// TalentTreeWindow::FindForEntryLists): each lookup answers the window registered under its id
// while it is alive and of its class (else null), cached in the entry lists' reference
// (EntryListMgr::CachedWindow15 ...); a destroyed window is looked up again. And the registration
// of the entry windows' classes. Main thread.
#pragma once

class RecycleWindow;
class UnitListWindow;
class UnitTrainingWindow;

UnitTrainingWindow* EntryWindow15();
UnitListWindow* EntryWindow16();
RecycleWindow* EntryWindow18();

// Registers the entry windows' classes (windows 15, 16, 18 and 22 with their tabs, pages, cells and
// closures, the unit info and title bonus windows) in the game's assembly; later calls do nothing.
void RegisterEntryWindowClasses();
