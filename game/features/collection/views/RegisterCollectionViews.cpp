#include "game/features/collection/views/CollectionWindow.h"
#include "game/features/collection/views/SetLineCell.h"

// The collection's window and the line cells of its set lists.
void RegisterCollectionViews()
{
    RegisterCollectionWindowClasses();
    RegisterSetLineCellClasses();
}
