/*
 * Checks a subject that passes values, errors and completion on to its observers, and how
 * subscriptions begin and end. The callbacks are plain functions wrapped in delegates by Make;
 * they append letters to one shared string that the tests compare. Watch creates an observer and
 * subscribes it in one step. The fixture clears the string but not s_Leaving, so a test that uses
 * LeaveOnNext sets it before sending a value.
 */
#include "game/lib/generic/ValueSubject.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "tests/game/lib/generic/GenericTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using FloatSubject = ValueSubject<float>;
using FloatObserver = ValueObserver<float>;

class Callback final : public System::MulticastDelegate
{
};

// What the callbacks saw: "n<value>" for a value, "c" for completion, "e" for an error.
std::string s_Seen;
FloatObserver* s_Leaving = nullptr;
void SeeNext(float value)
{
    // Cut to an integer to keep the log short: 1.0f shows as n1, not n1.000000.
    s_Seen += "n" + std::to_string(static_cast<int>(value));
}
void SeeCompleted()
{
    s_Seen += "c";
}
void SeeError(System::Exception*)
{
    s_Seen += "e";
}
// Unsubscribes s_Leaving while a value is delivered.
void LeaveOnNext(float value)
{
    s_Seen += "l";
    s_Leaving->Dispose();
}

// The function is a template argument, as Delegate::Of requires, and the target is null because
// the callbacks are free functions.
template <auto F>
System::Delegate* Make()
{
    return System::Delegate::Of<F>(Runtime::ClassOf<Callback>(), nullptr);
}

FloatObserver* Watch(FloatSubject* subject, System::Delegate* next, System::Delegate* completed = nullptr,
                     System::Delegate* error = nullptr)
{
    FloatObserver* observer = Runtime::New<FloatObserver>();
    observer->Subscribe(subject, next, completed, error);
    return observer;
}

class ValueSubjectTest : public testing::Test
{
protected:
    ValueSubjectTest()
    {
        RegisterTestClass<Callback, System::MulticastDelegate>("Callback");
        s_Seen.clear();
    }
};
} // namespace

TEST_F(ValueSubjectTest, ADisposedSubscriptionNoLongerReceives)
{
    FloatSubject* subject = Runtime::New<FloatSubject>();
    FloatObserver* observer = Runtime::New<FloatObserver>();
    // A null source only sets the callbacks, so the test can subscribe through the subject and
    // hold the handles itself.
    observer->Subscribe(nullptr, Make<&SeeNext>());
    // One list entry, two handles.
    auto* first = dynamic_cast<System::IDisposable*>(subject->Subscribe(observer));
    auto* second = dynamic_cast<System::IDisposable*>(subject->Subscribe(observer));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(subject->GetObserverCount(), 1);
    subject->OnNext(1.0f);
    // Repeated disposal must do no harm: first is disposed twice, and second stands for the same
    // list entry.
    first->Dispose();
    first->Dispose();
    second->Dispose();
    subject->OnNext(2.0f);
    EXPECT_EQ(s_Seen, "n1");
    EXPECT_EQ(subject->GetObserverCount(), 0);
}

TEST_F(ValueSubjectTest, SubscribingToASecondSourceDropsTheFirst)
{
    FloatSubject* first = Runtime::New<FloatSubject>();
    FloatSubject* second = Runtime::New<FloatSubject>();
    FloatObserver* observer = Watch(first, Make<&SeeNext>());
    // Subscribing again ends the earlier subscription, so value 1 reaches nobody and first has no
    // observers left.
    observer->Subscribe(second, Make<&SeeNext>());
    first->OnNext(1.0f);
    second->OnNext(2.0f);
    EXPECT_EQ(s_Seen, "n2");
    EXPECT_EQ(first->GetObserverCount(), 0);
    // Without an error callback an error is ignored.
    second->OnError(Runtime::New<System::Exception>());
    EXPECT_EQ(s_Seen, "n2");
}

TEST_F(ValueSubjectTest, CompletionReachesEveryObserverOnceAndEmptiesTheSubject)
{
    FloatSubject* subject = Runtime::New<FloatSubject>();
    FloatObserver* a = Watch(subject, Make<&SeeNext>(), Make<&SeeCompleted>(), Make<&SeeError>());
    FloatObserver* b = Watch(subject, Make<&SeeNext>(), Make<&SeeCompleted>());
    // Only a has an error callback, hence a single e. An error does not end the subscriptions:
    // both observers still get the completion below.
    subject->OnError(Runtime::New<System::Exception>());
    EXPECT_EQ(s_Seen, "e");
    subject->OnCompleted();
    EXPECT_EQ(s_Seen, "ecc");
    EXPECT_EQ(subject->GetObserverCount(), 0);
    // Completion also clears the handle kept in each observer, not just the subject's list.
    EXPECT_EQ(a->get_Subscription(), nullptr);
    EXPECT_EQ(b->get_Subscription(), nullptr);
    subject->OnNext(3.0f);
    subject->OnCompleted();
    EXPECT_EQ(s_Seen, "ecc");
}

TEST_F(ValueSubjectTest, LeavingDuringADeliveryBreaksTheWalkButNotCompletion)
{
    FloatSubject* subject = Runtime::New<FloatSubject>();
    // The order of subscribing matters. This observer is called first and disposes the second
    // while the subject is still walking its list. The walk then raises because the list changed,
    // so the log holds only l and the third observer does not get value 5.
    Watch(subject, Make<&LeaveOnNext>(), Make<&SeeCompleted>());
    s_Leaving = Watch(subject, Make<&SeeNext>(), Make<&SeeCompleted>());
    Watch(subject, Make<&SeeNext>(), Make<&SeeCompleted>());
    EXPECT_THROW(subject->OnNext(5.0f), System::InvalidOperationException*);
    EXPECT_EQ(s_Seen, "l");
    s_Seen.clear();
    // Completion walks a copy: the observers that leave on completing do not disturb it.
    subject->OnCompleted();
    // The disposed observer is gone, so the first and the third log one c each.
    EXPECT_EQ(s_Seen, "cc");
}

TEST_F(ValueSubjectTest, SubscribeObserverKeepsTheHandleInTheObserver)
{
    FloatSubject* subject = Runtime::New<FloatSubject>();
    FloatObserver* observer = Runtime::New<FloatObserver>();
    observer->Subscribe(nullptr, Make<&SeeNext>());
    // The test holds no handle here: it sits in the observer, whose own Dispose ends the
    // subscription before value 6 is sent.
    subject->SubscribeObserver(observer);
    ASSERT_NE(observer->get_Subscription(), nullptr);
    subject->OnNext(4.0f);
    observer->Dispose();
    subject->OnNext(6.0f);
    EXPECT_EQ(s_Seen, "n4");
}
