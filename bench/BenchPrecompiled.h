// Precompiled for every benchmark program: the benchmark library, the shared bench pieces, the
// managed runtime and the engine headers most programs include, and the standard library parts
// they use. Sources still include what they use.
#pragma once

#include "BenchmarkSupport.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/String.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>
