// NumberReader: an observer of the number observer sample with a display name; it logs the
// values, errors and completion its subscription brings, under its name. Main thread.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <string>

namespace System
{
class Exception;
class String;
} // namespace System
template <class T>
class ValueObserver;
class NumberReporter;

// The readers' handlers as delegates.
class NumberCallback final : public System::MulticastDelegate
{
};

class NumberReader final : public System::Object
{
public:
    static constexpr const char* kValueText = " received ";
    static constexpr const char* kErrorText = " reported an error: ";
    static constexpr const char* kOtherErrorText = " reported an unknown error";
    static constexpr const char* kCompletedText = " completed: ";
    static constexpr const char* kUnsubscribedText = " unsubscribed";
    static constexpr const char* kFinalisedText = " finalised";

    NumberReader() {}
    explicit NumberReader(System::String* readerName);

    // Nothing for a null reporter.
    void Subscribe(NumberReporter* reporter);
    void Unsubscribe();
    void OnValue(int32_t value);
    void OnFailure(System::Exception* error);
    void OnDone();
    // Logs the name and kFinalisedText.
    void Finalize() override;

    static void RegisterClass(Runtime::ClassBuilder<NumberReader>& builder);

private:
    void Log(const std::string& text);

    System::String* name = nullptr;
    ValueObserver<int32_t>* subscriptions = nullptr;
};
