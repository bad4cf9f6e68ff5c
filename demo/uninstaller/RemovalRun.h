// Carrying out a removal plan on the disk, the registry and the shell.
#pragma once

#include <string>
#include <vector>

#include "uninstaller/RemovalPlan.h"
#include "uninstaller/UninstallEntry.h"

// Carries out one part of a plan for the install in `installFolder` (a full path ending with
// "\"), whose uninstall entry read as `entry` when the uninstall began, and returns what
// stayed although it should have gone (empty when everything went). Needs COM (single-
// threaded apartment) on the calling thread.
std::vector<std::wstring> CarryOut(const std::vector<Removal>& part, const std::wstring& installFolder,
                                   const UninstallEntry& entry);
