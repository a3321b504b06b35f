// SceneObjectHandlers: the scene objects' group-2 messages, into SceneObjectMgr.
// - 2/7 (count Byte, then count x a 20-byte object record: data id, a 16-bit value, object id,
//   state (UInt16; 2 and 4 are not shown), x, z (Single), a 32-bit value): every object rebuilt
//   from its record, at (x, 0, z), shown or hidden by its state; the records read are bounded by
//   the body, and a record whose position is not finite is skipped; the records kept make one
//   unit batch (SceneObjectMgr::LoadUnits: no records raise scene event 2 at once).
// - 2/8 (object id UInt16, kind Byte; kind 1: x, z): kind 1 shows the object at (x, 0, z), kind 2
//   hides it; other kinds, or a body cut short, nothing.
// - 2/9 (object id UInt16, kind Byte, then by kind): kind 1 (state Byte) sets the state, kind 4
//   (state Byte) sets it and puts a state-0 object back on its own position, kind 2 (x, z) walks
//   it there, kind 3 (actor id UInt32) makes it follow that actor's model object (an actor not
//   present: nothing).
// - 2/24 (object id UInt16, kind Byte, then by kind): kind 1 (state Byte) sets the state, kind 2
//   hides it, kind 3 (UInt32) sets its value, kind 4 (x, z) walks it there.
// - 2/25 (count Byte, then count x (object record, value UInt32, maximum UInt32)): each object
//   added in order, the entries read bounded by the body, one not finite skipped; an id already
//   held ends the message.
// - 2/33 (object id UInt16, role UInt16, variant Byte, name of 16 characters, cleaned): role 0
//   nothing, else the object's model change.
// - 2/19 (model id UInt16, kind Byte; kind 4: state Byte; kind 3: an 8-byte model record) and
//   2/20 (count Byte, then count x a 12-byte model list entry, bounded by the body; none read:
//   nothing): the scene's models (SceneModelMgr).
// - 2/30 (count Byte, then count x (area id UInt16, a 24-byte area update: interaction id, the
//   corners x1, z1, x2, z2 (Int32, thousandths of a unit), the state in the low byte of a 32-bit
//   field)): each update to its area (SceneAreaMgr), bounded by the body; count 0 hides every
//   area; a second waiting update of one area ends the message.
// Any of them cut short inside its fields: nothing.
// - 2/27 and 2/28 (code Byte): codes 2 to 14 show their result texts (style 7), others nothing.
// Register stores them in the network client's table. Main thread.
#pragma once

#include <cstdint>

struct Packet;

class SceneObjectHandlers
{
public:
    static constexpr uint8_t kGroup = 2;
    static constexpr int32_t kObjectRecordSize = 20;
    static constexpr int32_t kAddedRecordSize = kObjectRecordSize + 4 + 4;
    static constexpr int32_t kModelNameLength = 16;
    static constexpr int32_t kModelRecordSize = 8;
    static constexpr int32_t kAreaEntrySize = 2 + 24;
    static constexpr int32_t kModelListEntrySize = 12;
    static constexpr int32_t kModelChangeSize = 2 + 2 + 1 + kModelNameLength * 2;
    static constexpr int32_t kObjectsLoadedEvent = 2;

    static void Register();
    static void OnObjects(Packet& packet);
    static void OnShowOrHide(Packet& packet);
    static void OnObjectAction(Packet& packet);
    static void OnObjectChange(Packet& packet);
    static void OnAddObjects(Packet& packet);
    static void OnModelChange(Packet& packet);
    static void OnModelUpdate(Packet& packet);
    static void OnModelList(Packet& packet);
    static void OnAreas(Packet& packet);
    static void OnResult(Packet& packet);
};
