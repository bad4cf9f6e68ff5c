// Names the extraction step uses below the install directory.
#pragma once

#include <windows.h>

#include "product/ProductFacts.h"

// The package resource: type "FILE", id 143.
constexpr wchar_t kPackageResourceType[] = L"FILE";
constexpr WORD kPackageResourceId = 143;
// The build's record of the package's check value: type "CHECK", the package's id.
constexpr wchar_t kPackageCheckResourceType[] = L"CHECK";

// A file that can't be deleted is moved to its name + this suffix.
constexpr wchar_t kMovedAsideSuffix[] = L".tmp";

// How long the step waits for the main executable after unpacking, and how often it looks.
constexpr DWORD kMainExecutableWaitMs = 5000;
constexpr DWORD kMainExecutablePollMs = 100;
// Pause after clearing an earlier install.
constexpr DWORD kAfterClearingPauseMs = 50;
