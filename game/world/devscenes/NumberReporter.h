// The number observer sample: NumberReporter reports integer readings to the readers subscribed
// to its subject (a value above 0 as a value, 0 as completion, a value below 0 as a NumberError
// carrying it); NumberReader logs what it receives under its name; NumberRun exercises
// subscribing, reporting, unsubscribing, errors and completion. Nothing else in the game calls
// it. A reporter and a reader log a line when the runtime finalises them. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

template <class T>
class ValueSubject;

class NumberReporter final : public System::Object
{
public:
    static constexpr const char* kFinalisedText = "Number reporter finalised";

    NumberReporter();
    ValueSubject<int32_t>* get_Subject() const { return subject; }
    void Report(int32_t value);
    void Finalize() override;

    static void RegisterClass(Runtime::ClassBuilder<NumberReporter>& builder);

private:
    ValueSubject<int32_t>* subject = nullptr;
};

// The sample run: three readers, the reports 1000, 2000, (the second reader leaves and comes
// back) 3000, 4000, -3000, 0 and 1000, separated in the log.
void NumberRun();
void RegisterNumberSampleClasses();
