// What the engine learns about the device and the application's folders: folder paths, the
// backup-exclusion attribute, identity strings, the processor count, the device generation code
// of the machine identifier, the screen density and the target rendering resolution. String
// results are copies kept for the life of the process. Main thread only.
#pragma once

const char* GetBundlePath();
// "<home>/Documents", "<home>/Library", "<home>/Library/Caches" of the user's home folder.
const char* GetDocumentsPath();
const char* GetLibraryPath();
const char* GetCachesPath();

// Sets (exclude) or removes the backup-exclusion attribute "user.com.apple.MobileBackup" (one
// byte 1) of the file; whether the system call succeeded.
bool SetFileNoBackup(const char* path, bool exclude);

const char* GetDeviceModel(); // the machine identifier ("hw.machine")
const char* GetDeviceName();
const char* GetSystemName();
const char* GetSystemVersion();
const char* GetVendorIdentifier();
const char* GetDeviceUniqueIdentifier();
int QueryProcessorCount();

// The generation code of a machine identifier (0 when unknown) and its density (-1 when unknown).
int DeviceGenerationForMachine(const char* machine, float* dpi);
int GetDeviceGeneration();
float GetDeviceDPI();
// The "targetResolution" setting's size for the main display (0 by 0: native).
void GetTargetResolutionForDevice(int* width, int* height);
// The same for a given setting, screen size and generation code.
void TargetResolutionFor(int setting, int screenWidth, int screenHeight, int generation, int* width, int* height);

// Tests: forgets the cached facts.
void ResetDeviceFactsForTesting();

// Advertising: no advertising framework exists here; null and false.
const char* QueryAdvertisingIdentifier();
bool IsAdvertisingTrackingEnabled();

// The family names dynamic fonts fall back to, null-terminated.
const char* const* GetFallbackFontNames();
