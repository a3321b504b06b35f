// The Foundation values the host passes around, as reference-counted objects: `id` is a shared
// pointer to any `NSObject`, nil is an empty one. Strings hold UTF-8; numbers answer the
// `boolValue` / `intValue` views; dictionaries keep their keys in insertion order. Also the
// exception type of the platform (`NSException`), its assertion handler, the uncaught-exception
// handler pair and `NSLog` (one line on standard error).
#pragma once

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class NSObject
{
public:
    virtual ~NSObject() = default;
};
using id = std::shared_ptr<NSObject>;

class NSString : public NSObject
{
public:
    explicit NSString(std::string text) : utf8(std::move(text)) {}
    std::string utf8;
};

class NSNumber : public NSObject
{
public:
    explicit NSNumber(double number, bool boolean = false) : value(number), isBoolean(boolean) {}
    bool boolValue() const { return value != 0; }
    // Truncated toward zero; beyond the int range the nearest end of it, NaN 0.
    int intValue() const
    {
        if (!(value == value))
            return 0;
        if (value >= 2147483647.0)
            return 2147483647;
        if (value <= -2147483648.0)
            return -2147483647 - 1;
        return static_cast<int>(value);
    }
    double value;
    bool isBoolean; // a property-list <true/> or <false/>
};

class NSData : public NSObject
{
public:
    explicit NSData(std::vector<uint8_t> data) : bytes(std::move(data)) {}
    std::vector<uint8_t> bytes;
};

class NSArray : public NSObject
{
public:
    std::vector<id> items;
};

class NSDictionary : public NSObject
{
public:
    // The value under `key`, or nil.
    id objectForKey(const std::string& key) const;
    void setObject(const std::string& key, id value);
    size_t count() const { return entries.size(); }
    std::vector<std::pair<std::string, id>> entries;
};

class NSError : public NSObject
{
public:
    explicit NSError(id description) : localizedDescription(std::move(description)) {}
    id localizedDescription; // an NSString or nil
};

// Typed views of an `id`: null when the object is nil or of another class.
inline NSString* AsString(const id& object) { return dynamic_cast<NSString*>(object.get()); }
inline NSNumber* AsNumber(const id& object) { return dynamic_cast<NSNumber*>(object.get()); }
inline NSDictionary* AsDictionary(const id& object) { return dynamic_cast<NSDictionary*>(object.get()); }
inline id MakeString(const std::string& text) { return std::make_shared<NSString>(text); }
inline id MakeNumber(double value) { return std::make_shared<NSNumber>(value); }
inline id MakeBool(bool value) { return std::make_shared<NSNumber>(value ? 1 : 0, true); }

class NSException
{
public:
    NSException(std::string exceptionName, std::string exceptionReason)
        : name(std::move(exceptionName)), reason(std::move(exceptionReason))
    {
    }
    std::string name;
    std::string reason;
    std::vector<std::string> callStackSymbols;
};

using NSUncaughtExceptionHandler = void (*)(const NSException& exception);
NSUncaughtExceptionHandler NSGetUncaughtExceptionHandler();
void NSSetUncaughtExceptionHandler(NSUncaughtExceptionHandler handler);
// Hands `exception` to the installed uncaught handler (nothing without one). The run loop calls it
// for an exception that escapes a block, a timer or an event.
void NSReportUncaughtException(const NSException& exception);

// The assertion handler: raises an "NSInternalInconsistencyException" whose reason is the
// description.
class NSAssertionHandler
{
public:
    [[noreturn]] static void handleFailureInMethod(const char* method, const char* file, int line,
                                                   const std::string& description);
};

// Formats like printf, writes the text and a newline (unless it ends with one) to the device's
// console: standard error, or the descriptor the host gives it (the engine's log file, which is
// where a device's console collects both).
void NSLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void NSLogv(const char* format, va_list arguments);
// Where NSLog writes from now on (standard error: 2); a negative descriptor is ignored.
void NSLogSetOutputDescriptor(int descriptor);

// Numeric comparison of two version texts ("9.1" against "8.0"): -1, 0 or 1.
int CompareVersionsNumeric(const std::string& left, const std::string& right);
