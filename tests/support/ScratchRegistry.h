// Redirects HKEY_CURRENT_USER of this process into a fresh scratch key for the life of
// the object, so registry tests never touch the prefix user's own hive. The scratch key
// and everything written below it are deleted afterwards.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

class ScratchRegistry {
public:
    ScratchRegistry();
    ~ScratchRegistry();
    ScratchRegistry(const ScratchRegistry&) = delete;
    ScratchRegistry& operator=(const ScratchRegistry&) = delete;

    // The real key path (below the real HKCU) that HKCU now stands for.
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
    HKEY scratch_ = nullptr;
};

}  // namespace testing_support
