// Shell link files.
#pragma once

#include <string>

// Writes a shortcut `file` to `target`, with `description` as its comment when that is
// neither null nor empty, replacing an existing file; then tells the shell about the
// folder and the file. COM must be initialised on the calling thread. False with the
// failing call's result as last error, or 87 for a null target or file.
bool CreateShortcut(const wchar_t* description, const wchar_t* target, const wchar_t* file);
