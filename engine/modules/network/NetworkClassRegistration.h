// Legacy networking's class registration: the registry callbacks of the network view and the
// network manager. Called once at engine start, before the class registry is initialised; main
// thread.
#pragma once

void RegisterNetworkClassCallbacks();
