/*
 * Enters the class library's types into the core image and connects the text formatting of boxed
 * values. RegisterClassLibrary runs once: generic definitions, core interfaces and reflection go
 * first, then value types, enumerations and classes in groups, with each base that is registered
 * here ahead of the classes derived from it. The formatters are installed after that, and the text
 * classes are registered last. Everything goes through the same image pointer, and a static flag
 * turns later calls into no-ops.
 */
#include "platform/runtime/System/ClassLibrary.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Collections/internal/CollectionSupport.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Diagnostics/Stopwatch.h"
#include "platform/runtime/System/IO/BinaryReader.h"
#include "platform/runtime/System/IO/BinaryWriter.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/System/IO/FileNotFoundException.h"
#include "platform/runtime/System/IO/FileStream.h"
#include "platform/runtime/System/IO/FileSystemEntries.h"
#include "platform/runtime/System/IO/IOException.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/IO/Stream.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Net/HttpWebRequest.h"
#include "platform/runtime/System/Net/HttpWebResponse.h"
#include "platform/runtime/System/Net/IPAddress.h"
#include "platform/runtime/System/Net/WebConnectionStream.h"
#include "platform/runtime/System/Net/WebException.h"
#include "platform/runtime/System/Net/WebRequest.h"
#include "platform/runtime/System/Net/WebResponse.h"
#include "platform/runtime/internal/WorkerCallDelegate.h"
#include "platform/runtime/System/Net/Sockets/Socket.h"
#include "platform/runtime/System/Net/Sockets/SocketException.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/Random.h"
#include "platform/runtime/System/Security/Cryptography/CryptoStream.h"
#include "platform/runtime/System/Security/Cryptography/CryptographicException.h"
#include "platform/runtime/System/Security/Cryptography/DESCryptoServiceProvider.h"
#include "platform/runtime/System/Security/Cryptography/MD5.h"
#include "platform/runtime/System/ReflectionClassLibrary.h"
#include "platform/runtime/System/SystemException.h"
#include "platform/runtime/System/TextClassLibrary.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/Text/StringBuilder.h"
#include "platform/runtime/System/TimeSpan.h"

namespace System
{
void RegisterClassLibrary()
{
    // A plain bool without a lock, which relies on the calls all coming from one thread.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a nested call made during registration returns at once. It
    // also means that a registration left part-way by an exception is not started again by a later
    // call.
    s_Registered = true;
    Runtime::Image* core = Runtime::MetadataRegistry::GetCoreLibrary();
    // Definitions and interfaces come before the classes. Helpers such as DeclareListInterfaces
    // declare nothing while the definition they ask for is null, so a collection class registered
    // too early would lack its interfaces without any error.
    Collections::internal::RegisterGenericDefinitions(core);
    RegisterCoreInterfaces(core);
    RegisterReflectionClassLibrary(core);

    // Value types name no base class here, unlike the RegisterClass entries below. TimeSpan and
    // DateTime are also the two types whose formatters are installed at the end of this function.
    Runtime::RegisterValueType<TimeSpan>(core, "System", "TimeSpan");
    Runtime::RegisterValueType<DateTime>(core, "System", "DateTime");
    // Each entry pairs a managed name with the C++ enumerator, so the numbers come from the C++
    // enum and are not repeated here. A new enumerator needs its own entry to be registered with a
    // name.
    Runtime::RegisterEnum<DateTimeKind>(core, "System", "DateTimeKind",
                                        {{"Unspecified", DateTimeKind::Unspecified},
                                         {"Utc", DateTimeKind::Utc},
                                         {"Local", DateTimeKind::Local}});
    Runtime::RegisterEnum<DayOfWeek>(core, "System", "DayOfWeek",
                                     {{"Sunday", DayOfWeek::Sunday},
                                      {"Monday", DayOfWeek::Monday},
                                      {"Tuesday", DayOfWeek::Tuesday},
                                      {"Wednesday", DayOfWeek::Wednesday},
                                      {"Thursday", DayOfWeek::Thursday},
                                      {"Friday", DayOfWeek::Friday},
                                      {"Saturday", DayOfWeek::Saturday}});
    // The first template argument is the class and the second its base. Flags are given where an
    // entry needs a particular set; an entry without them, such as Stopwatch, leaves the choice to
    // RegisterClass.
    Runtime::RegisterClass<Random, Object>(core, "System", "Random", Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<Diagnostics::Stopwatch, Object>(core, "System.Diagnostics", "Stopwatch");
    Runtime::RegisterClass<Text::StringBuilder, Object>(core, "System.Text", "StringBuilder",
                                                        Runtime::kClassPublic | Runtime::kClassSealed | Runtime::kClassSerializable);
    // Stands ahead of EndOfStreamException and FileNotFoundException, which name it as their base.
    // Its own base, SystemException, is not registered in this function.
    Runtime::RegisterClass<IO::IOException, SystemException>(core, "System.IO", "IOException",
                                                             Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<IO::EndOfStreamException, IO::IOException>(core, "System.IO", "EndOfStreamException",
                                                                      Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<IO::FileNotFoundException, IO::IOException>(core, "System.IO", "FileNotFoundException",
                                                                       Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterEnum<IO::SeekOrigin>(core, "System.IO", "SeekOrigin",
                                          {{"Begin", IO::SeekOrigin::Begin},
                                           {"Current", IO::SeekOrigin::Current},
                                           {"End", IO::SeekOrigin::End}});
    Runtime::RegisterEnum<IO::FileMode>(core, "System.IO", "FileMode",
                                        {{"CreateNew", IO::FileMode::CreateNew},
                                         {"Create", IO::FileMode::Create},
                                         {"Open", IO::FileMode::Open},
                                         {"OpenOrCreate", IO::FileMode::OpenOrCreate},
                                         {"Truncate", IO::FileMode::Truncate},
                                         {"Append", IO::FileMode::Append}});
    Runtime::RegisterEnum<IO::SearchOption>(core, "System.IO", "SearchOption",
                                            {{"TopDirectoryOnly", IO::SearchOption::TopDirectoryOnly},
                                             {"AllDirectories", IO::SearchOption::AllDirectories}});
    Runtime::RegisterEnum<IO::FileAccess>(core, "System.IO", "FileAccess",
                                          {{"Read", IO::FileAccess::Read},
                                           {"Write", IO::FileAccess::Write},
                                           {"ReadWrite", IO::FileAccess::ReadWrite}});
    // The abstract base of MemoryStream, FileStream, CryptoStream and WebConnectionStream, all
    // registered further down. A new stream class belongs below this line to keep that order.
    Runtime::RegisterClass<IO::Stream, Object>(core, "System.IO", "Stream",
                                               Runtime::kClassPublic | Runtime::kClassAbstract | Runtime::kClassSerializable);
    Runtime::RegisterClass<IO::MemoryStream, IO::Stream>(core, "System.IO", "MemoryStream",
                                                         Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<IO::FileStream, IO::Stream>(core, "System.IO", "FileStream");
    Runtime::RegisterClass<IO::BinaryReader, Object>(core, "System.IO", "BinaryReader");
    Runtime::RegisterClass<IO::BinaryWriter, Object>(core, "System.IO", "BinaryWriter", Runtime::kClassPublic | Runtime::kClassSerializable);
    // Derives from SystemException and not from IOException, so code that handles only IOException
    // does not catch a cryptographic failure, even one met while reading through a stream.
    Runtime::RegisterClass<Security::Cryptography::CryptographicException, SystemException>(
        core, "System.Security.Cryptography", "CryptographicException", Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<Security::Cryptography::MD5, Object>(core, "System.Security.Cryptography", "MD5");
    Runtime::RegisterClass<Security::Cryptography::SymmetricTransform, Object>(core, "System.Security.Cryptography",
                                                                                "SymmetricTransform");
    Runtime::RegisterClass<Security::Cryptography::DESCryptoServiceProvider, Object>(
        core, "System.Security.Cryptography", "DESCryptoServiceProvider");
    // A stream by base although it sits in the cryptography group, so Stream has to be registered
    // before this group as well.
    Runtime::RegisterClass<Security::Cryptography::CryptoStream, IO::Stream>(core, "System.Security.Cryptography",
                                                                              "CryptoStream");

    Runtime::RegisterClass<Net::IPAddress, Object>(core, "System.Net", "IPAddress", Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<Net::Sockets::Socket, Object>(core, "System.Net.Sockets", "Socket");
    // Like the cryptographic exception, this is a sibling of IOException and not a kind of it.
    Runtime::RegisterClass<Net::Sockets::SocketException, SystemException>(
        core, "System.Net.Sockets", "SocketException", Runtime::kClassPublic | Runtime::kClassSerializable);
    // The managed name is "WorkerCall", not the C++ name, so a lookup by name has to use that. It
    // is sealed and, unlike the other entries that spell out their flags, does not include the
    // public one.
    Runtime::RegisterClass<Runtime::internal::WorkerCallDelegate, MulticastDelegate>(
        core, "System.Runtime.Remoting.Messaging", "WorkerCall", Runtime::kClassSealed);
    Runtime::RegisterEnum<Net::WebExceptionStatus>(core, "System.Net", "WebExceptionStatus",
                                                   {{"Success", Net::WebExceptionStatus::Success},
                                                    {"NameResolutionFailure", Net::WebExceptionStatus::NameResolutionFailure},
                                                    {"ConnectFailure", Net::WebExceptionStatus::ConnectFailure},
                                                    {"ReceiveFailure", Net::WebExceptionStatus::ReceiveFailure},
                                                    {"RequestCanceled", Net::WebExceptionStatus::RequestCanceled},
                                                    {"ProtocolError", Net::WebExceptionStatus::ProtocolError},
                                                    {"UnknownError", Net::WebExceptionStatus::UnknownError}});
    // The base is InvalidOperationException, so a handler for that type also receives web
    // failures, while one for IOException does not.
    Runtime::RegisterClass<Net::WebException, InvalidOperationException>(
        core, "System.Net", "WebException", Runtime::kClassPublic | Runtime::kClassSerializable);
    // WebRequest and WebResponse are abstract, and each comes directly before its HTTP class.
    Runtime::RegisterClass<Net::WebRequest, Object>(core, "System.Net", "WebRequest", Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<Net::HttpWebRequest, Net::WebRequest>(core, "System.Net", "HttpWebRequest");
    Runtime::RegisterClass<Net::WebResponse, Object>(core, "System.Net", "WebResponse", Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<Net::HttpWebResponse, Net::WebResponse>(core, "System.Net", "HttpWebResponse");
    Runtime::RegisterClass<Net::WebConnectionStream, IO::Stream>(core, "System.Net", "WebConnectionStream");

    // Tries the formatters in turn: a null answer passes the box on, and the first text ends the
    // search. A boxed DateTime, for instance, reaches the last line once Number and TimeSpan have
    // both answered null.
    Runtime::SetBoxFormatter([](Object* box) -> String* {
        if (String* text = Number::FormatBoxed(box, nullptr))
            return text;
        if (String* text = TimeSpan::FormatBoxed(box, nullptr))
            return text;
        // The last formatter's answer is returned as it is, so null reaches the caller when none
        // of the three produced text.
        return DateTime::FormatBoxed(box, nullptr);
    });
    // StringFormatter gets the functions themselves and supplies their second argument on its own,
    // whereas the lambda above always passes null. Number is not added here, so a new value type
    // with its own text needs an entry both in the lambda and here.
    StringFormatter::RegisterValueFormatter(&TimeSpan::FormatBoxed);
    StringFormatter::RegisterValueFormatter(&DateTime::FormatBoxed);
    RegisterTextClassLibrary(core);
}
} // namespace System
