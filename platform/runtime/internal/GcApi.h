// The collector's C interface as the runtime uses it: thread support on, pthread calls not
// redirected (threads are registered explicitly through ManagedThread).
#pragma once

#define GC_THREADS 1
#define GC_NO_THREAD_REDIRECTS 1
#include <gc/gc.h>
