// Property lists (XML or binary) as Foundation values, read and written with libplist.
#pragma once

#include "platform/ios/Foundation.h"

#include <string>

// Reads the file at `path`. Nil with the reason in `error` when it is missing or not a property
// list; nil and an empty error when `path` does not exist and `missingIsError` is false.
id ReadPropertyListFile(const std::string& path, std::string& error, bool missingIsError = true);
// Writes `value` as an XML property list; false with the reason in `error`.
bool WritePropertyListFile(const std::string& path, const id& value, std::string& error);
