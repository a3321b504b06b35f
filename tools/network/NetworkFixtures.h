// Legacy networking's fixture writer: packets and call parameters of this system in the kit's wire
// format (bit streams MSB first, typed values big-endian, view IDs compressed), written with the
// kit's own bit stream, for tests and fuzz seeds. Each function answers one complete stream.
// Also the stored records (`NetworkView`, `NetworkManager`) as serialized-file bytes, and prefabs
// with network views for instantiation, as live objects. Main thread only.
#pragma once

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/modules/network/NetworkViewID.h"
#include "platform/kits/network/NetworkBitStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Nuvra
{
class GameObject;
class Object;
} // namespace Nuvra

namespace netfixtures
{
// A transform's state message without history (modes other than 1): [27, u64 time] when the time
// is not 0, then 127 (128 when `initial`), the view ID, local position, rotation and scale.
NetworkBitStream TransformStateMessage(const NetworkViewID& id, uint64_t timeMS, const Vector3f& position,
                                       const Quaternionf& rotation, const Vector3f& scale, bool initial);
// Message 129: 129, 1, the server's player, the client's player, batch size, count, batches.
NetworkBitStream ClientInitMessage(int32_t serverPlayer, int32_t player, uint32_t batchSize,
                                   const std::vector<uint32_t>& batches);
// Message 131 with protocol version 1.
NetworkBitStream InitRequestMessage();
// Message 130: 130, player (-1 any), view ID (zero: any), group mask.
NetworkBitStream RemoveRPCsMessage(int32_t player, const NetworkViewID& id, uint32_t groupMask);
// A view call's parameters: view ID, 3 mode bits, for mode 3 the target flag and player (target
// >= 0), then the arguments' bits.
NetworkBitStream ViewCallParameters(const NetworkViewID& id, uint8_t mode, int32_t target,
                                    const NetworkBitStream& arguments);
// "__RPCNetworkInstantiate" parameters: group, the GUID's four words, component index (255: the
// whole prefab), position, rotation, the view ID count and the view IDs.
NetworkBitStream InstantiateParameters(int32_t group, const uint32_t guid[4], uint8_t component,
                                       const Vector3f& position, const Quaternionf& rotation,
                                       const std::vector<NetworkViewID>& ids);

// The object (a `NetworkView` or the `NetworkManager`) as path 1 of a serialized file, with type
// trees unless `typeTrees` is false.
std::vector<uint8_t> WriteNetworkRecord(Nuvra::Object& object, bool typeTrees);

// A prefab for network instantiation: a root game object `name` with a transform and a network
// view in `mode` without an ID, and one child per name in `children`, each with its own view.
// The caller destroys the root, which takes the children with it.
Nuvra::GameObject* BuildNetworkPrefab(const char* name, const std::vector<std::string>& children, int32_t mode);
} // namespace netfixtures
