// ServerNoticeHandlers: the small notice groups 11, 99 and 254. 11/2 replaces the player's
// eight short bytes with the eight bytes it carries (missing ones 0); 11/1 (a byte not used, a
// mode byte) switches the step chain's alternative mode (mode not 0; a body without the mode
// byte leaves it) and then opens activity page 50 as the server asks for it. 99/1 (a kind; kind 1: two 32-bit values, a text, two 32-bit
// values), 99/2 and 254/1 (a byte each) are read and change nothing. 254/10 (a result; result
// 1: the detail record) fills window 15's description, which is not built yet: the record is
// read and dropped. A field past the body reads as 0. Static; main thread.
#pragma once

struct Packet;

class ServerNoticeHandlers
{
public:
    static void Register();

    static void OnViewMode(Packet& packet);
    static void OnShortBytes(Packet& packet);
    static void OnNotice99(Packet& packet);
    static void OnNotice99Byte(Packet& packet);
    static void OnNotice254(Packet& packet);
    static void OnDetail(Packet& packet);
};
