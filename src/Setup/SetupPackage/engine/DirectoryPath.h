// Directory helpers of the engine.
#pragma once

#include <string>

bool PathExists(const std::wstring& path);

// Creates every missing directory of `path` up to its last separator ("\" or "/"), so a
// folder path must end with a separator for its last component to be made.
bool CreateDirectoryPath(const wchar_t* path);
