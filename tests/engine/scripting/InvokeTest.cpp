// Invokes driven by a fake clock: a delayed call runs once at its time, a repeating one at its
// rate until cancelled, the accepted and refused repeat rates (the refusal raised into the
// calling script), cancelling by name and all at once, IsInvoking, a name without a method,
// and a behaviour destroyed while its invoke is pending.
#include "engine/scripting/ScriptInvokes.h"

#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/ScriptCallTestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// InvokeByName passes no arguments, so the test hands the rate to RequestRepeating through this
// global.
float gRequestedRate = 0.0f;

class InvokeScript : public TestMonoBehaviourBase
{
public:
    void Ping() { ScriptCallLog().push_back("Ping@" + Now()); }
    void Pong() { ScriptCallLog().push_back("Pong@" + Now()); }
    // Its parameter makes it unfit for an invoke by name, so its log line must not appear.
    void TakesArgument(int32_t) { ScriptCallLog().push_back("TakesArgument"); }
    // The scripting API's "InvokeRepeating" as a script would call it.
    void RequestRepeating()
    {
        // Goes from the script object back to its native behaviour, which is what the invoke
        // functions take.
        auto* behaviour = static_cast<Nuvra::MonoBehaviour*>(GetCachedPtrFromScriptingWrapper(this));
        // A refused rate raises out of this call, so "scheduled" is logged only when the rate was
        // accepted.
        Scripting::InvokeDelayed(*behaviour, "Ping", 0.0f, gRequestedRate);
        ScriptCallLog().push_back("scheduled");
    }
    static void RegisterClass(Runtime::ClassBuilder<InvokeScript>& builder)
    {
        builder.Method<&InvokeScript::Ping>("Ping");
        builder.Method<&InvokeScript::Pong>("Pong");
        builder.Method<&InvokeScript::TakesArgument>("TakesArgument");
        builder.Method<&InvokeScript::RequestRepeating>("RequestRepeating");
    }

private:
    // Seconds since s_Origin with three decimals, so a call in the second 0.125 s frame is logged
    // as "0.250".
    static std::string Now()
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%.3f", Nuvra::GetTimeManager().GetCurTime() - s_Origin);
        return text;
    }

public:
    // Static because the script methods have no way to the fixture; each fixture sets it anew.
    static inline double s_Origin = 0.0;
};

class InvokeTest : public ScriptCallTest
{
protected:
    InvokeTest()
    {
        // The fixture is built again for each test, but a class registration lasts for the whole
        // process.
        static bool registered = false;
        if (!registered)
        {
            registered = true;
            Runtime::RegisterClass<InvokeScript, TestMonoBehaviourBase>(
                Runtime::MetadataRegistry::CreateImage(kScriptTestAssembly), "Tests.Invokes", "InvokeScript");
        }
        m_Host = NewGameObject("Host");
        m_Behaviour = AddScript(*m_Host, Runtime::ClassOf<InvokeScript>());
        // Taken after the script is added, so logged times count from the moment a test starts
        // scheduling.
        InvokeScript::s_Origin = m_Time.GetCurTime();
        // Drops whatever adding the script logged.
        TakeLog();
    }
    // `count` frames of 0.125 s (times and delays exact in binary).
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame(0.125);
    }

    Nuvra::GameObject* m_Host = nullptr;
    Nuvra::MonoBehaviour* m_Behaviour = nullptr;
};
} // namespace

TEST_F(InvokeTest, DelayedAndRepeatingInvokesRunAtTheirTimes)
{
    // Ping has rate 0 and runs once at 0.25. Pong runs at 0.125 and then every 0.375, giving 0.5
    // and 0.875; its next time, 1.25, lies beyond the 8 frames, which end at 1.0.
    Scripting::InvokeDelayed(*m_Behaviour, "Ping", 0.25f, 0.0f);
    Scripting::InvokeDelayed(*m_Behaviour, "Pong", 0.125f, 0.375f);
    Frames(8);
    EXPECT_EQ(TakeLog(), Log({"Pong@0.125", "Ping@0.250", "Pong@0.500", "Pong@0.875"}));
    EXPECT_FALSE(Scripting::IsInvoking(*m_Behaviour, "Ping")) << "a one-time invoke is gone once run";
    EXPECT_TRUE(Scripting::IsInvoking(*m_Behaviour, "Pong")) << "a repeating one runs until cancelled";
}

TEST_F(InvokeTest, RepeatRatesAcceptedAndRefused)
{
    struct Case
    {
        float rate;
        bool accepted;
    };
    // The limit is 0.00001: 0.00002 lies above it, 0.000005 below it. Zero is accepted all the
    // same because it means a single run.
    const Case cases[] = {{0.0f, true}, {0.00002f, true}, {0.000005f, false}, {-1.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        // An accepted case leaves its Ping pending, which would make IsInvoking true for the next
        // case.
        Scripting::CancelAllInvokes(*m_Behaviour);
        TakeLog();
        gRequestedRate = c.rate;
        // A new capture clears the recorded messages, so the count of one below belongs to this
        // case alone.
        LogCapture capture;
        // InvokeByName answers false when the called method ended in an exception.
        EXPECT_EQ(m_Behaviour->InvokeByName("RequestRepeating"), c.accepted);
        EXPECT_EQ(Scripting::IsInvoking(*m_Behaviour, "Ping"), c.accepted);
        if (c.accepted)
        {
            EXPECT_EQ(TakeLog(), Log({"scheduled"}));
            continue;
        }
        EXPECT_EQ(TakeLog(), Log{}) << "the exception leaves the script at the call";
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_NE(capture.Messages()[0].text.find("Invoke repeat rate has to be larger than 0.00001F)"),
                  std::string::npos)
            << capture.Messages()[0].text;
        EXPECT_EQ(capture.Messages()[0].instanceID, m_Behaviour->GetInstanceID());
    }
    // Rate 0 runs once.
    Scripting::CancelAllInvokes(*m_Behaviour);
    Scripting::InvokeDelayed(*m_Behaviour, "Ping", 0.0f, 0.0f);
    // Three frames leave room for a repeat, so a single log line shows that there was none.
    Frames(3);
    EXPECT_EQ(TakeLog().size(), 1u);
}

TEST_F(InvokeTest, CancelByNameLeavesTheOthers)
{
    // Two separate Ping entries, one repeating and one not; a single cancel by name has to remove
    // both.
    Scripting::InvokeDelayed(*m_Behaviour, "Ping", 0.125f, 0.125f);
    Scripting::InvokeDelayed(*m_Behaviour, "Ping", 0.25f, 0.0f);
    Scripting::InvokeDelayed(*m_Behaviour, "Pong", 0.25f, 0.0f);
    EXPECT_TRUE(Scripting::IsInvoking(*m_Behaviour, "Ping"));
    EXPECT_FALSE(Scripting::IsInvoking(*m_Behaviour, "Pin")) << "names compare whole";
    Scripting::CancelInvokeByName(*m_Behaviour, "Ping");
    EXPECT_FALSE(Scripting::IsInvoking(*m_Behaviour, "Ping"));
    // Runs to 0.375, past the times at which either Ping would have run.
    Frames(3);
    EXPECT_EQ(TakeLog(), Log({"Pong@0.250"}));

    Scripting::InvokeDelayed(*m_Behaviour, "Ping", 0.1f, 0.1f);
    Scripting::InvokeDelayed(*m_Behaviour, "Pong", 0.1f, 0.0f);
    Scripting::CancelAllInvokes(*m_Behaviour);
    // The count covers the whole delayed-call manager, so cancelled entries are removed at once
    // and not just skipped when due.
    EXPECT_EQ(m_Calls.GetEntryCount(), 0u);
    Frames(3);
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(InvokeTest, NamesWithoutAParameterlessMethodRunAndDoNothing)
{
    LogCapture capture;
    // Scheduling does not look the method up: both names are accepted here, and their entries are
    // used up without a call or a message when they come due.
    Scripting::InvokeDelayed(*m_Behaviour, "Missing", 0.0f, 0.0f);
    Scripting::InvokeDelayed(*m_Behaviour, "TakesArgument", 0.0f, 0.0f);
    Frames(1);
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_TRUE(capture.Messages().empty());
    EXPECT_EQ(m_Calls.GetEntryCount(), 0u);
}

TEST_F(InvokeTest, DestroyedBehaviourDropsItsInvokes)
{
    // Due at 0.1, inside the first 0.125 s frame, so Ping would be logged if the entry outlived
    // its behaviour.
    Scripting::InvokeDelayed(*m_Behaviour, "Ping", 0.1f, 0.1f);
    // Destroying the game object destroys its components too, so the behaviour goes without being
    // named.
    DestroyObjectHighLevel(m_Host);
    Frames(2);
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_EQ(m_Calls.GetEntryCount(), 0u) << "the manager dropped the call and freed its name";
}
