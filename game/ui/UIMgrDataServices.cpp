/*
 * Links the UI manager's wide-screen flag to the data manager: two parts are set, and
 * InstallServices keeps the others as they were.
 */
#include "game/ui/UIMgr.h"

#include "game/data/DataMgr.h"

namespace
{
void StoreWideScreen(bool wide)
{
    DataMgr::get_Instance()->SetWideScreen(wide);
}

bool ReadWideScreen()
{
    return DataMgr::get_Instance()->IsWideScreen();
}
} // namespace

void UIMgr::InstallDataServices()
{
    Services services;
    services.setWideScreen = &StoreWideScreen;
    services.isWideScreen = &ReadWideScreen;
    InstallServices(services);
}
