// The per-user failure mark, in a scratch HKEY_CURRENT_USER: written by the first failure,
// kept by the next, removed by a finished install.
#include <gtest/gtest.h>

#include <windows.h>

#include "ScratchRegistry.h"
#include "ui/FailurePage.h"
#include "ui/InstallerWindow.h"

namespace {

// Key and value under HKEY_CURRENT_USER that hold the failure mark.
constexpr wchar_t kKey[] = L"SOFTWARE\\VyrBrowserC";
constexpr wchar_t kValue[] = L"INSTALLERROR";

struct StoredMark {
    bool present = false;
    DWORD type = REG_NONE;
    DWORD value = 0;
};

// Reads the value, whatever its type, into a 4-byte DWORD. present is true only when the read
// succeeds, so a missing key or value reads as absent.
StoredMark ReadMark() {
    StoredMark mark;
    DWORD size = sizeof mark.value;
    mark.present = RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_ANY, &mark.type, &mark.value, &size) ==
                   ERROR_SUCCESS;
    return mark;
}

void StoreMark(DWORD type, const void* data, DWORD size) {
    // RegSetKeyValueW creates the key when it is missing. An ASSERT failure here returns from this
    // helper, not from the calling test.
    ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, type, data, size));
}

enum class Before { kNoKey, kNoValue, kDwordZero, kString, kDwordOne, kDwordSeven };

struct MarkCase {
    Before before;
    bool again;           // repeated-failure variant expected
    DWORD valueAfter;     // REG_DWORD stored afterwards
};

// Writes one starting state into the scratch registry. kNoValue writes the value and deletes it
// again, so the key exists without it.
void Prepare(Before before) {
    const DWORD zero = 0, one = 1, seven = 7;
    const wchar_t text[] = L"1";
    switch (before) {
    case Before::kNoKey: return;
    case Before::kNoValue: StoreMark(REG_DWORD, &one, sizeof one); RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue); return;
    case Before::kDwordZero: StoreMark(REG_DWORD, &zero, sizeof zero); return;
    case Before::kString: StoreMark(REG_SZ, text, sizeof text); return;
    case Before::kDwordOne: StoreMark(REG_DWORD, &one, sizeof one); return;
    case Before::kDwordSeven: StoreMark(REG_DWORD, &seven, sizeof seven); return;
    }
}

// Only a nonzero REG_DWORD counts as an earlier failure; zero, a string, or a missing key or value
// gives the first-failure variant. Afterwards the value is always a REG_DWORD: 1 unless it was
// already a nonzero DWORD, and an earlier 7 is kept as 7.
TEST(FailureMark, FirstFailureWritesOneAndAnEarlierFailureShowsTheFeedbackVariant) {
    const MarkCase cases[] = {
        {Before::kNoKey, false, 1},     {Before::kNoValue, false, 1}, {Before::kDwordZero, false, 1},
        {Before::kString, false, 1},    {Before::kDwordOne, true, 1}, {Before::kDwordSeven, true, 7},
    };
    for (size_t row = 0; row < sizeof cases / sizeof cases[0]; ++row) {
        // A new scratch registry per row keeps one row's mark out of the next.
        testing_support::ScratchRegistry scratch;
        Prepare(cases[row].before);
        InstallerWindow window;
        ShowInstallFailure(window);
        EXPECT_EQ(cases[row].again ? 0 : 1, window.failedFirst) << "row " << row;
        EXPECT_EQ(cases[row].again ? 1 : 0, window.failedAgain) << "row " << row;
        const StoredMark after = ReadMark();
        EXPECT_TRUE(after.present) << "row " << row;
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), after.type) << "row " << row;
        EXPECT_EQ(cases[row].valueAfter, after.value) << "row " << row;
    }
}

TEST(FailureMark, FinishedInstallRemovesTheMarkSoTheNextFailureIsAFirstOneAgain) {
    testing_support::ScratchRegistry scratch;
    InstallerWindow first;
    ShowInstallFailure(first);
    ASSERT_EQ(1, first.failedFirst);

    // Clearing removes the value, so the second window starts over as a first failure.
    ClearInstallFailureMark();
    EXPECT_FALSE(ReadMark().present);

    InstallerWindow next;
    ShowInstallFailure(next);
    EXPECT_EQ(1, next.failedFirst);
    EXPECT_EQ(0, next.failedAgain);
}

TEST(FailureMark, ClearingWithoutTheKeyCreatesNothing) {
    testing_support::ScratchRegistry scratch;
    ClearInstallFailureMark();
    HKEY key = nullptr;
    // Opening the key must fail, which shows ClearInstallFailureMark did not create it.
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key));
}

}  // namespace
