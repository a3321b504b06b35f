// The test assertions' failure branch (tests/support/AssertionReport.h) that every test unit
// compiles: each kind of failing assertion, with and without a streamed message, still reaches
// GoogleTest as one failure of the right kind, at its file and line, with its summary and message.
#include <gtest/gtest-spi.h>

#include <string>
#include <vector>

namespace
{
struct Expected
{
    testing::TestPartResult::Type type;
    int line;
    std::vector<std::string> parts; // in the message, in this order
};

// The test's own checks report through GoogleTest's helper, not through the branch under test,
// whose fault would otherwise hide its own report.
void Check(bool ok, int line, const std::string& what)
{
    if (!ok)
        testing::internal::AssertHelper(testing::TestPartResult::kNonFatalFailure, __FILE__, line, what.c_str()) =
            testing::Message();
}

void FailFatally(std::vector<Expected>& expected)
{
    expected.push_back({testing::TestPartResult::kFatalFailure, __LINE__ + 1, {"Expected: (3) != (3)", "fatal 1"}});
    ASSERT_NE(3, 3) << "fatal " << 1;
}

TEST(AssertionReportTest, EachFailingAssertionReportsItsKindPlaceSummaryAndMessage)
{
    std::vector<Expected> expected;
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        expected.push_back({testing::TestPartResult::kNonFatalFailure, __LINE__ + 1, {"Expected equality", "1", "2"}});
        EXPECT_EQ(1, 2);
        expected.push_back({testing::TestPartResult::kNonFatalFailure, __LINE__ + 1, {"Expected equality", "streamed 7"}});
        EXPECT_EQ(1, 2) << "streamed " << 7;
        expected.push_back({testing::TestPartResult::kNonFatalFailure, __LINE__ + 1, {"Value of: false", "\nafter"}});
        EXPECT_TRUE(false) << std::endl << "after";
        expected.push_back({testing::TestPartResult::kNonFatalFailure, __LINE__ + 1, {"added"}});
        ADD_FAILURE() << "added";
        FailFatally(expected);
        EXPECT_EQ(2, 2) << "a passing assertion reports nothing";
    }
    Check(results.size() == static_cast<int>(expected.size()), __LINE__,
          std::to_string(results.size()) + " failures reported, " + std::to_string(expected.size()) + " made");
    for (int i = 0; i < results.size() && i < static_cast<int>(expected.size()); ++i)
    {
        const testing::TestPartResult& result = results.GetTestPartResult(i);
        const std::string message = result.message();
        const std::string which = "failure " + std::to_string(i) + " (\"" + message + "\")";
        Check(result.type() == expected[i].type, __LINE__, which + ": its kind");
        Check(std::string(result.file_name()) == __FILE__ && result.line_number() == expected[i].line, __LINE__,
              which + ": its place " + result.file_name() + ":" + std::to_string(result.line_number()));
        size_t at = 0;
        for (const std::string& part : expected[i].parts)
        {
            at = message.find(part, at);
            Check(at != std::string::npos, __LINE__, which + ": no \"" + part + "\" in order");
            if (at == std::string::npos)
                break;
            at += part.size();
        }
    }
}
} // namespace
