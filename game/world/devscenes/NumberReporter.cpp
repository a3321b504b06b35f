/*
 * Sorts integer readings by sign into the three kinds of notification a subject sends, and drives
 * them in a scripted run. The reporter owns no list of readers; they attach themselves through its
 * subject, which the constructor creates. NumberRun therefore subscribes the readers before its
 * first report. RegisterNumberSampleClasses makes the sample's types known to the runtime under
 * the game image.
 */
#include "game/world/devscenes/NumberReporter.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/lib/generic/GenericClasses.h"
#include "game/lib/generic/ValueSubject.h"
#include "game/world/devscenes/CommandHolder.h"
#include "game/world/devscenes/NumberError.h"
#include "game/world/devscenes/NumberReader.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
constexpr const char* kSeparator = "----";

void LogSampleText(const std::string& text)
{
    NuvraEngine::Debug::Log(System::String::NewUtf8(text.c_str()));
}
} // namespace

NumberReporter::NumberReporter() : subject(Runtime::New<ValueSubject<int32_t>>())
{
}

void NumberReporter::Finalize()
{
    LogSampleText(kFinalisedText);
    System::Object::Finalize();
}

void NumberReporter::Report(int32_t value)
{
    // Zero and negative readings are signals, so OnNext is given only numbers above 0. A reading
    // of -3000 travels as a new NumberError that still holds -3000.
    if (value > 0)
        subject->OnNext(value);
    else if (value == 0)
        subject->OnCompleted();
    else
        subject->OnError(Runtime::New<NumberError>(value));
}

void NumberReporter::RegisterClass(Runtime::ClassBuilder<NumberReporter>& builder)
{
    builder.Field("subject", &NumberReporter::subject);
}

void NumberRun()
{
    auto* reporter = Runtime::New<NumberReporter>();
    NumberReader* readers[3] = {Runtime::New<NumberReader>(System::String::NewUtf8("Reader A")),
                                Runtime::New<NumberReader>(System::String::NewUtf8("Reader B")),
                                Runtime::New<NumberReader>(System::String::NewUtf8("Reader C"))};
    for (NumberReader* reader : readers)
        reader->Subscribe(reporter);
    reporter->Report(1000);
    LogSampleText(kSeparator);
    reporter->Report(2000);
    LogSampleText(kSeparator);
    // The second reader leaves and rejoins between reports, so it is subscribed again before 3000
    // goes out. This runs Subscribe on an observer that has already been disposed once.
    readers[1]->Unsubscribe();
    LogSampleText(kSeparator);
    readers[1]->Subscribe(reporter);
    reporter->Report(3000);
    LogSampleText(kSeparator);
    reporter->Report(4000);
    LogSampleText(kSeparator);
    reporter->Report(-3000);
    LogSampleText(kSeparator);
    reporter->Report(0);
    LogSampleText(kSeparator);
    // This value follows both an error and a completion, so the log shows how the subject treats a
    // report after them.
    reporter->Report(1000);
}

void RegisterNumberSampleClasses()
{
    RegisterGenericClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::OpenImage("NuvraGameScript.dll");
    // One class stands for the whole set: once NumberReporter is found, none of the five is
    // registered again. The generic classes' registration above runs on every call, before this
    // check.
    if (Runtime::MetadataRegistry::FindClass(game, "", "NumberReporter") != nullptr)
        return;
    Runtime::RegisterClass<NumberError, System::Exception>(game, "", "NumberError");
    Runtime::RegisterClass<NumberReporter, System::Object>(game, "", "NumberReporter");
    Runtime::RegisterClass<NumberCallback, System::MulticastDelegate>(game, "", "NumberCallback");
    Runtime::RegisterClass<NumberReader, System::Object>(game, "", "NumberReader");
    Runtime::RegisterClass<CommandHolder, System::Object>(game, "", "CommandHolder");
}
