// Text and yes/no values in the user preferences (`PlayerPrefs`). A yes/no value is stored as
// the text "yes" or "no". Main thread only.
#pragma once

#include <string>

// The text under the key; empty when there is none or it is not text.
std::string GetStringPreference(const std::string& key);
// "yes" gives true and "no" false (exactly, case-sensitive); anything else the default.
bool GetBoolPreference(const std::string& key, bool defaultValue);
void SetStringPreference(const std::string& key, const std::string& value);
void SetBoolPreference(const std::string& key, bool value);
