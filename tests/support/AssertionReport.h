// The failure branch of every test assertion, made cheaper to compile: GoogleTest's own puts a
// helper holding the failure's place on the heap and a message stream into each assertion, two
// temporaries with their constructors, destructors and exception clean-ups, compiled again in
// every test body. Here the place is a plain aggregate, and the message stream is made only by an
// assertion that streams into it (`<< ...`): an assertion without one calls the report alone.
// The report itself is made once, in tests/support/AssertionReport.cpp, by GoogleTest's helper,
// so a failure reads as before. Included by tests/TestPrecompiled.h after GoogleTest; a unit
// compiled without the precompiled header keeps GoogleTest's own branch.
#pragma once

#include <gtest/gtest.h>

namespace NuvraTestSupport
{
// The message of an assertion before anything is streamed into it: nothing to construct or
// destroy. Streaming a first value makes it GoogleTest's message.
struct NoMessage
{
    template <typename T>
    ::testing::Message operator<<(const T& value) const
    {
        ::testing::Message message;
        message << value;
        return message;
    }
    ::testing::Message operator<<(std::ostream& (*manipulator)(std::ostream&)) const
    {
        ::testing::Message message;
        message << manipulator;
        return message;
    }
};

struct FailureReport
{
    ::testing::TestPartResult::Type type;
    const char* file;
    int line;
    const char* summary;

    // Reports the failure with the message the assertion streamed, or none.
    void operator=(const ::testing::Message& message) const;
    void operator=(NoMessage) const;
};
} // namespace NuvraTestSupport

#undef GTEST_MESSAGE_AT_
#define GTEST_MESSAGE_AT_(file, line, message, result_type)                       \
    ::NuvraTestSupport::FailureReport{(result_type), (file), (line), (message)} = \
        ::NuvraTestSupport::NoMessage()
