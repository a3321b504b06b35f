// The folders the engine and the scripts address: the application's contents folder and the
// user's documents folder (both given by the host, with defaults for this platform), and the
// data, streaming files and persistent data folders derived from them. Main thread only: the
// host sets its folders during start-up, before the engine reads them.
//
// Defaults on this platform: the contents folder is the folder of the running executable; the
// documents folder is "$HOME/Documents" (empty when HOME is unset or not an absolute path). A
// folder the host sets replaces the default; "\" in it is converted to "/".
#pragma once

#include <string>
#include <string_view>

// The folder that holds the application's files. Computed once and cached.
std::string GetApplicationContentsFolder();
// Overrides the contents folder; an empty text goes back to the default.
void SetApplicationContentsFolder(std::string_view folder);

// The user's documents folder, empty when there is none. Computed once and cached.
std::string GetDocumentsFolder();
// Overrides the documents folder; an empty text goes back to the default.
void SetDocumentsFolder(std::string_view folder);

// The contents folder + "Data".
std::string GetDataPath();
// The data folder + "Raw".
std::string GetStreamingAssetsPath();
// The documents folder, created with its parents when it does not exist; empty when there is no
// documents folder or it cannot be created.
std::string GetPersistentDataPath();
