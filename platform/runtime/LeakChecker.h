// Whether the build runs the leak checker (AddressSanitizer's): NUVRA_LEAK_CHECKER is defined then,
// and the checker's interface (`__lsan_ignore_object` ...) is declared.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define NUVRA_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUVRA_LEAK_CHECKER 1
#endif
#endif
#if defined(NUVRA_LEAK_CHECKER)
#include <sanitizer/lsan_interface.h>
#endif
