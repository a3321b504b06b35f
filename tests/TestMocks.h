// Precompiled where mocks are used: the mocking framework over the test framework.
#pragma once

#include <gmock/gmock.h>
