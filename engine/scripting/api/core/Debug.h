// NuvraEngine.Debug and the logging part of NuvraEngine.Application.
//
// Debug: messages at three levels (0 information, 1 warning, 2 error) with an optional context
// object, and exceptions; each goes to the engine log through one internal call. Log and LogError
// of a null message log the null-message text; LogWarning and the two-argument LogError raise
// NullReferenceException for a null message.
//
// Application: the log callbacks. `logMessageReceived` handlers are called on the main thread
// only, `logMessageReceivedOnAnyThread` handlers on whatever thread logged; adding a handler
// installs the engine's callback (removing does not uninstall it). The deprecated
// RegisterLogCallback keeps one handler, replaced by the next registration. The engine calls
// CallLogCallback (message, stack trace, log type 0 error, 1 assertion, 2 warning, 3
// information, 4 exception, whether on the main thread) for every message.
//
// UnhandledExceptionHandler: logs an unhandled exception and each inner exception as errors,
// outermost first, then hands over to the engine, which on the main thread flushes the log and
// ends the process with a non-zero status.
//
// Registered in "NuvraEngine.dll" by `RegisterNuvraEngineCoreClasses`. The events are plain
// static references: change them on the main thread before threads log.
#pragma once

namespace System
{
template <class T>
class ArrayOf;
}

#include "engine/scripting/api/math/Matrix4x4.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

namespace System
{
class Exception;
class String;
} // namespace System

namespace NuvraEngine
{
class Object;

class Debug : public System::Object
{
public:
    static void Log(System::Object* message);
    static void Log(System::Object* message, NuvraEngine::Object* context);
    static void LogError(System::Object* message);
    static void LogError(System::Object* message, NuvraEngine::Object* context);
    static void LogWarning(System::Object* message);
    static void LogWarning(System::Object* message, NuvraEngine::Object* context);
    static void LogException(System::Exception* exception);
    static void LogException(System::Exception* exception, NuvraEngine::Object* context);

    // Lines for the scene view: nothing is drawn in this player.
    static void DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest);
    static void DrawLine(Vector3 start, Vector3 end, Color color) { DrawLine(start, end, color, 0.0f, true); }
    static void DrawLine(Vector3 start, Vector3 end) { DrawLine(start, end, Color::white(), 0.0f, true); }
    static void DrawRay(Vector3 start, Vector3 direction, Color color, float duration, bool depthTest)
    {
        DrawLine(start, start + direction, color, duration, depthTest);
    }
    static void DrawRay(Vector3 start, Vector3 direction, Color color) { DrawRay(start, direction, color, 0.0f, true); }
    static void Break();
    static bool get_isDebugBuild();

    static void Internal_Log(int32_t level, System::String* message, NuvraEngine::Object* context);
    static void Internal_LogException(System::Exception* exception, NuvraEngine::Object* context);

    // The text logged for a null message.
    static System::String* NullMessageText();
};

// (message, stack trace, log type).
class LogCallback : public System::MulticastDelegate
{
};

// The advertising-identifier callback: (identifier, tracking enabled).
class AdvertisingIdentifierCallback : public System::MulticastDelegate
{
};

class Application : public System::Object
{
public:
    // Quitting, play state, folders, URLs, the frame rate, screenshots and page calls
    // (Application.cpp).
    static void Quit();
    static bool get_isPlaying();
    static bool get_isEditor();
    static int32_t get_platform();
    // The handheld players, where the on-screen keyboard is offered: 8, 11, 21, 22, 23, 26 and 30.
    static bool get_isMobilePlatform();
    static void CaptureScreenshot(System::String* fileName, int32_t superSize);
    static void CaptureScreenshot(System::String* fileName) { CaptureScreenshot(fileName, 0); }
    static System::String* get_dataPath();
    static System::String* get_streamingAssetsPath();
    static System::String* get_persistentDataPath();
    static System::String* get_absoluteURL();
    static void OpenURL(System::String* url);
    static void set_targetFrameRate(int32_t framesPerSecond);
    static void Internal_ExternalCall(System::String* script);
    // Internal_ExternalCall of "name(argument literals);"; NullReferenceException for null
    // arguments.
    static void ExternalCall(System::String* functionName, System::ArrayOf<System::Object*>* arguments);
    // Appends ";" to a non-empty script that lacks it; NullReferenceException for null.
    static void ExternalEvaluate(System::String* script);
    static System::String* BuildScriptInvocation(System::String* functionName,
                                                 System::ArrayOf<System::Object*>* arguments);
    static void InvokeAdvertisingIdentifierCallback(System::String* identifier, bool trackingEnabled);

    static AdvertisingIdentifierCallback* advertisingIdentifierCallback;

    static void add_logMessageReceived(LogCallback* handler);
    static void remove_logMessageReceived(LogCallback* handler);
    static void add_logMessageReceivedOnAnyThread(LogCallback* handler);
    static void remove_logMessageReceivedOnAnyThread(LogCallback* handler);
    static void RegisterLogCallback(LogCallback* handler) { RegisterLogCallback(handler, false); }
    static void RegisterLogCallback(LogCallback* handler, bool anyThread);
    static void CallLogCallback(System::String* message, System::String* stackTrace, int32_t logType,
                                bool onMainThread);
    static void SetLogCallbackDefined(bool defined, bool threaded);

    static void RegisterClass(Runtime::ClassBuilder<Application>& builder);

private:
    static LogCallback* s_LogMessageReceived;
    static LogCallback* s_LogMessageReceivedOnAnyThread;
    static LogCallback* s_RegisteredLogCallback;
};

class UnhandledExceptionHandler : public System::Object
{
public:
    // The unhandled-exception event's handler: a System.Exception (or derived) object is logged
    // with its inner exceptions; the engine's handler runs in every case (any other object, null
    // included, logs nothing).
    static void HandleException(System::Object* sender, System::Object* exceptionObject);
    static void LogExceptionChain(System::String* title, System::Exception* exception);
    static void NativeUnhandledExceptionHandler();
};
} // namespace NuvraEngine
