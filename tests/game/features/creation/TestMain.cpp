// Sets the process up as the player does on its main thread, with the widgets of the login and
// role creation windows (WidgetWindowTestMain.h), then runs the tests.
#include "tests/game/features/WidgetWindowTestMain.h"

int main(int argc, char** argv)
{
    return RunWidgetWindowTests(argc, argv, "Creation Test Domain");
}
