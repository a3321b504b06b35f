/*
 * Connects a named reader to a reporter's subject and turns what arrives into log lines. Subscribe
 * hands the reader's own observer object three delegates bound to this reader, and the subject's
 * values, completion and errors come back through them. All output goes through Log, which puts
 * the name in front, so the text constants start with a space.
 */
#include "game/world/devscenes/NumberReader.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/lib/generic/ValueObserver.h"
#include "game/lib/generic/ValueSubject.h"
#include "game/world/devscenes/NumberError.h"
#include "game/world/devscenes/NumberReporter.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

NumberReader::NumberReader(System::String* readerName)
    : name(readerName), subscriptions(Runtime::New<ValueObserver<int32_t>>())
{
}

void NumberReader::Log(const std::string& text)
{
    NuvraEngine::Debug::Log(System::String::NewUtf8((System::String::ToUtf8(name) + text).c_str()));
}

void NumberReader::Finalize()
{
    Log(kFinalisedText);
    System::Object::Finalize();
}

void NumberReader::Subscribe(NumberReporter* reporter)
{
    if (reporter == nullptr)
        return;
    Runtime::Class* callback = Runtime::ClassOf<NumberCallback>();
    // The order is value, completion, failure, which differs from the order in which the handlers
    // are declared.
    subscriptions->Subscribe(reporter->get_Subject(), System::Delegate::Of<&NumberReader::OnValue>(callback, this),
                             System::Delegate::Of<&NumberReader::OnDone>(callback, this),
                             System::Delegate::Of<&NumberReader::OnFailure>(callback, this));
}

void NumberReader::Unsubscribe()
{
    subscriptions->Dispose();
    Log(kUnsubscribedText);
}

void NumberReader::OnValue(int32_t value)
{
    Log(kValueText + std::to_string(value));
}

void NumberReader::OnFailure(System::Exception* error)
{
    // The cast also fails for a null error, so that case logs the unknown error text. For reading
    // -3000, "Reader A" logs "Reader A reported an error: -3000".
    if (auto* reading = dynamic_cast<NumberError*>(error))
        Log(kErrorText + std::to_string(reading->get_Value()));
    else
        Log(kOtherErrorText);
}

void NumberReader::OnDone()
{
    // The class name is a fixed literal here, so "Reader A" logs "Reader A completed:
    // NumberReader".
    std::string line(kCompletedText);
    line.append("NumberReader");
    Log(line);
}

void NumberReader::RegisterClass(Runtime::ClassBuilder<NumberReader>& builder)
{
    builder.Field("name", &NumberReader::name);
    builder.Field("subscriptions", &NumberReader::subscriptions);
    builder.Method<&NumberReader::OnValue>("OnValue");
    builder.Method<&NumberReader::OnFailure>("OnFailure");
    builder.Method<&NumberReader::OnDone>("OnDone");
}
