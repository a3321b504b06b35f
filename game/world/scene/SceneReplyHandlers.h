// SceneReplyHandlers: the scene effects the server drives with message group 18: a speech bubble
// over a scene object (18/21 flag 1: object id, text id, duration), an object shown at a point
// or hidden (18/25, only with flag 1: mode 1 at (x, 0, z), mode 2 hidden), the main actor's walk
// to an object (18/27: scene, object, x and z in whole scene units, within 2.5, the pending
// interaction copied), an object attached to the main actor or handed back (18/28 mode 1 with
// the object id, mode 2), and the scene objects' refresh of the step reply's code 4. A body too
// short for its fields raises end-of-stream before anything changes, so the dispatcher drops it.
// Static; main thread.
#pragma once

#include <cstdint>

struct Packet;

class SceneReplyHandlers
{
public:
    static constexpr uint8_t kGroup = 18;
    static constexpr float kWalkDistance = 2.5f;

    // Stores the group's scene handlers in the network client's table and the scene refresh of
    // the step reply.
    static void Register();

    static void OnBubble(Packet& packet);
    static void OnShowOrHide(Packet& packet);
    static void OnWalk(Packet& packet);
    static void OnCarry(Packet& packet);
};
