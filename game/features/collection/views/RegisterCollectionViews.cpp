#include "game/features/collection/views/CollectionWindow.h"

// The collection's window.
void RegisterCollectionViews()
{
    RegisterCollectionWindowClasses();
}
