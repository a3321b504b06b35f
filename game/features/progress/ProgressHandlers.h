// ProgressHandlers: the progress replies of message group 15. 15/101 (byte a, UInt16 b, UInt16
// c, UInt32 d): with a 2 and b 18 the value c is an achievement report of kind 10 (the feature
// state notice); in every case, last, progress value c becomes d. 15/103 (one byte): nothing
// further. The value listener (installed at start) hears every whole 15/101 first. Both clear the connection's state flag before reading. A body too short for its
// fields changes nothing beyond that flag. Static; main thread.
// Block 3 of the game's features.
#pragma once

#include <cstdint>

struct Packet;

class ProgressHandlers
{
public:
    static void Register();

    static void OnProgress(Packet& packet);
    static void OnProgressAck(Packet& packet);

    // Hears (a, b, c, d) of every whole 15/101; null: none.
    using ValueListener = void (*)(uint8_t a, uint16_t b, uint16_t c, uint32_t d);
    static void SetValueListener(ValueListener listener) { s_ValueListener = listener; }

private:
    static inline ValueListener s_ValueListener = nullptr;
};
