#include "game/features/featuremenu/views/FeatureMenuWindow.h"
#include "game/features/featuremenu/views/ItemListCell.h"

// The featuremenu views' windows, panels and cells.
void RegisterFeaturemenuViews()
{
    RegisterItemListCellClasses();
    RegisterFeatureMenuWindowClasses();
}
