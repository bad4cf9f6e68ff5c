// The installer process's start-up rules: when another installer counts as running (also
// with the real installer against a mutex it may not open), the error mode, and the
// compatibility mark on real module paths up to and past the path buffer.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InstallerProcess.h"
#include "ProcessStartup.h"
#include "RunningProgram.h"
#include "ScratchRegistry.h"
#include "TempDir.h"
#include "win/Handles.h"

namespace {

using testing_support::RunningProgram;
using testing_support::ScratchRegistry;
using testing_support::TempDir;

constexpr wchar_t kCompatibilityKeyPath[] =
    L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility Assistant\\Persisted";

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring self(path);
    return self.substr(0, self.find_last_of(L'\\') + 1);
}

struct ModuleTraits {
    using Value = HMODULE;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value module) noexcept { FreeLibrary(module); }
};
using UniqueModule = win::UniqueResource<ModuleTraits>;

TEST(SingleInstance, AnExistingOrUnopenableMutexMeansAnotherInstallerRuns) {
    const HANDLE handle = reinterpret_cast<HANDLE>(0x1234);
    struct Case {
        HANDLE created;
        DWORD lastError;
        bool running;
    } const cases[] = {
        {handle, ERROR_SUCCESS, false},
        {handle, ERROR_ALREADY_EXISTS, true},
        {nullptr, ERROR_ACCESS_DENIED, true},      // made by an installer at a higher integrity level
        {handle, ERROR_ACCESS_DENIED, false},      // a created mutex: the error is an older one
        {nullptr, ERROR_INVALID_HANDLE, false},    // the name belongs to another kind of object
        {nullptr, ERROR_NOT_ENOUGH_MEMORY, false},
    };
    for (size_t row = 0; row < sizeof cases / sizeof cases[0]; ++row)
        EXPECT_EQ(cases[row].running, AnotherInstallerRuns(cases[row].created, cases[row].lastError))
            << "row " << row << ", last error " << cases[row].lastError;
}

// The mutex is held under a security descriptor that grants nobody anything, as a mutex of a
// higher integrity level looks to the installer: the installer must leave without a window.
TEST(SingleInstance, InstallerLeavesWhenTheMutexCannotBeOpened) {
    ACL emptyList;
    ASSERT_TRUE(InitializeAcl(&emptyList, sizeof emptyList, ACL_REVISION));
    SECURITY_DESCRIPTOR descriptor;
    ASSERT_TRUE(InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&descriptor, TRUE, &emptyList, FALSE));
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, &descriptor, FALSE};
    win::UniqueHandle held(CreateMutexW(&attributes, TRUE, kSingleInstanceMutexName));
    ASSERT_TRUE(held) << GetLastError();
    SetLastError(0xdeadbeef);
    win::UniqueHandle opened(CreateMutexW(nullptr, TRUE, kSingleInstanceMutexName));
    ASSERT_FALSE(opened) << "the system let the mutex be opened";
    ASSERT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());

    RunningProgram installer(ProgramFolder() + L"VyrDUduzo.exe");
    ASSERT_TRUE(installer.started());
    for (int waited = 0; waited < 600 && installer.running(); ++waited) Sleep(100);
    EXPECT_FALSE(installer.running()) << "the installer went on beside the running one";
    EXPECT_EQ(0u, installer.exitCode());
}

TEST(ErrorMode, NoSystemBoxForMissingFilesOrEmptyDrives) {
    const UINT before = SetErrorMode(0);
    SuppressSystemErrorBoxes();
    EXPECT_EQ(static_cast<UINT>(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX), GetErrorMode());
    SetErrorMode(before);
}

// A copy of planted.dll whose full path is `length` characters long, loaded. The folders on
// the way are made of up to 100 characters each.
UniqueModule LoadModuleWithPathLength(const TempDir& dir, size_t length, std::wstring* path) {
    const std::wstring fileName = L"m.dll";
    std::wstring folder = dir.path();
    while (folder.size() + fileName.size() < length) {
        const size_t nameLength = std::min<size_t>(100, length - folder.size() - fileName.size() - 1);
        folder += std::wstring(nameLength, L'f') + L"\\";
        if (!CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr)) return UniqueModule();
    }
    *path = folder + fileName;
    if (!CopyFileW((ProgramFolder() + L"planted.dll").c_str(), (L"\\\\?\\" + *path).c_str(), FALSE))
        return UniqueModule();
    return UniqueModule(LoadLibraryW(path->c_str()));
}

// Names of the values under the compatibility key.
std::vector<std::wstring> MarkedPaths(HKEY key) {
    std::vector<std::wstring> names;
    wchar_t name[400];
    for (DWORD index = 0;; ++index) {
        DWORD length = sizeof name / sizeof name[0];
        if (RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
    }
    return names;
}

TEST(CompatibilityMark, NamesTheModulesWholePathAndSkipsAPathCutOffAt260) {
    ScratchRegistry registry;
    struct Case {
        size_t pathLength;
        bool marked;
    } const cases[] = {{100, true}, {259, true}, {260, false}, {300, false}};
    for (const Case& row : cases) {
        win::UniqueRegKey created;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, kCompatibilityKeyPath, 0, nullptr, 0,
                                                 KEY_ALL_ACCESS, nullptr, created.put(), nullptr));
        TempDir dir;
        std::wstring path;
        UniqueModule module = LoadModuleWithPathLength(dir, row.pathLength, &path);
        ASSERT_TRUE(module) << "path of " << row.pathLength << " characters, error " << GetLastError();
        win::UniqueRegKey key = MarkForCompatibilityAssistant(module.get());
        ASSERT_TRUE(key);
        const std::vector<std::wstring> expected =
            row.marked ? std::vector<std::wstring>{path} : std::vector<std::wstring>{};
        EXPECT_EQ(expected, MarkedPaths(key.get())) << "path of " << row.pathLength << " characters";
        key.reset();
        created.reset();
        RegDeleteKeyW(HKEY_CURRENT_USER, kCompatibilityKeyPath);
    }
}

TEST(CompatibilityMark, NothingIsCreatedWhenTheListIsMissing) {
    ScratchRegistry registry;
    EXPECT_FALSE(MarkForCompatibilityAssistant(nullptr));
    win::UniqueRegKey key;
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, kCompatibilityKeyPath, 0, KEY_READ, key.put()));
}

}  // namespace
