// Precompiled for every test executable: the test framework and the parts of the standard
// library that test sources use most, and the assertions' cheaper failure branch
// (tests/support/AssertionReport.h). Sources still include what they use.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/AssertionReport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>
