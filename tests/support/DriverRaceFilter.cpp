// Every test program of the ThreadSanitizer build leaves out the software rasteriser's own races
// (both accesses inside the driver) and reports every other, ours with the driver's included.
#include "platform/gles/DriverRaceFilter.h"
