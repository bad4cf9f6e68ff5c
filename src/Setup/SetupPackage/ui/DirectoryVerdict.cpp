/*
 * Turns the gathered directory facts into a verdict. The first failing check gives its refusal
 * text, and a usable directory reports its free space in GB from 1 GiB up, otherwise in MB.
 */
#include "ui/DirectoryVerdict.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr wchar_t kInvalidPath[] = L"请选择一个正确的目录路径";
constexpr wchar_t kNoWritePermission[] = L"当前选择目录没有写权限, 请选择另一个目录";
constexpr wchar_t kFreeSpaceGb[] = L"剩余空间: %.2lfGB";
constexpr wchar_t kFreeSpaceMb[] = L"剩余空间: %.2lfMB";
constexpr wchar_t kTooLittleSpace[] = L"剩余空间不足, 请选择其他分区";
constexpr wchar_t kFreeSpaceUnknown[] = L"无法获取剩余空间, 请选择其他分区";

constexpr uint64_t kOneGiB = uint64_t{1} << 30;
// The floor on the space required; neededBytes is raised to at least this.
constexpr uint64_t kLeastFreeBytes = uint64_t{1} << 24;  // 16 MiB

std::wstring FormatAmount(const wchar_t* format, double amount) {
    wchar_t text[64] = {};
    std::swprintf(text, sizeof text / sizeof text[0], format, amount);
    return text;
}

DirectoryVerdict Refuse(const wchar_t* reason) { return {false, reason}; }

}  // namespace

DirectoryVerdict JudgeInstallDirectory(const DirectoryFacts& facts) {
    if (!facts.validPath) return Refuse(kInvalidPath);
    if (!facts.writable) return Refuse(kNoWritePermission);
    if (!facts.freeSpaceKnown) return Refuse(kFreeSpaceUnknown);
    // For example, 10 MiB free with 4 MiB needed is refused, because the 16 MiB floor is the
    // larger of the two.
    if (facts.freeBytes < std::max(kLeastFreeBytes, facts.neededBytes)) return Refuse(kTooLittleSpace);
    const double bytes = static_cast<double>(facts.freeBytes);
    // Units are binary, so 1610612736 free bytes (1.5 GiB) shows as 1.50GB, and 512 MiB shows as
    // 512.00MB.
    if (facts.freeBytes >= kOneGiB) return {true, FormatAmount(kFreeSpaceGb, bytes / 1024 / 1024 / 1024)};
    return {true, FormatAmount(kFreeSpaceMb, bytes / 1024 / 1024)};
}
