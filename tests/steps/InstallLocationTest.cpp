// The recorded install location read back from real registry values, and the proposal
// built from it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "ScratchRegistry.h"
#include "StepsTestSupport.h"
#include "engine/DUduzoLogic.h"
#include "steps/InstallLocation.h"
#include "product/ProductFacts.h"
#include "win/Handles.h"

using namespace steps_test;
using testing_support::ScratchRegistry;

namespace {

// How a case stores "InstallLocation": no key, a key without the value, or raw bytes.
enum class Stored { NoKey, NoValue, Bytes };

// `kind` picks what Store writes: nothing for NoKey, only an unrelated value for NoValue, and
// `type` with `bytes` as they are for Bytes.
struct StoredValue {
    Stored kind = Stored::Bytes;
    DWORD type = REG_SZ;
    std::vector<BYTE> bytes;
};

StoredValue NoKey() { return {Stored::NoKey, REG_NONE, {}}; }
StoredValue NoValue() { return {Stored::NoValue, REG_NONE, {}}; }

// The characters of `text`, its NUL when `withNul`, then `extraBytes` bytes cut (negative)
// or added (positive, each 0x41).
StoredValue Value(DWORD type, const std::wstring& text, bool withNul = true, int extraBytes = 0) {
    // StringBytes includes the terminating NUL: "D:\Vyr" (6 characters) gives 14 bytes, 12 without
    // the NUL, 15 with one extra byte, and 13 with one byte cut, which leaves half a NUL.
    StoredValue value{Stored::Bytes, type, StringBytes(text)};
    if (!withNul) value.bytes.resize(value.bytes.size() - sizeof(wchar_t));
    value.bytes.resize(value.bytes.size() + extraBytes, 0x41);
    return value;
}

StoredValue Dword(DWORD number) {
    return {Stored::Bytes, REG_DWORD, DwordBytes(number)};
}

bool Store(const StoredValue& value) {
    if (value.kind == Stored::NoKey) return true;
    // The key exists but has no InstallLocation; the 4 bytes are a wide "x" and its NUL.
    if (value.kind == Stored::NoValue) return WriteRawValue(UninstallKeyPath, L"Other", REG_SZ, L"x", 4);
    // RegSetValueExW counts a NUL that follows a string's bytes in memory as part of the
    // string, so the bytes are followed by non-NUL padding that is not passed.
    std::vector<BYTE> padded(value.bytes);
    // The padding is not counted in the size passed below, so only value.bytes are stored.
    padded.insert(padded.end(), 4, 0x41);
    return WriteRawValue(UninstallKeyPath, kInstallLocationValueName, value.type, padded.data(),
                         static_cast<DWORD>(value.bytes.size()));
}

std::wstring DefaultLocation() {
    wchar_t localAppData[MAX_PATH + 1] = {};
    // The buffer is zeroed and one character longer than the limit, so it stays terminated; a
    // missing variable leaves it empty.
    GetEnvironmentVariableW(L"LOCALAPPDATA", localAppData, MAX_PATH);
    return std::wstring(localAppData) + L"\\Vyr\\VyrBrowserC\\";
}

// 3 + 255 + 1 = 259 characters; the next line's 3 + 256 + 1 = 260.
const std::wstring k259 = L"D:\\" + std::wstring(255, L'x') + L"\\";  // 259 characters
const std::wstring k260 = L"D:\\" + std::wstring(256, L'x') + L"\\";  // 260 characters
}  // namespace

// The counts expected on success are characters including the NUL, e.g. 8 for "D:\Vyr\"; failures
// expect 0, and a 259-character text must fit while a 260-character one gives ERROR_MORE_DATA.
TEST(QueryInstallLocation, StoredValuesTable) {
    struct Row {
        const char* what;
        StoredValue stored;
        LONG result;
        DWORD count;
        std::wstring text;  // checked when the result is 0
    };
    const Row rows[] = {
        {"missing value", NoValue(), ERROR_FILE_NOT_FOUND, 0, L""},
        {"REG_SZ", Value(REG_SZ, L"D:\\Vyr\\"), ERROR_SUCCESS, 8, L"D:\\Vyr\\"},
        {"REG_EXPAND_SZ taken literally", Value(REG_EXPAND_SZ, L"%LOCALAPPDATA%\\x"), ERROR_SUCCESS, 17,
         L"%LOCALAPPDATA%\\x"},
        {"REG_DWORD", Dword(7), ERROR_INVALID_DATA, 0, L""},
        {"REG_BINARY", Value(REG_BINARY, L"D:\\"), ERROR_INVALID_DATA, 0, L""},
        {"no terminating NUL", Value(REG_SZ, L"D:\\Vyr", false), ERROR_INVALID_DATA, 0, L""},
        {"odd byte count", Value(REG_SZ, L"D:\\Vyr", true, 1), ERROR_INVALID_DATA, 0, L""},
        {"odd byte count, half a NUL", Value(REG_SZ, L"D:\\Vyr", true, -1), ERROR_INVALID_DATA, 0, L""},
        {"259 characters", Value(REG_SZ, k259), ERROR_SUCCESS, 260, k259},
        {"260 characters", Value(REG_SZ, k260), ERROR_MORE_DATA, 0, L""},
        {"empty, no bytes", Value(REG_SZ, L"", false), ERROR_SUCCESS, 0, L""},
        {"empty string", Value(REG_SZ, L""), ERROR_SUCCESS, 1, L""},
    };
    for (const Row& row : rows) {
        ScratchRegistry registry;
        ASSERT_TRUE(Store(row.stored)) << row.what;
        win::UniqueRegKey key;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, UninstallKeyPath, 0, KEY_READ, key.put()));
        wchar_t buffer[kPathCapacity + 1];
        // The '#' fill means the text read on success ends only where the query wrote a NUL.
        wmemset(buffer, L'#', kPathCapacity + 1);
        DWORD count = kPathCapacity;
        EXPECT_EQ(row.result, QueryInstallLocation(key.get(), buffer, &count)) << row.what;
        EXPECT_EQ(row.count, count) << row.what;
        if (row.result == ERROR_SUCCESS) {
            EXPECT_EQ(row.text, std::wstring(buffer)) << row.what;
        }
    }
}

// GetInstallLocation returns true in every row; every value the query rejects, and an empty text,
// falls back to the default, while anything accepted is proposed as stored, without an added
// separator or expansion and with slashes kept.
TEST(GetInstallLocation, ProposesTheRecordedLocationOrTheDefault) {
    struct Row { const char* what; StoredValue stored; std::wstring expected; };
    const std::wstring fallback = DefaultLocation();
    const Row rows[] = {
        {"first install", NoKey(), fallback},
        {"key without the value", NoValue(), fallback},
        {"recorded, no separator added", Value(REG_SZ, L"D:\\Vyr"), L"D:\\Vyr"},
        {"recorded with slash", Value(REG_SZ, L"D:/Vyr/"), L"D:/Vyr/"},
        {"REG_EXPAND_SZ proposed literally", Value(REG_EXPAND_SZ, L"%LOCALAPPDATA%\\x"), L"%LOCALAPPDATA%\\x"},
        {"REG_DWORD", Dword(7), fallback},
        {"no terminating NUL", Value(REG_SZ, L"D:\\Vyr", false), fallback},
        {"odd byte count", Value(REG_SZ, L"D:\\Vyr", true, 1), fallback},
        {"259 characters", Value(REG_SZ, k259), k259},
        {"260 characters", Value(REG_SZ, k260), fallback},
        {"empty, no bytes", Value(REG_SZ, L"", false), fallback},
        {"empty string", Value(REG_SZ, L""), fallback},
    };
    for (const Row& row : rows) {
        ScratchRegistry registry;
        ASSERT_TRUE(Store(row.stored)) << row.what;
        std::wstring proposed;
        EXPECT_TRUE(GetInstallLocation(&proposed)) << row.what;
        EXPECT_EQ(row.expected, proposed) << row.what;
    }
}
TEST(GetInstallLocation, ProposesWhatTheUninstallEntryRecorded) {
    ScratchRegistry registry;
    DUduzoLogic job;
    // The non-ASCII characters check that wide text survives the round trip through the uninstall
    // entry.
    job.installDir = L"D:\\Programs\\Vyr浏览器\\";
    ASSERT_NE(0, job.RegisterUninstallInfo());
    std::wstring proposed;
    ASSERT_TRUE(GetInstallLocation(&proposed));
    EXPECT_EQ(job.installDir, proposed);
}

TEST(GetInstallLocation, DefaultIsTheLocalApplicationDataFolder) {
    ScratchRegistry registry;
    std::wstring proposed;
    ASSERT_TRUE(GetInstallLocation(&proposed));
    EXPECT_EQ(DefaultLocation(), proposed);
    // Checks only the first 9 characters of the default, the users folder on drive C.
    EXPECT_EQ(L"C:\\users\\", proposed.substr(0, 9)) << Narrow(proposed);
}
