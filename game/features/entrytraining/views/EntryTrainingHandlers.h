// EntryTrainingHandlers: the receive handlers of message group 4 for the entry training windows:
// - 4/21 slot transfer result: one byte, the result code, to window 27
//   (SlotTransferWindow::OnTransferResult) when it is registered;
// - 4/30 attribute draw acknowledged: one byte, to window 25 (AttributeDrawWindow::OnDrawAck,
//   which asks for the free-use timer again) when it is registered;
// - 4/31 attribute draw options: three UInt16 option ids, to window 25
//   (AttributeDrawWindow::OnOptionIds) when it is registered.
// Register also hands the first value blocks of a 4/3 of kind 3 to window 25
// (AttributeDrawWindow::OnAttributeChange) when it is registered.
// A body shorter than its fields is refused (nothing read, nothing changed); a 4/31 short of its
// three ids is raised as unreadable (the client names it once; the window keeps its targets). A
// window that is not registered or of another class is skipped. Static; main thread.
#pragma once

#include <cstdint>

struct Packet;

class EntryTrainingHandlers
{
public:
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kTransferResult = 21;
    static constexpr uint8_t kDrawAck = 30;
    static constexpr uint8_t kDrawOptions = 31;

    static void Register();
    static void OnTransferResult(Packet& packet);
    static void OnDrawAck(Packet& packet);
    static void OnDrawOptions(Packet& packet);
};

// Registers the classes of the entry training windows in the game's assembly; later calls do
// nothing.
void RegisterEntryTrainingClasses();
