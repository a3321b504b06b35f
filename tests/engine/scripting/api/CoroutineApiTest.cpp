// Coroutines, yield objects and invokes through the API.
#include "engine/scripting/api/core/Coroutine.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

using namespace NuvraEngine;

namespace
{
// Steps through a plan of yields: 'n' null, 'z' WaitForSeconds(0), 'w' a given object;
// each step logs "<label>.<step>".
class PlanRoutine : public System::Object, public System::Collections::IEnumerator
{
public:
    // Logs before checking for the end, so the call that finds the plan used up leaves an entry
    // too: "nz" logs steps 0, 1 and 2, and the third call returns false.
    bool MoveNext() override
    {
        ApiCallLog().push_back(m_Label + "." + std::to_string(m_Step));
        if (m_Step >= static_cast<int>(m_Plan.size()))
            return false;
        // The index advances here, so m_Step already names the next step when the coroutine
        // resumes.
        const char letter = m_Plan[size_t(m_Step++)];
        // Any letter other than n and z yields the given object; each z creates a new wait object.
        m_Current = letter == 'n'   ? nullptr
                    : letter == 'z' ? static_cast<System::Object*>(Runtime::New<WaitForSeconds>(0.0f))
                                    : m_Given;
        return true;
    }
    System::Object* get_Current() override { return m_Current; }
    static void RegisterClass(Runtime::ClassBuilder<PlanRoutine>& builder)
    {
        // Only the fields that hold script objects are registered; the label, plan and step are
        // plain C++ data.
        builder.Field("m_Current", &PlanRoutine::m_Current);
        builder.Field("m_Given", &PlanRoutine::m_Given);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&PlanRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&PlanRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

    std::string m_Label;
    std::string m_Plan;
    // Index of the next letter in the plan and also the number written to the log.
    int m_Step = 0;
    System::Object* m_Current = nullptr;
    System::Object* m_Given = nullptr;
};

PlanRoutine* Routine(const char* label, const char* plan, System::Object* given = nullptr)
{
    // The class must be registered before the first New below, and only once although many tests
    // call this helper.
    static bool registered = false;
    if (!registered)
    {
        registered = true;
        Runtime::RegisterClass<PlanRoutine, System::Object>(Runtime::MetadataRegistry::CreateImage("ApiTests.dll"),
                                                            "Tests", "PlanRoutine");
    }
    PlanRoutine* routine = Runtime::New<PlanRoutine>();
    routine->m_Label = label;
    routine->m_Plan = plan;
    routine->m_Given = given;
    return routine;
}
} // namespace

TEST_F(ApiTest, NullAndZeroSecondWaitsResumeNextFrame)
{
    MonoBehaviour* host = Add<Marker>(NewObject("Host"));
    // The first step runs inside the start call, which is why r.0 is logged before any frame.
    Coroutine* handle = host->StartCoroutine(Routine("r", "nz"));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(ApiCallLog(), std::vector<std::string>({"r.0"}));
    // This frame ends the null wait and reaches the zero-second wait; the next one resumes from
    // that and finds the end of the plan.
    Frame();
    EXPECT_EQ(ApiCallLog().size(), 2u);
    Frame();
    EXPECT_EQ(ApiCallLog(), std::vector<std::string>({"r.0", "r.1", "r.2"}));
    // A routine that yields nothing ends inside the start call.
    EXPECT_EQ(host->StartCoroutine(Routine("once", "")), nullptr);
}

TEST_F(ApiTest, WaitersOnAnotherCoroutine)
{
    MonoBehaviour* host = Add<Marker>(NewObject("Host"));
    // A waits one frame, so it is still unfinished when B and C yield its handle.
    Coroutine* a = host->StartCoroutine(Routine("a", "n"));
    host->StartCoroutine(Routine("b", "w", a));
    {
        LogCapture log;
        // C's first step runs in this call and finds B already waiting for A, so the message is
        // logged at once.
        host->StartCoroutine(Routine("c", "w", a));
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0].text, "Another coroutine is already waiting for this coroutine!\nCurrently only "
                                          "one coroutine can wait for another coroutine!");
    }
    // Drops the three first steps, leaving only what the next frame adds.
    ApiCallLog().clear();
    Frame();
    // B's next step right after A's last one, in the same frame; C never again.
    EXPECT_EQ(ApiCallLog(), std::vector<std::string>({"a.1", "b.1"}));
    // A second frame adds nothing, so the refused waiter C is not merely late.
    Frame();
    EXPECT_EQ(ApiCallLog().size(), 2u);

    // A finished coroutine's handle continues at once.
    ApiCallLog().clear();
    // Both steps of D appear without a frame in between, because A has already ended.
    host->StartCoroutine(Routine("d", "w", a));
    EXPECT_EQ(ApiCallLog(), std::vector<std::string>({"d.0", "d.1"}));
}

TEST_F(ApiTest, StoppingAWaiterClearsBothLinks)
{
    MonoBehaviour* host = Add<Marker>(NewObject("Host"));
    Coroutine* a = host->StartCoroutine(Routine("a", "n"));
    Coroutine* b = host->StartCoroutine(Routine("b", "w", a));
    // Stopping B must also remove it from A; otherwise C below would be refused as a second
    // waiter.
    host->StopCoroutine(b);
    // Another coroutine may wait for A now: the link is gone.
    LogCapture log;
    host->StartCoroutine(Routine("c", "w", a));
    EXPECT_TRUE(log.Messages().empty());
    ApiCallLog().clear();
    Frame();
    // B is absent although A, which it waited for, has ended, and C has taken its place.
    EXPECT_EQ(ApiCallLog(), std::vector<std::string>({"a.1", "c.1"}));
}

TEST_F(ApiTest, CoroutineArgumentChecksAndInvokeRate)
{
    GameObject* holder = NewObject("Holder");
    MonoBehaviour* host = Add<Marker>(holder);
    // The cast gives the null the enumerator type, which selects this form of StartCoroutine.
    EXPECT_THROW(host->StartCoroutine(static_cast<System::Collections::IEnumerator*>(nullptr)), System::Exception*);
    try
    {
        // A rate of 0.000001 is below the limit of 0.00001. The exception comes before anything is
        // scheduled, as the IsInvoking check afterwards shows.
        host->InvokeRepeating(Text("Nothing"), 0.0f, 0.000001f);
        FAIL() << "no exception";
    }
    catch (System::Exception* exception)
    {
        EXPECT_EQ(Utf8(exception->GetMessage()), "Invoke repeat rate has to be larger than 0.00001F)");
    }
    EXPECT_FALSE(host->IsInvoking(Text("Nothing")));

    holder->SetActive(false);
    LogCapture log;
    // An inactive object gives a null handle and a log message, not an exception. A routine that
    // ends in its first step returns null as well, so only the message tells the two apart.
    EXPECT_EQ(host->StartCoroutine(Routine("r", "n")), nullptr);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text, "Coroutine couldn't be started because the the game object 'Holder' is inactive!");
}
