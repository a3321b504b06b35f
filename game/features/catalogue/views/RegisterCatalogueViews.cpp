#include "game/features/catalogue/views/TopicBookWindow.h"

// The topic book's window.
void RegisterCatalogueViews()
{
    RegisterTopicBookWindowClasses();
}
