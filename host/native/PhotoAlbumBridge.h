// The native entry the game calls to keep a picture in the device's photo album. Only a file under
// the application's persistent data folder is taken (the game writes its screenshots there; any
// other path is refused with a log line); the file must decode as a PNG image before the album
// (PhotoAlbum) gets its copy. A null path does nothing; nothing is reported back. Main thread.
#pragma once

#include <string>

// True when the path names a place inside the persistent data folder (after resolving "." and
// ".." and links); false too when there is no such folder.
bool IsUnderPersistentDataFolder(const std::string& path);

extern "C" void SaveImageToPhotoAlbum(const char* path);
