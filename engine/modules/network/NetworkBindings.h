// The internal calls of the network area: "NuvraEngine.NetworkPlayer::Internal_GetIPAddress" (the
// IP text of a player, empty without one), "NuvraEngine.NetworkPlayer::Internal_GetLocalIP" (the
// device's local address), "NuvraEngine.NetworkPlayer::Internal_GetPlayerIndex" and
// "NuvraEngine.Network::Internal_GetPlayer" (both the own player ID, -1 without a network
// manager); "NuvraEngine.BitStream::Serializeb", "Serializei", "Serializef", "Serializev",
// "Serializeq", "Serializen", "get_isReading" and "get_isWriting" (the packer of the
// "OnSerializeNetworkView" call in progress; nothing outside one). Also installs the invocation of
// arriving remote procedure calls on scripts.
// Registered once at start-up; main thread.
#pragma once

void RegisterNetworkInternalCalls();
// The calls of NuvraEngine.Network beyond the player (isServer, isClient, InitializeServer,
// Connect, Disconnect, AllocateViewID, TestConnection, the proxy and tester endpoints),
// NuvraEngine.NetworkView (view ID, mode, group, isMine, owner, RPC by mode or to one player,
// SetScope, Find) and
// NuvraEngine.MasterServer (its settings, registration and host lists). Called by
// `RegisterNetworkInternalCalls`.
void RegisterNetworkScriptInternalCalls();
