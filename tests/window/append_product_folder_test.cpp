// Appending the product folder to a picked folder, within the 261-character buffer.
#include <gtest/gtest.h>

#include <string>

#include "ui/DirectoryBox.h"

namespace {

// Copies the picked path into a zeroed buffer, so any path shorter than the buffer ends
// terminated. It reads back at most kPathBufferLength characters because the result may fill the
// whole buffer.
std::wstring Appended(const std::wstring& picked) {
    wchar_t path[kPathBufferLength] = {};
    picked.copy(path, kPathBufferLength);
    AppendProductFolder(path);
    return std::wstring(path, wcsnlen(path, kPathBufferLength));
}

// With the 11-character folder name, 248 + 1 + 11 = 260 characters fit exactly; 249 loses the
// name's last letter, 259 gets only the separator and 260 gets nothing. The separator is added
// even after a trailing backslash.
TEST(AppendProductFolder, AppendsWhatFitsAndLeavesAnUnterminatedBufferAlone) {
    struct Case {
        std::wstring picked;
        std::wstring expected;
    } const cases[] = {
        {L"D:\\Apps", L"D:\\Apps\\VyrBrowserC"},
        {L"C:\\", L"C:\\\\VyrBrowserC"},
        {L"", L"\\VyrBrowserC"},
        {std::wstring(248, L'a'), std::wstring(248, L'a') + L"\\VyrBrowserC"},
        {std::wstring(249, L'a'), std::wstring(249, L'a') + L"\\VyrBrowser"},
        {std::wstring(259, L'a'), std::wstring(259, L'a') + L"\\"},
        {std::wstring(260, L'a'), std::wstring(260, L'a')},
    };
    for (size_t row = 0; row < sizeof cases / sizeof cases[0]; ++row)
        EXPECT_EQ(cases[row].expected, Appended(cases[row].picked)) << "row " << row;

    wchar_t full[kPathBufferLength];
    // A buffer with no terminator anywhere must come back unchanged in every character.
    std::wmemset(full, L'x', kPathBufferLength);
    AppendProductFolder(full);
    EXPECT_EQ(std::wstring(kPathBufferLength, L'x'), std::wstring(full, kPathBufferLength));
}

}  // namespace
