// Sets the process up as the player does on its main thread, with the scene host's widgets
// (SceneWidgetTestMain.h) and the developer test panel, then runs the tests.
#include "game/features/debug/views/DebugPanelWindow.h"
#include "tests/game/features/SceneWidgetTestMain.h"

int main(int argc, char** argv)
{
    return RunSceneWidgetTests(argc, argv, &RegisterDebugPanelWindowClasses);
}
