// Reading where a shortcut file points.
#pragma once

#include <string>

// The target path stored in the shortcut file, or "" when it can't be read. Needs COM on
// the calling thread.
std::wstring ShortcutTarget(const std::wstring& shortcutFile);
