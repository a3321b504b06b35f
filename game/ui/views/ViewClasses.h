// Registers the passive row, card and slot views (and their records and callbacks) in the
// game's assembly; later calls do nothing.
#pragma once

void RegisterGameViewClasses();
