/*
 * Opens a TCP socket on the loopback address and reports which port it got.
 */
#include "tools/frames/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

int OpenLoopbackListener(uint16_t& port)
{
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 lets the system choose; getsockname then reads the choice back into the address.
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) < 0 || listen(listener, 4) < 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) < 0)
    {
        close(listener);
        return -1;
    }
    // Written on success only; a failed call leaves the caller's port unchanged.
    port = ntohs(address.sin_port);
    return listener;
}
