// Sets the process up as the player does on its main thread, with the widgets of the chat
// window's prefab parts (WidgetWindowTestMain.h), then runs the tests.
#include "tests/game/features/WidgetWindowTestMain.h"

int main(int argc, char** argv)
{
    return RunWidgetWindowTests(argc, argv, "Chat Test Domain");
}
