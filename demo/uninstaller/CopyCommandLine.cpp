/*
 * Builds and reads back the command line that the uninstaller gives its temporary copy.
 * CopyCommandLine writes nine arguments: the copy's quoted path, then four switches, each followed
 * by its value. Text values go through QuoteArgument, and the two handles are written as decimal
 * numbers. ParseCopyCommandLine splits the line with CommandLineToArgvW and checks each switch at
 * its fixed position, so any change to the order in one function must be made in the other.
 */
#include "uninstaller/CopyCommandLine.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <vector>

namespace {

constexpr wchar_t kRemoveInstallSwitch[] = L"--remove-install";
constexpr wchar_t kAfterProcessSwitch[] = L"--after-process";
constexpr wchar_t kReleaseEventSwitch[] = L"--release-event";
constexpr wchar_t kUserDataSwitch[] = L"--user-data";
constexpr wchar_t kKeepUserData[] = L"keep";
constexpr wchar_t kRemoveUserData[] = L"remove";

// CommandLineToArgvW returns its whole array as one block, which LocalFree releases.
struct LocalFreeDeleter {
    void operator()(wchar_t** arguments) const { LocalFree(arguments); }
};

std::vector<std::wstring> SplitCommandLine(const wchar_t* commandLine) {
    int count = 0;
    std::unique_ptr<wchar_t*, LocalFreeDeleter> arguments(CommandLineToArgvW(commandLine, &count));
    // A line that can't be split gives no arguments, so ParseCopyCommandLine rejects it by its
    // count.
    if (!arguments) return {};
    return std::vector<std::wstring>(arguments.get(), arguments.get() + count);
}

bool ParseHandle(const std::wstring& text, std::uintptr_t* value) {
    // At most nine digits keeps the value below 10^9, which cannot overflow a uintptr_t even in a
    // 32-bit build.
    if (text.empty() || text.size() > 9) return false;
    std::uintptr_t number = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return false;
        number = number * 10 + static_cast<std::uintptr_t>(c - L'0');
    }
    *value = number;
    // Zero is refused because no real inherited handle has that value, although `value` has
    // already been written.
    return number != 0;
}

}  // namespace

// Example: `C:\A B\` becomes `"C:\A B\\"`, because the inner backslash, which is followed by `A`,
// stays single. `a\"b` becomes `a\\\"b`: the one backslash is doubled and one more escapes the
// quote.
std::wstring QuoteArgument(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes followed by a quote are doubled, and the quote escaped.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // Trailing backslashes are doubled so that the closing quote stays a real quote.
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

std::wstring CopyCommandLine(const std::wstring& copyPath, const CopyRequest& request) {
    // The switches must sit at positions 1, 3, 5 and 7, with their values after them, because
    // ParseCopyCommandLine checks those exact positions.
    return QuoteArgument(copyPath) + L" " + kRemoveInstallSwitch + L" " + QuoteArgument(request.installFolder) +
           L" " + kAfterProcessSwitch + L" " + std::to_wstring(request.originalProcess) + L" " + kReleaseEventSwitch +
           L" " + std::to_wstring(request.releaseEvent) + L" " + kUserDataSwitch + L" " +
           (request.removeProfile ? kRemoveUserData : kKeepUserData);
}

bool ParseCopyCommandLine(const wchar_t* commandLine, CopyRequest* request) {
    const std::vector<std::wstring> arguments = SplitCommandLine(commandLine);
    // Argument 0, the copy's own path, is not checked.
    if (arguments.size() != 9 || arguments[1] != kRemoveInstallSwitch || arguments[3] != kAfterProcessSwitch ||
        arguments[5] != kReleaseEventSwitch || arguments[7] != kUserDataSwitch || arguments[2].empty())
        return false;
    if (arguments[8] != kKeepUserData && arguments[8] != kRemoveUserData) return false;
    CopyRequest parsed{arguments[2], 0, 0, arguments[8] == kRemoveUserData};
    if (!ParseHandle(arguments[4], &parsed.originalProcess) || !ParseHandle(arguments[6], &parsed.releaseEvent))
        return false;
    *request = parsed;
    return true;
}
