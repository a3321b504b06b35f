// The internal calls of the network area: "NuvraEngine.NetworkPlayer::Internal_GetIPAddress" (the
// IP text of a player, empty without one), "NuvraEngine.NetworkPlayer::Internal_GetLocalIP" (the
// device's local address), "NuvraEngine.NetworkPlayer::Internal_GetPlayerIndex" and
// "NuvraEngine.Network::Internal_GetPlayer" (both the own player ID, -1 without a network
// manager). Also installs the invocation of arriving remote procedure calls on scripts.
// Registered once at start-up; main thread.
#pragma once

void RegisterNetworkInternalCalls();
