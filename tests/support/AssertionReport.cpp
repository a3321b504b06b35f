// Linked into every test executable: the failure report of the assertions' branch declared in
// tests/support/AssertionReport.h.
#include "tests/support/AssertionReport.h"

namespace NuvraTestSupport
{
void FailureReport::operator=(const ::testing::Message& message) const
{
    ::testing::internal::AssertHelper(type, file, line, summary) = message;
}

void FailureReport::operator=(NoMessage) const
{
    ::testing::internal::AssertHelper(type, file, line, summary) = ::testing::Message();
}
} // namespace NuvraTestSupport
