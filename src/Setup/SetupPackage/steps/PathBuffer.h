// Fixed path buffers of the integration steps: this many characters and a terminating NUL.
#pragma once

#include <windows.h>

constexpr DWORD kPathCapacity = MAX_PATH;
