/*
 * Implements the parts of the Foundation layer that need more than an inline body: dictionary
 * access, failure reporting, logging and version comparison. A failed assertion is thrown as an
 * NSException; whoever catches it at the top can pass it to NSReportUncaughtException, which calls
 * the one handler stored for the process. Log calls end in NSLogv, which builds the whole line in
 * memory before it picks the output.
 */
#include "platform/ios/Foundation.h"

#include <atomic>
#include <cctype>
#include <cstdio>

#include <unistd.h>

namespace
{
NSUncaughtExceptionHandler gUncaughtHandler = nullptr;
std::atomic<int> gLogDescriptor{STDERR_FILENO};
}

id NSDictionary::objectForKey(const std::string& key) const
{
    for (const auto& entry : entries)
    {
        if (entry.first == key)
            return entry.second;
    }
    return nullptr;
}

// Replaces in place, so a key keeps its first position and stays unique. A nil value is stored
// rather than removing the key, and objectForKey then answers nil just as for a missing key.
void NSDictionary::setObject(const std::string& key, id value)
{
    for (auto& entry : entries)
    {
        if (entry.first == key)
        {
            entry.second = std::move(value);
            return;
        }
    }
    entries.emplace_back(key, std::move(value));
}

NSUncaughtExceptionHandler NSGetUncaughtExceptionHandler()
{
    return gUncaughtHandler;
}

void NSSetUncaughtExceptionHandler(NSUncaughtExceptionHandler handler)
{
    gUncaughtHandler = handler;
}

void NSReportUncaughtException(const NSException& exception)
{
    if (gUncaughtHandler != nullptr)
        gUncaughtHandler(exception);
}

void NSAssertionHandler::handleFailureInMethod(const char* method, const char* file, int line,
                                               const std::string& description)
{
    NSException exception("NSInternalInconsistencyException", description);
    exception.callStackSymbols.push_back(std::string(method) + " (" + file + ":" + std::to_string(line) + ")");
    throw exception;
}

void NSLogv(const char* format, va_list arguments)
{
    std::string text(256, '\0');
    va_list copy;
    // The first pass formats from a copy, since vsnprintf uses up its list and a long text needs a
    // second pass over `arguments`.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(text.data(), text.size(), format, copy);
    va_end(copy);
    if (length < 0)
        return;
    // `length` leaves out the terminating zero: 255 characters fit the 256 bytes, while 256 need a
    // buffer of 257.
    if (static_cast<size_t>(length) >= text.size())
    {
        text.assign(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, arguments);
    }
    text.resize(static_cast<size_t>(length));
    if (text.empty() || text.back() != '\n')
        text.push_back('\n');
    const int descriptor = gLogDescriptor.load(std::memory_order_relaxed);
    if (descriptor == STDERR_FILENO)
    {
        std::fputs(text.c_str(), stderr);
        return;
    }
    // One write a line, so that lines of other threads never interleave inside it.
    for (size_t written = 0; written < text.size();)
    {
        // write may take only part of the text, so the loop goes on from `written`; on an error
        // the rest of the line is dropped.
        const ssize_t count = write(descriptor, text.data() + written, text.size() - written);
        if (count <= 0)
            return;
        written += static_cast<size_t>(count);
    }
}

void NSLogSetOutputDescriptor(int descriptor)
{
    if (descriptor >= 0)
        gLogDescriptor.store(descriptor, std::memory_order_relaxed);
}

void NSLog(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    NSLogv(format, arguments);
    va_end(arguments);
}

// Runs of digits compare as numbers, other characters by byte value. "9.1" against "10.0" gives -1
// because 9 < 10, and "1.02" equals "1.2".
int CompareVersionsNumeric(const std::string& left, const std::string& right)
{
    size_t i = 0;
    size_t j = 0;
    while (i < left.size() || j < right.size())
    {
        const bool leftDigit = i < left.size() && std::isdigit(static_cast<unsigned char>(left[i]));
        const bool rightDigit = j < right.size() && std::isdigit(static_cast<unsigned char>(right[j]));
        if (leftDigit && rightDigit)
        {
            uint64_t a = 0;
            uint64_t b = 0;
            while (i < left.size() && std::isdigit(static_cast<unsigned char>(left[i])))
                a = a * 10 + static_cast<uint64_t>(left[i++] - '0');
            while (j < right.size() && std::isdigit(static_cast<unsigned char>(right[j])))
                b = b * 10 + static_cast<uint64_t>(right[j++] - '0');
            if (a != b)
                return a < b ? -1 : 1;
            continue;
        }
        // A text that has ended counts as -1, below every byte, so "1.0" ranks above "1". When the
        // values are equal both texts still have a character here, so both indexes can advance.
        const int a = i < left.size() ? static_cast<unsigned char>(left[i]) : -1;
        const int b = j < right.size() ? static_cast<unsigned char>(right[j]) : -1;
        if (a != b)
            return a < b ? -1 : 1;
        ++i;
        ++j;
    }
    return 0;
}
