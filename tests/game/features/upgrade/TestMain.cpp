// Sets the process up as the player does on its main thread, with the scene host's widgets
// (SceneWidgetTestMain.h), the UI framework's classes and the level entry line cell, then runs
// the tests.
#include "game/features/upgrade/views/LevelEntryLineCell.h"
#include "game/ui/UIMgr.h"
#include "tests/game/features/SceneWidgetTestMain.h"

namespace
{
void RegisterLevelEntryTestClasses()
{
    RegisterGameUIClasses();
    RegisterLevelEntryLineCellClasses();
}
} // namespace

int main(int argc, char** argv)
{
    return RunSceneWidgetTests(argc, argv, &RegisterLevelEntryTestClasses);
}
