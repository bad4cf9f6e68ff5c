// The demo product's browser as the build lays it out: a real program that a test can start
// to hold a file open the way a running browser holds its own.
#pragma once

#include <string>

namespace package_test {

// Copies the demo browser to `path`, replacing a file there.
bool CopyDemoBrowser(const std::wstring& path);

}  // namespace package_test
