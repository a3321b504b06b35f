#include "game/features/featuremenu/views/ItemListCell.h"

// The featuremenu views' windows, panels and cells.
void RegisterFeaturemenuViews()
{
    RegisterItemListCellClasses();
}
