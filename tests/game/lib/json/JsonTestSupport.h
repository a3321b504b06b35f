// Shared helpers of the JSON library tests: managed strings from UTF-8, the token stream of a
// parser as one line of text, and the outcome of an operation that may raise.
#pragma once

#include "game/lib/json/JsonErrors.h"
#include "game/lib/json/JsonReaderBase.h"
#include "game/lib/json/JsonTextParser.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Domain.h"
#include "platform/runtime/ManagedThread.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IO/TextReader.h"
#include "platform/runtime/System/String.h"

#include <functional>
#include <string>
#include <thread>

namespace JsonTest
{
inline System::String* Str(const char* text)
{
    return System::String::NewUtf8(text);
}

inline std::string Utf8(System::Object* text)
{
    return System::String::ToUtf8(static_cast<System::String*>(text));
}

inline Json::JsonTextParser* ParserOver(const std::string& text)
{
    return Runtime::New<Json::JsonTextParser>(
        Runtime::New<System::IO::StringReader>(System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size()))));
}

// One token: "{", "}", "[", "]", "(Name", ")", "name:a", "int:1", "float:1.5", "str:x",
// "bool:true", "null", "undef", "comment:x", "date", "bytes".
inline std::string DescribeToken(Json::JsonReaderBase* reader)
{
    using Json::JsonTokenKind;
    System::Object* value = reader->Value();
    switch (reader->TokenKind())
    {
    case JsonTokenKind::StartObject: return "{";
    case JsonTokenKind::EndObject: return "}";
    case JsonTokenKind::StartArray: return "[";
    case JsonTokenKind::EndArray: return "]";
    case JsonTokenKind::StartConstructor: return "(" + Utf8(value);
    case JsonTokenKind::EndConstructor: return ")";
    case JsonTokenKind::PropertyName: return "name:" + Utf8(value);
    case JsonTokenKind::Integer: return "int:" + std::to_string(Runtime::Unbox<int64_t>(value));
    case JsonTokenKind::Float: return "float:" + Utf8(System::Convert::ToString(value));
    case JsonTokenKind::String: return "str:" + Utf8(value);
    case JsonTokenKind::Boolean: return Runtime::Unbox<bool>(value) ? "bool:true" : "bool:false";
    case JsonTokenKind::Null: return "null";
    case JsonTokenKind::Undefined: return "undef";
    case JsonTokenKind::Comment: return "comment:" + Utf8(value);
    case JsonTokenKind::Date: return "date";
    case JsonTokenKind::Bytes: return "bytes";
    default: return "?";
    }
}

// The name of the exception an action raised ("JsonReadError(1,5)" with its position), or "".
inline std::string Outcome(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (Json::JsonReadError* error)
    {
        return "JsonReadError(" + std::to_string(error->GetLineNumber()) + "," +
               std::to_string(error->GetLinePosition()) + ")";
    }
    catch (System::Exception* error)
    {
        return Runtime::GetObjectClass(error)->GetName();
    }
    return "";
}

// Every token of the text, space-separated, then the error that stopped the reading, if any.
inline std::string TokensOf(const std::string& text)
{
    Json::JsonTextParser* parser = ParserOver(text);
    std::string tokens;
    const std::string error = Outcome([&] {
        while (parser->Read())
            tokens += (tokens.empty() ? "" : " ") + DescribeToken(parser);
    });
    if (!error.empty())
        tokens += (tokens.empty() ? "" : " ") + error;
    return tokens;
}
// Runs work(0) and work(1) at once on two threads attached to the runtime.
inline void OnTwoManagedThreads(const std::function<void(int)>& work)
{
    auto attached = [&](int which) {
        Runtime::ManagedThread* thread = Runtime::ManagedThread::Attach(Runtime::Domain::GetRoot());
        work(which);
        Runtime::ManagedThread::Detach(thread);
    };
    std::thread a(attached, 0);
    std::thread b(attached, 1);
    a.join();
    b.join();
}
} // namespace JsonTest
