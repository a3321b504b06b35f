#include "game/features/progress/views/ProgressGridWindow.h"
#include "game/features/progress/views/RecordStripCell.h"

// The progress views' windows, panels and cells.
void RegisterProgressViews()
{
    RegisterRecordStripClasses();
    RegisterProgressGridClasses();
}
