// The line under the directory box and whether the install button may be used.
#include <gtest/gtest.h>

#include <cstdint>

#include "ui/DirectoryVerdict.h"

namespace {

// Built as 64-bit shifts so products such as 100 * kGiB are computed without 32-bit overflow.
constexpr uint64_t kMiB = uint64_t{1} << 20;
constexpr uint64_t kGiB = uint64_t{1} << 30;

struct VerdictCase {
    DirectoryFacts facts;
    bool usable;
    const wchar_t* message;
};

// The three flags are checked in order, and the first false one picks the refusal before any size
// is compared. A row with every flag false gives the first message, and a false third flag with
// zero free bytes gives the third message, not the low-space one. The bytes required are the
// larger of 16 MiB and neededBytes, so 16 MiB - 1 is refused even when 1 MiB is needed, and 3 GiB
// free is refused when 3 GiB + 600 MiB is needed.
const VerdictCase kCases[] = {
    {{false, true, true, 100 * kGiB}, false, L"请选择一个正确的目录路径"},
    {{false, false, false, 0}, false, L"请选择一个正确的目录路径"},
    {{true, false, true, 100 * kGiB}, false, L"当前选择目录没有写权限, 请选择另一个目录"},
    {{true, true, false, 100 * kGiB}, false, L"无法获取剩余空间, 请选择其他分区"},
    {{true, true, true, 0}, false, L"剩余空间不足, 请选择其他分区"},
    {{true, true, true, 16 * kMiB - 1}, false, L"剩余空间不足, 请选择其他分区"},
    {{true, true, true, 16 * kMiB}, true, L"剩余空间: 16.00MB"},
    {{true, true, true, 1500 * kMiB / 10}, true, L"剩余空间: 150.00MB"},
    {{true, true, true, kGiB - 1}, true, L"剩余空间: 1024.00MB"},
    {{true, true, true, kGiB}, true, L"剩余空间: 1.00GB"},
    {{true, true, true, kGiB + kGiB / 2}, true, L"剩余空间: 1.50GB"},
    {{true, true, true, 5 * kGiB}, true, L"剩余空间: 5.00GB"},
    {{true, true, true, UINT64_MAX}, true, L"剩余空间: 17179869184.00GB"},
    // What the carried package needs (package file + decoded size) against what is free.
    {{true, true, true, 242 * kMiB - 1, 242 * kMiB}, false, L"剩余空间不足, 请选择其他分区"},
    {{true, true, true, 242 * kMiB, 242 * kMiB}, true, L"剩余空间: 242.00MB"},
    {{true, true, true, 242 * kMiB + 1, 242 * kMiB}, true, L"剩余空间: 242.00MB"},
    {{true, true, true, 3 * kGiB, 3 * kGiB + 600 * kMiB}, false, L"剩余空间不足, 请选择其他分区"},
    {{true, true, true, 4 * kGiB, 3 * kGiB + 600 * kMiB}, true, L"剩余空间: 4.00GB"},
    {{true, true, true, 16 * kMiB - 1, kMiB}, false, L"剩余空间不足, 请选择其他分区"},
    {{true, true, true, 16 * kMiB, kMiB}, true, L"剩余空间: 16.00MB"},
    {{true, true, true, UINT64_MAX, UINT64_MAX}, true, L"剩余空间: 17179869184.00GB"},
    {{true, true, false, 0, kMiB}, false, L"无法获取剩余空间, 请选择其他分区"},
};

// Usable amounts under 1 GiB print as MB with two decimals, so kGiB - 1 shows 1024.00MB and 242
// MiB + 1 shows 242.00MB. From 1 GiB on they print as GB, and UINT64_MAX rounds to
// 17179869184.00GB, which is 2^34 GB.
TEST(DirectoryVerdict, RefusesInCheckOrderAndReportsFreeSpaceInMbOrGb) {
    for (size_t row = 0; row < sizeof kCases / sizeof kCases[0]; ++row) {
        const VerdictCase& c = kCases[row];
        const DirectoryVerdict verdict = JudgeInstallDirectory(c.facts);
        EXPECT_EQ(c.usable, verdict.usable) << "row " << row << ", free bytes " << c.facts.freeBytes << ", needed "
                                            << c.facts.neededBytes;
        EXPECT_EQ(std::wstring(c.message), verdict.message) << "row " << row << ", free bytes " << c.facts.freeBytes;
    }
}

}  // namespace
