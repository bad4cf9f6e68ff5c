// Carrying out a removal plan on the disk, the registry and the shell.
#pragma once

#include <string>
#include <vector>

#include "uninstaller/RemovalPlan.h"

// Carries out `plan` for the install in `installFolder` and returns what could not be
// removed (empty when everything went). The closing part runs only when the product part
// left nothing. Needs COM (single-threaded apartment) on the calling thread.
std::vector<std::wstring> CarryOut(const RemovalPlan& plan, const std::wstring& installFolder);
