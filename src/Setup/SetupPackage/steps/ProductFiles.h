// Names of the installed product that the integration steps write or look for.
#pragma once

#include "engine/InstallLayout.h"

// Shown in the installed-programs list and used as the shortcut name and comment.
constexpr wchar_t kProductDisplayName[] = L"Vyr浏览器";
constexpr wchar_t kPublisher[] = L"Quellfarn";

// Package-relative files below the install directory (which ends with a separator); the
// browser itself is the engine's kMainExecutable.
constexpr wchar_t kUninstallerRelativePath[] = L"App\\VyrBrowserCUninstall.exe";
