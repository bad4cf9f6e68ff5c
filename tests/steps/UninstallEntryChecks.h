// Checks of the uninstall entry as the registry holds it: type, byte size and data.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace steps_test {

void ExpectValue(const wchar_t* name, DWORD type, const std::vector<BYTE>& data);
// A REG_SZ value holding `text` and its terminating NUL.
void ExpectString(const wchar_t* name, const std::wstring& text);
// The date value as written today.
std::wstring Today();
// The ten values of an install into `installDir` of a browser of version `displayVersion`.
void ExpectUninstallEntry(const std::wstring& installDir, const std::wstring& displayVersion);

}  // namespace steps_test
