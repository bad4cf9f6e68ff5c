// A program started from a given file and ended when the owner goes: while it runs, its
// file can be renamed but not deleted, like a loaded library of a running browser.
#pragma once

#include <string>

#include "win/Handles.h"

namespace package_test {

class RunningProgram {
public:
    // Copies the demo browser to `path` and starts it from there.
    explicit RunningProgram(const std::wstring& path);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool running() const;

private:
    win::UniqueHandle process_;
};

}  // namespace package_test
