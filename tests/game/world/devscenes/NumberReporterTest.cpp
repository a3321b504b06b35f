// The number observer sample: readers log values, errors (with the reading) and completion under
// their names, an unsubscribed reader hears nothing, the whole run logs in its order, and
// reporters and readers the collector reclaims log that they were finalised.
#include "game/world/devscenes/NumberReporter.h"

#include "game/world/devscenes/NumberReader.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The captured texts without the allocator's one-time notice about high addresses: it comes with
// whichever case first makes an allocator take a block there, which is not what these cases check.
std::vector<std::string> Texts(const LogCapture& log)
{
    std::vector<std::string> texts;
    for (const CapturedMessage& message : log.Messages())
        if (message.text.rfind("Using memoryadresses from more that 16GB of memory", 0) != 0)
            texts.push_back(message.text);
    return texts;
}

// Subscribed pairs that nothing keeps, made in a frame of their own.
__attribute__((noinline)) void LeaveSamplePairs(int count)
{
    for (int i = 0; i < count; ++i)
        Runtime::New<NumberReader>(System::String::NewUtf8("Gone"))->Subscribe(Runtime::New<NumberReporter>());
}

// Overwrites what the pairs left in the stack, so the collector's scan of it finds none.
__attribute__((noinline)) void ClearSampleStack()
{
    volatile unsigned char buffer[16384];
    for (size_t i = 0; i < sizeof(buffer); ++i)
        buffer[i] = 0;
}
} // namespace

TEST(NumberReporterTest, ReadersLogWhatTheyReceive)
{
    RegisterNumberSampleClasses();
    auto* reporter = Runtime::New<NumberReporter>();
    auto* a = Runtime::New<NumberReader>(System::String::NewUtf8("A"));
    auto* b = Runtime::New<NumberReader>(System::String::NewUtf8("B"));
    a->Subscribe(reporter);
    b->Subscribe(reporter);
    b->Subscribe(nullptr);
    LogCapture log;
    reporter->Report(-3000);
    reporter->Report(5);
    b->Unsubscribe();
    reporter->Report(6);
    reporter->Report(0);
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"A reported an error: -3000", "B reported an error: -3000", "A received 5",
                                                    "B received 5", "B unsubscribed", "A received 6",
                                                    "A completed: NumberReader"}));
}

TEST(NumberReporterTest, TheSampleRunLogsInItsOrder)
{
    RegisterNumberSampleClasses();
    LogCapture log;
    NumberRun();
    const std::vector<std::string> texts = Texts(log);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Reader A received 1000");
    size_t errors = 0;
    for (const std::string& text : texts)
        errors += text.find("reported an error: -3000") != std::string::npos;
    EXPECT_EQ(errors, 3u);
    // After completion every reader left: the last 1000 reaches nobody.
    EXPECT_EQ(texts.back(), "----");
}

TEST(NumberReporterTest, ReclaimedReportersAndReadersLogTheirFinalisation)
{
    RegisterNumberSampleClasses();
    LogCapture log;
    LeaveSamplePairs(20);
    size_t readers = 0;
    size_t reporters = 0;
    for (int i = 0; i < 5 && (readers == 0 || reporters == 0); ++i)
    {
        ClearSampleStack();
        Runtime::GarbageCollector::Collect();
        Runtime::GarbageCollector::RunPendingFinalizers();
        readers = reporters = 0;
        for (const std::string& text : Texts(log))
        {
            readers += text == std::string("Gone") + NumberReader::kFinalisedText;
            reporters += text == NumberReporter::kFinalisedText;
        }
    }
    EXPECT_GT(readers, 0u);
    EXPECT_GT(reporters, 0u);
}
