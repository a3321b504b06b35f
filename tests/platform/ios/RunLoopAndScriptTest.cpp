// The framework stand-ins the host leans on: the run loop's turn order, the display link, the
// event script's parser, version comparison and property-list files.
#include "platform/ios/CADisplayLink.h"
#include "platform/ios/Foundation.h"
#include "platform/ios/NSBundle.h"
#include "platform/ios/NSPropertyList.h"
#include "platform/ios/NSRunLoop.h"
#include "platform/ios/NSJSONSerialization.h"
#include "platform/ios/NSNotificationCenter.h"
#include "platform/ios/UIApplication.h"
#include "platform/ios/UIDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>

// The three kinds of work are registered in the order link, delayed perform, block, and expected
// in the reverse order, so the result comes from the loop's own ranking and not from registration.
TEST(RunLoopTest, QueuedBlocksThenDelayedPerformsThenDisplayLinkTicks)
{
    NSRunLoop& loop = NSRunLoop::mainRunLoop();
    // The main loop is one object shared by the whole process; it is reset at both ends so that
    // work left by one test does not run in another.
    loop.reset();
    std::string order;
    CADisplayLink link([&](CADisplayLink& self) {
        order += "T";
        // A block queued from a tick runs on the next turn, not inline.
        loop.dispatchAsync([&] { order += "b"; });
        // The link pauses itself in its first tick, which is why the second turn adds no "T" and
        // the third has nothing to do.
        self.setPaused(true);
    });
    link.addToMainRunLoop();
    loop.performAfterDelay(0, [&] { order += "D"; });
    loop.dispatchAsync([&] {
        order += "B";
        // Queued while the first turn is running its blocks, "n" waits for the next turn;
        // otherwise the first result would be "BnDT". In the second turn it comes before "b",
        // which the tick queued later.
        loop.dispatchAsync([&] { order += "n"; });
    });
    loop.runOneTurn();
    EXPECT_EQ(order, "BDT");
    loop.runOneTurn();
    EXPECT_EQ(order, "BDTnb");
    EXPECT_FALSE(loop.runOneTurn()); // the link is paused, nothing left
    EXPECT_EQ(link.tickCount(), 1);
    // The link's callback and the queued blocks refer to locals of this test, so they are detached
    // from the loop before those locals go out of scope.
    link.invalidate();
    loop.reset();
}

TEST(RunLoopTest, RealTimeLinkTicksAtTheScreenRate)
{
    NSRunLoop& loop = NSRunLoop::mainRunLoop();
    loop.reset();
    // A static switch that affects links beyond this one, so it is turned off again right after
    // the run, before the checks.
    CADisplayLink::setRealTime(true);
    CADisplayLink link([](CADisplayLink&) {});
    link.addToMainRunLoop();
    // An interval of 2 ticks on every second frame, which makes 30 ticks per second out of a 60 Hz
    // screen.
    link.setFrameInterval(2);
    // The timer fires once and is what ends run(); without it the link would keep the loop going.
    loop.scheduleTimer(0.2, false, [&] { loop.stop(); });
    loop.run();
    CADisplayLink::setRealTime(false);
    // 0.2 s at 30 ticks per second: about 6.
    EXPECT_GE(link.tickCount(), 4);
    // The band from 4 to 8 leaves room for a busy machine, yet still catches an ignored frame
    // interval, which would give about 12 ticks.
    EXPECT_LE(link.tickCount(), 8);
    loop.reset();
}

namespace
{
// Notes the display-link tick and the script's clock of every memory warning; the link holds the
// script's clock from the frame of tick 3 to that of tick 6 and stops the run at tick 10.
std::vector<std::pair<int64_t, int64_t>> gWarnings;
// Created by the delegate at launch, read by its warning handler, and deleted by the test once
// UIApplicationMain has returned.
CADisplayLink* gHoldLink = nullptr;

// Drives the held-clock test from inside the application: the link's callback takes and releases
// the hold at fixed ticks, while the warning handler records when the scripted events really
// arrive.
class HoldProbeDelegate : public UIApplicationDelegate
{
public:
    bool didFinishLaunchingWithOptions(UIApplication&, const id&) override
    {
        gHoldLink = new CADisplayLink([](CADisplayLink& link) {
            // The argument is true at tick 3 and false at tick 6, so the one call both takes the
            // hold and releases it.
            if (link.tickCount() == 3 || link.tickCount() == 6)
                UIApplication::holdScriptClock(link.tickCount() == 3);
            // Stopping the main loop lets UIApplicationMain return to the test.
            if (link.tickCount() == 10)
                NSRunLoop::mainRunLoop().stop();
        });
        gHoldLink->addToMainRunLoop();
        return true;
    }
    void applicationDidReceiveMemoryWarning(UIApplication&) override
    {
        // The first number counts real ticks and the second the script's clock; the gap between
        // them is the time spent on hold.
        gWarnings.emplace_back(gHoldLink->tickCount(), UIApplication::scriptClock());
    }
};
} // namespace

// Held, the script's clock stands and its events wait: the event of tick 4 comes three ticks late,
// and the clock goes on from where it stood.
TEST(EventScriptTest, AHeldClockDelaysTheEventsStillToCome)
{
    NSRunLoop::mainRunLoop().reset();
    gWarnings.clear(); // a run before this one noted its own warnings here
    std::vector<UIScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(ParseEventScript("2 memoryWarning\n4 memoryWarning\n", events, error)) << error;
    UIApplication::setEventScript(std::move(events));
    // The name given here is the one passed to UIApplicationMain below, which finds the delegate's
    // factory by it.
    UIApplication::registerDelegateClass("HoldProbe", [] {
        return std::unique_ptr<UIApplicationDelegate>(new HoldProbeDelegate());
    });
    // The arguments are writable arrays closed by a null pointer, the form that main itself
    // receives.
    static char name[] = "probe";
    static char* argv[] = {name, nullptr};
    EXPECT_EQ(UIApplicationMain(1, argv, nullptr, "HoldProbe"), 0);
    // The clock reads 2 at tick 2, reaches 3 at tick 3 and stays there through ticks 4, 5 and 6.
    // Tick 7 moves it to 4, and the second warning arrives then.
    EXPECT_EQ(gWarnings, (std::vector<std::pair<int64_t, int64_t>>{{2, 2}, {7, 4}}));
    // The run stops at tick 10, and the three ticks on hold are not counted, so the clock ends at
    // 7.
    EXPECT_EQ(UIApplication::scriptClock(), 10 - 3);
    // The link is detached from the loop before it is deleted, so the loop is not left with a
    // dangling pointer. The pointer is cleared because it outlives this test.
    gHoldLink->invalidate();
    delete gHoldLink;
    gHoldLink = nullptr;
    UIApplication::reset();
    NSRunLoop::mainRunLoop().reset();
}

TEST(EventScriptTest, LinesParseInTheirOrderAndBadLinesNameTheirNumber)
{
    std::vector<UIScriptedEvent> events;
    std::string error;
    // Comments after the fields too; a "#" inside a word or a quoted text is the line's own.
    ASSERT_TRUE(ParseEventScript("# pause and come back\n3 resignActive # the pause\r\n\n5 becomeActive\t#back\n"
                                 "7 openURL nuvra://open?x=1#part \n7 type a#b # typed\n"
                                 "8 localNotification {\"alertBody\": \"no #comment\"} # here\n",
                                 events, error))
        << error;
    // Seven lines give five events: the line that is a comment and the blank line add none. Two
    // events share tick 7, so equal ticks are accepted, and the carriage return after the first
    // event does no harm.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].tick, 3);
    EXPECT_EQ(events[0].kind, UIScriptedEvent::kResignActive);
    EXPECT_EQ(events[1].kind, UIScriptedEvent::kBecomeActive);
    // This "#" follows a word character and so belongs to the URL, whereas one after a blank or a
    // tab starts a comment.
    EXPECT_EQ(events[2].argument, "nuvra://open?x=1#part");
    EXPECT_EQ(events[3].argument, "a#b");
    EXPECT_EQ(AsString(AsDictionary(events[4].payload)->objectForKey("alertBody"))->utf8, "no #comment");

    ASSERT_TRUE(ParseEventScript("2 movieEnds\n3 movieTouchEnded\n4 audioRouteChanged\n5 adEvent bannerFailed\n",
                                 events, error))
        << error;
    // The vector held five events before this call, so a count of four shows that a parse replaces
    // the list and does not append to it.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, UIScriptedEvent::kMovieEnds);
    EXPECT_EQ(events[1].kind, UIScriptedEvent::kMovieTouchEnded);
    EXPECT_EQ(events[2].kind, UIScriptedEvent::kAudioRouteChanged);
    EXPECT_EQ(events[3].kind, UIScriptedEvent::kAdEvent);
    // The argument is kept as text, but its name is checked while parsing: the table below has an
    // unknown one refused.
    EXPECT_EQ(events[3].argument, "bannerFailed");

    const struct
    {
        const char* text;
        const char* error;
    } bad[] = {
        {"1 becomeActive\n0 resignActive\n", "line 2: the tick must be a whole number of at least 1, not \"0\""},
        {"x becomeActive\n", "line 1: the tick must be a whole number of at least 1, not \"x\""},
        {"-3 becomeActive\n", "line 1: the tick must be a whole number of at least 1, not \"-3\""},
        {"\n\n2 fly\n", "line 3: unknown event \"fly\""},
        {"2\n", "line 1: no event after the tick"},
        {"1 becomeActive\n2   # a comment only\n", "line 2: no event after the tick"},
        // Ticks never go back: the earlier line would otherwise run out of place.
        {"5 touch 0 0 10 10\n# lifts\n3 touch 0 3 10 10\n",
         "line 3: the tick 3 comes before the tick 5 of line 1 (ticks must not decrease)"},
        {"1 becomeActive\n1 resignActive\n2 becomeActive\n1 memoryWarning\n",
         "line 4: the tick 1 comes before the tick 2 of line 3 (ticks must not decrease)"},
        {"2 touch 0 0 10 10 # the finger\n3 becomeActive now # late\n", "line 2: \"becomeActive\" takes no argument"},
        {"2 openURL\n", "line 1: \"openURL\" needs an argument"},
        {"2 becomeActive now\n", "line 1: \"becomeActive\" takes no argument"},
        {"99999999999999999 becomeActive\n",
         "line 1: the tick must be a whole number of at least 1, not \"99999999999999999\""},
        {"2 adEvent bannerExploded\n", "line 1: unknown ad event \"bannerExploded\""},
        {"2 movieEnds now\n", "line 1: \"movieEnds\" takes no argument"},
    };
    for (const auto& row : bad)
    {
        // The message of a failed check does not show the script, so the trace adds it.
        SCOPED_TRACE(row.text);
        EXPECT_FALSE(ParseEventScript(row.text, events, error));
        EXPECT_EQ(error, row.error);
    }
}

// Notifications and opened URLs carry their payloads as JSON values; a payload that is not one
// names the line and the column, and nesting and size stay bounded.
TEST(EventScriptTest, PayloadsAreJsonValuesAndBadOnesNameTheirLine)
{
    std::vector<UIScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(ParseEventScript("1 remoteNotification {\"aps\": {\"alert\": \"caf\\u00e9\", \"badge\": 3, "
                                 "\"show-view\": false}, \"gift\": [1, null, \"two\"], \"none\": null}\n"
                                 "2 remoteNotification\n3 localNotification \"plain\"\n"
                                 "4 openURL nuvra://a com.example.mail {\"k\": true}\n5 openURL nuvra://b\n",
                                 events, error))
        << error;
    ASSERT_EQ(events.size(), 5u);
    const NSDictionary* payload = AsDictionary(events[0].payload);
    ASSERT_NE(payload, nullptr);
    ASSERT_EQ(payload->count(), 2u); // the null member is left out
    const NSDictionary* aps = AsDictionary(payload->objectForKey("aps"));
    ASSERT_NE(aps, nullptr);
    // The script holds a JSON escape, which the parser turns into the two UTF-8 bytes c3 a9.
    EXPECT_EQ(AsString(aps->objectForKey("alert"))->utf8, "caf\xc3\xa9");
    EXPECT_EQ(AsNumber(aps->objectForKey("badge"))->intValue(), 3);
    // A JSON false is stored as a number too; this flag is what tells it from a plain 0.
    EXPECT_TRUE(AsNumber(aps->objectForKey("show-view"))->isBoolean);
    // The script's array has three elements. Its null is left out just as a null member is, so the
    // elements after a null move up by one.
    EXPECT_EQ(dynamic_cast<const NSArray*>(payload->objectForKey("gift").get())->items.size(), 2u);
    // The payload of a remote notification may be missing, and the flag records that none was
    // given.
    EXPECT_FALSE(events[1].hasPayload);
    EXPECT_EQ(AsString(events[2].payload)->utf8, "plain");
    EXPECT_EQ(events[3].argument, "nuvra://a");
    // An openURL line has up to three fields: the URL, the sending application and a JSON
    // annotation. The last event gives the URL alone, so its source is empty and its payload null.
    EXPECT_EQ(events[3].source, "com.example.mail");
    EXPECT_TRUE(AsNumber(AsDictionary(events[3].payload)->objectForKey("k"))->boolValue());
    EXPECT_EQ(events[4].source, "");
    EXPECT_EQ(events[4].payload, nullptr);

    // The brackets balance, so depth is the one thing wrong with this text. The message names
    // column 17, the first bracket past a limit of 16.
    const std::string deep = std::string(NSJSONSerialization::kMaxDepth + 1, '[') +
                             std::string(NSJSONSerialization::kMaxDepth + 1, ']');
    // Columns count from 1 at the start of the JSON value, not of the line: in {"aps": } the
    // closing brace is character 9. In the size row, the two quotes take the payload to two bytes
    // over the limit.
    const struct
    {
        std::string text;
        const char* error;
    } bad[] = {
        {"1 becomeActive\n2 remoteNotification {\"aps\": }\n", "line 2: the payload: a value is expected at column 9"},
        {"1 localNotification {\"a\": 1} x\n", "line 1: the payload: text after the value at column 10"},
        {"1 openURL nuvra://a app {\n", "line 1: the annotation: a key string is expected at column 2"},
        {"1 remoteNotification \"open\n", "line 1: the payload: a string is not closed at column 6"},
        {"1 remoteNotification " + deep + "\n", "line 1: the payload: values nest too deep at column 17"},
        {"1 remoteNotification \"" + std::string(kMaxScriptedPayloadSize, 'x') + "\"\n",
         "line 1: the payload is longer than 4096 bytes"},
    };
    for (const auto& row : bad)
    {
        // The text is cut because the size row alone runs past 4096 characters.
        SCOPED_TRACE(row.text.substr(0, 60));
        EXPECT_FALSE(ParseEventScript(row.text, events, error));
        EXPECT_EQ(error, row.error);
    }
}

TEST(FoundationTest, VersionsCompareNumerically)
{
    EXPECT_EQ(CompareVersionsNumeric("9.1", "8.0"), 1);
    // Compared as text, "10.0" would come before "9.1"; the parts have to be read as numbers.
    EXPECT_EQ(CompareVersionsNumeric("10.0", "9.1"), 1);
    EXPECT_EQ(CompareVersionsNumeric("7.1", "8.0"), -1);
    EXPECT_EQ(CompareVersionsNumeric("8.0", "8.0"), 0);
    // The first two parts are equal, and the version with a further part counts as the later one.
    EXPECT_EQ(CompareVersionsNumeric("8.1", "8.1.2"), -1);
}

TEST(FoundationTest, AssertionFailuresRaiseAndReachTheUncaughtHandler)
{
    // The handler's lambda captures nothing, so what it records has to live in a static.
    static std::string seen;
    NSSetUncaughtExceptionHandler([](const NSException& exception) { seen = exception.reason; });
    try
    {
        NSAssertionHandler::handleFailureInMethod("m", "f", 1, "broken");
        // Reached if the call above returns instead of throwing.
        FAIL();
    }
    catch (const NSException& exception)
    {
        EXPECT_EQ(exception.name, "NSInternalInconsistencyException");
        // Catching the exception keeps it from being uncaught, so the test hands it over itself to
        // exercise the handler.
        NSReportUncaughtException(exception);
    }
    EXPECT_EQ(seen, "broken");
    // The handler is set for the whole process, so it is taken out again for the tests that
    // follow.
    NSSetUncaughtExceptionHandler(nullptr);
}

// Gives a test a fresh folder for its files. Device facts and the bundle path are static and may
// come from that folder, so TearDown puts both back before deleting it.
class IosFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/ios-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
    }
    void TearDown() override
    {
        UIDevice::resetToDefaults();
        NSBundle::setMainBundlePath(".");
        std::string command = "rm -rf '" + m_Folder + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // The file is closed at the end of the statement and earlier content is replaced, so a test
    // can write Info.plist twice and load it after each write.
    void Write(const std::string& name, const std::string& text) { std::ofstream(m_Folder + "/" + name) << text; }
    std::string m_Folder;
};

TEST_F(IosFilesTest, DeviceFileKeysOverrideDefaultsAndBadFilesKeepThem)
{
    auto facts = std::make_shared<NSDictionary>();
    facts->setObject("hw.machine", MakeString("iPad4,7"));
    facts->setObject("idiom", MakeNumber(1));
    facts->setObject("systemVersion", MakeNumber(7)); // ill-typed: the default stays
    auto screen = std::make_shared<NSDictionary>();
    screen->setObject("width", MakeNumber(768));
    screen->setObject("height", MakeNumber(1024));
    screen->setObject("scale", MakeNumber(2));
    auto screens = std::make_shared<NSArray>();
    screens->items.push_back(screen);
    facts->setObject("screens", screens);
    std::string error;
    ASSERT_TRUE(WritePropertyListFile(m_Folder + "/device.plist", facts, error)) << error;

    UIDevice::loadDeviceFile(m_Folder + "/device.plist");
    const UIDevice& device = UIDevice::currentDevice();
    EXPECT_EQ(device.machine(), "iPad4,7");
    // The file states no model, so this has to be worked out from the facts it does give.
    EXPECT_EQ(device.model(), "iPad");
    EXPECT_EQ(device.systemVersion(), "9.1");
    // Native size is in pixels: 768 points at scale 2 give 1536.
    EXPECT_EQ(UIScreen::mainScreen().nativeSize().width, 1536);

    // The text breaks off inside the dictionary, with no value for the key and no closing tags.
    Write("bad.plist", "<plist><dict><key>hw.machine");
    testing::internal::CaptureStderr();
    UIDevice::loadDeviceFile(m_Folder + "/bad.plist");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("is not a well-formed property list; using the default device\n"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
    // A bad file brings back the built-in device and not the one loaded before it, whose machine
    // was "iPad4,7".
    EXPECT_EQ(UIDevice::currentDevice().machine(), "iPhone8,1");
    EXPECT_EQ(UIScreen::mainScreen().bounds().height, 480);
}

TEST_F(IosFilesTest, ImpossibleScreenValuesAreNamedAndReplacedByDefaults)
{
    // One key to spoil, the value to put there and the whole log expected. The ranges leave out
    // zero and include their upper end, so 16385 is just past the limit for a width.
    struct Case
    {
        const char* key;
        double value;
        const char* line;
    };
    // NaN compares false with every number, so a check that looks for values too small or too
    // large would let it through; the loader has to ask whether the value is inside the range.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"width", 0, "device file: screen 0 \"width\" is 0, not in (0, 16384]; using 320\n"},
        {"width", 16385, "device file: screen 0 \"width\" is 16385, not in (0, 16384]; using 320\n"},
        {"height", -1, "device file: screen 0 \"height\" is -1, not in (0, 16384]; using 480\n"},
        {"height", inf, "device file: screen 0 \"height\" is inf, not in (0, 16384]; using 480\n"},
        {"scale", -3, "device file: screen 0 \"scale\" is -3, not in (0, 8]; using 1\n"},
        {"scale", nan, "device file: screen 0 \"scale\" is nan, not in (0, 8]; using 1\n"},
        {"scale", 8.5, "device file: screen 0 \"scale\" is 8.5, not in (0, 8]; using 1\n"},
    };
    for (const Case& c : cases)
    {
        auto screen = std::make_shared<NSDictionary>();
        screen->setObject("width", MakeNumber(768));
        screen->setObject("height", MakeNumber(1024));
        screen->setObject("scale", MakeNumber(2));
        // This replaces the good value stored under the same key just above, so the other two keys
        // stay valid.
        screen->setObject(c.key, MakeNumber(c.value));
        auto screens = std::make_shared<NSArray>();
        screens->items.push_back(screen);
        auto facts = std::make_shared<NSDictionary>();
        facts->setObject("screens", screens);
        std::string error;
        ASSERT_TRUE(WritePropertyListFile(m_Folder + "/device.plist", facts, error)) << error;
        testing::internal::CaptureStderr();
        UIDevice::loadDeviceFile(m_Folder + "/device.plist");
        const std::string log = testing::internal::GetCapturedStderr();
        // Comparing the whole log also shows that the two good values draw no complaint.
        EXPECT_EQ(log, c.line) << c.key << " " << c.value;
        const CGSize size = UIScreen::mainScreen().nativeSize();
        const std::string key = c.key;
        // Only the bad key falls back. A bad width gives 320 * 2 = 640 by 1024 * 2 = 2048 pixels,
        // and a bad scale gives 768 by 1024.
        EXPECT_EQ(size.width, (key == "width" ? 320 : 768) * (key == "scale" ? 1 : 2)) << c.key;
        EXPECT_EQ(size.height, (key == "height" ? 480 : 1024) * (key == "scale" ? 1 : 2)) << c.key;
    }
    UIDevice::resetToDefaults();
}

// A device drives a few screens at most: scripted connections past the bound are refused with a
// line naming the tick (each connection hands the whole list on, so a long run of them would
// otherwise cost the square of its length), and a device file's extra screens are left out.
TEST_F(IosFilesTest, ScreensStopAtTheMostADeviceDrives)
{
    int connected = 0;
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    const auto observer = center.addObserverForName("UIScreenDidConnectNotification", nullptr,
                                                    [&](const NSNotification&) { ++connected; });
    testing::internal::CaptureStderr();
    // One screen is present from the start, so ticks 1 to 7 fill the list to eight and tick 8 is
    // the first refused. The twenty attempts leave seven notifications and thirteen log lines.
    for (int tick = 1; tick <= 20; ++tick)
        UIApplication::sharedApplication().deliver({tick, UIScriptedEvent::kConnectScreen});
    std::string log = testing::internal::GetCapturedStderr();
    // The observer's lambda refers to a local counter, so it is removed before that counter goes
    // out of scope.
    center.removeObserver(observer);
    EXPECT_EQ(UIScreen::screens().size(), UIScreen::kMaxScreens);
    EXPECT_EQ(connected, static_cast<int>(UIScreen::kMaxScreens) - 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 20 - connected) << log;
    EXPECT_NE(log.find("scenario: connectScreen at tick 8 ignored: 8 screens are connected, the most a device drives\n"),
              std::string::npos)
        << log;
    // Refusals leave the list usable: once one screen is gone, another can connect.
    ASSERT_TRUE(UIScreen::disconnectScreen());
    EXPECT_TRUE(UIScreen::connectScreen({1024, 768}, 1));

    auto screens = std::make_shared<NSArray>();
    for (int i = 0; i < 12; ++i)
    {
        auto screen = std::make_shared<NSDictionary>();
        // Widths run from 100 to 111, so the last screen tells which ones were kept. With the
        // first eight it is 107. Keys left out take their defaults.
        screen->setObject("width", MakeNumber(100 + i));
        screens->items.push_back(screen);
    }
    auto facts = std::make_shared<NSDictionary>();
    facts->setObject("screens", screens);
    std::string error;
    ASSERT_TRUE(WritePropertyListFile(m_Folder + "/device.plist", facts, error)) << error;
    testing::internal::CaptureStderr();
    UIDevice::loadDeviceFile(m_Folder + "/device.plist");
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("12 screens, the most a device drives is 8; the rest are left out\n"), std::string::npos) << log;
    ASSERT_EQ(UIScreen::screens().size(), UIScreen::kMaxScreens);
    EXPECT_EQ(UIScreen::screens().back()->bounds().width, 107);
}

TEST_F(IosFilesTest, InfoPlistAndResourcesStayInTheBundle)
{
    Write("Info.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>UIStatusBarHidden</key>"
                        "<true/></dict></plist>");
    Write("LaunchImage.png", "x");
    NSBundle::setMainBundlePath(m_Folder);
    const NSNumber* hidden = AsNumber(NSBundle::mainBundle().objectForInfoDictionaryKey("UIStatusBarHidden"));
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->boolValue());
    EXPECT_EQ(NSBundle::mainBundle().pathForResource("LaunchImage", "png"), m_Folder + "/LaunchImage.png");
    // A parent step is refused with an empty path, both at the head of a longer name and as the
    // whole name.
    EXPECT_EQ(NSBundle::mainBundle().pathForResource("../LaunchImage", "png"), "");
    EXPECT_EQ(NSBundle::mainBundle().pathForResource("..", ""), "");
    EXPECT_EQ(NSBundle::bundleWithPath("/System/Library/Frameworks/Metal.framework"), nullptr);

    Write("Info.plist", "not a plist");
    testing::internal::CaptureStderr();
    // Setting the same path again reads Info.plist afresh, and the complaint is logged during this
    // call, so the capture has to surround it. The earlier dictionary is dropped, not kept.
    NSBundle::setMainBundlePath(m_Folder);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Info.plist: "), std::string::npos);
    EXPECT_EQ(NSBundle::mainBundle().infoDictionary().count(), 0u);
}

TEST_F(IosFilesTest, VendorIdentifierIsKeptInItsFolder)
{
    UIDevice::setIdentifierFolder(m_Folder);
    const std::string first = UIDevice::currentDevice().identifierForVendor();
    // The usual text form of a UUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(first.size(), 36u);
    UIDevice::setIdentifierFolder(m_Folder); // a new process: read back from the file
    EXPECT_EQ(UIDevice::currentDevice().identifierForVendor(), first);
    UIDevice::setIdentifierFolder("");
    // With no folder set, the stored file is not consulted and another identifier is made.
    EXPECT_NE(UIDevice::currentDevice().identifierForVendor(), first);
}
