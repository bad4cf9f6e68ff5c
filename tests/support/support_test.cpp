// The helpers every other suite relies on: the registry redirect and the scratch folder.
#include <gtest/gtest.h>

#include <windows.h>

#include "ScratchRegistry.h"
#include "TempDir.h"

using namespace testing_support;

// Once the scratch object is gone, HKCU is the real hive again, so both checks below look at the
// real registry.
TEST(ScratchRegistry, RedirectsCurrentUserAndRemovesEverythingAfterwards) {
    std::wstring realPath;
    {
        ScratchRegistry scratch;
        realPath = scratch.path();
        HKEY key = nullptr;
        // Written through the redirected HKCU, so it lands under the scratch key.
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\VyrProbe", 0, nullptr, 0,
                                                 KEY_ALL_ACCESS, nullptr, &key, nullptr));
        RegCloseKey(key);
    }
    HKEY probe = nullptr;
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\VyrProbe", 0, KEY_READ, &probe))
        << "the key was written to the real HKEY_CURRENT_USER";
    HKEY scratchKey = nullptr;
    // The scratch path opened under the real HKCU must fail, because the destructor deleted it.
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, realPath.c_str(), 0, KEY_READ, &scratchKey))
        << "the scratch key was left behind";
}

TEST(TempDir, StartsEmptyAndIsRemovedWithItsContents) {
    std::wstring path;
    {
        TempDir dir;
        path = dir.path();
        ASSERT_EQ(L'\\', path.back());
        ASSERT_TRUE(CreateDirectoryW((path + L"nested").c_str(), nullptr));
        // Two bytes with an embedded NUL check that the helpers handle data by size, not up to the
        // first zero.
        ASSERT_TRUE(WriteWholeFile(path + L"nested\\file.bin", std::string("\0x", 2)));
        std::string back;
        ASSERT_TRUE(ReadWholeFile(path + L"nested\\file.bin", &back));
        EXPECT_EQ(std::string("\0x", 2), back);
    }
    EXPECT_FALSE(PathExists(path));
}
