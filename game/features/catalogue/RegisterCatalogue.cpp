#include "game/features/catalogue/CatalogMgr.h"

// The catalogue's manager.
void RegisterCatalogue()
{
    RegisterCatalogClasses();
}
