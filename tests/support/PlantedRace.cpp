// A race of ours for the ThreadSanitizer build's driver filter to let through: two threads write
// one counter without a lock, and two copy into one buffer (through the sanitizer's memcpy
// interceptor, the top frame of such an access). The program must end with the sanitizer's
// reports and its failing status; the test that runs it fails when the filter hides either.
#include "platform/gles/DriverRaceFilter.h"

#include <cstdio>
#include <cstring>
#include <thread>

namespace
{
int g_Counter = 0;
char g_Buffer[64];

__attribute__((noinline)) void WriteCounter(int value)
{
    g_Counter = value;
}

__attribute__((noinline)) void CopyIntoBuffer(const char* text)
{
    std::memcpy(g_Buffer, text, std::strlen(text) + 1);
}
} // namespace

int main()
{
    std::thread first([] {
        WriteCounter(1);
        CopyIntoBuffer("first thread");
    });
    std::thread second([] {
        WriteCounter(2);
        CopyIntoBuffer("second thread");
    });
    first.join();
    second.join();
    std::printf("%d %s\n", g_Counter, g_Buffer);
    return 0;
}
