// `SecondsSinceProcessStart`: the time from the program's execution to now, as the system keeps
// it: the process's start time (in clock ticks since the boot, so to 1/100 s on Linux) against
// the boot-time clock. -1 when the system does not tell. Any thread.
#pragma once

double SecondsSinceProcessStart();
