// The syntax a typed install directory must have. Plain code, no system calls.
#pragma once

// True for a path of 3 to 260 characters that starts with a drive letter, ":" and "\" or
// "/", and holds none of : * ? " < > | after its third character.
bool IsValidInstallPath(const wchar_t* path);
