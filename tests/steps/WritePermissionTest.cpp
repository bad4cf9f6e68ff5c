// HasWritePermission on what Wine reports for real folders, and its decision on security
// descriptors built in memory. Wine answers a DACL request with allow entries made from
// the Unix mode and does not keep deny entries a test sets, so descriptors with deny
// entries, null and empty lists are made here and handed to the decision directly.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "StepsTestSupport.h"
#include "TempDir.h"
#include "steps/WritePermission.h"

using steps_test::Narrow;

namespace {

// A drive letter that names no drive here, as "X:".
std::wstring MissingDrive() {
    const DWORD drives = GetLogicalDrives();
    for (int letter = 'Y'; letter > 'D'; --letter)
        if ((drives & (1u << (letter - 'A'))) == 0) return std::wstring(1, wchar_t(letter)) + L":";
    return L"";
}

enum class DaclKind { kNone, kNull, kList };

struct Entry {
    BYTE type;  // ACCESS_ALLOWED_ACE_TYPE or ACCESS_DENIED_ACE_TYPE
    BYTE flags;
    DWORD mask;
    WELL_KNOWN_SID_TYPE account;
};

// A security descriptor in memory, absolute, with its DACL as asked for.
class BuiltDescriptor {
  public:
    BuiltDescriptor(DaclKind kind, const std::vector<Entry>& entries) {
        EXPECT_TRUE(InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION));
        if (kind == DaclKind::kNone) return;
        if (kind == DaclKind::kList) FillList(entries);
        EXPECT_TRUE(SetSecurityDescriptorDacl(&descriptor_, TRUE, kind == DaclKind::kList ? List() : nullptr, FALSE));
    }
    BuiltDescriptor(const BuiltDescriptor&) = delete;
    BuiltDescriptor& operator=(const BuiltDescriptor&) = delete;

    PSECURITY_DESCRIPTOR absolute() { return &descriptor_; }

    // The same descriptor in one block, as GetFileSecurityW hands it out.
    std::vector<BYTE> selfRelative() {
        DWORD size = 0;
        MakeSelfRelativeSD(&descriptor_, nullptr, &size);
        std::vector<BYTE> block(size);
        EXPECT_TRUE(MakeSelfRelativeSD(&descriptor_, block.data(), &size));
        return block;
    }

  private:
    ACL* List() { return reinterpret_cast<ACL*>(list_.data()); }

    void FillList(const std::vector<Entry>& entries) {
        std::vector<std::vector<BYTE>> sids;
        DWORD size = sizeof(ACL);
        for (const Entry& entry : entries) {
            std::vector<BYTE> sid(SECURITY_MAX_SID_SIZE);
            DWORD sidSize = SECURITY_MAX_SID_SIZE;
            EXPECT_TRUE(CreateWellKnownSid(entry.account, nullptr, sid.data(), &sidSize));
            size += sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(sid.data());
            sids.push_back(std::move(sid));
        }
        list_.assign(size, 0);
        EXPECT_TRUE(InitializeAcl(List(), size, ACL_REVISION));
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            EXPECT_TRUE(e.type == ACCESS_DENIED_ACE_TYPE
                            ? AddAccessDeniedAceEx(List(), ACL_REVISION, e.flags, e.mask, sids[i].data())
                            : AddAccessAllowedAceEx(List(), ACL_REVISION, e.flags, e.mask, sids[i].data()));
        }
    }

    SECURITY_DESCRIPTOR descriptor_ = {};
    std::vector<BYTE> list_;
};

}  // namespace

TEST(DescriptorAllowsWrite, DecidesOnTheDaclOfABuiltDescriptor) {
    constexpr BYTE kAllow = ACCESS_ALLOWED_ACE_TYPE, kDeny = ACCESS_DENIED_ACE_TYPE;
    constexpr BYTE kInheritOnly = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE | INHERIT_ONLY_ACE;
    constexpr DWORD kAllFour = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES;
    const Entry everyoneMayDoAll = {kAllow, 0, FILE_ALL_ACCESS, WinWorldSid};
    struct Row {
        const char* what;
        DaclKind kind;
        std::vector<Entry> entries;
        bool allows;
    };
    const Row rows[] = {
        {"no DACL", DaclKind::kNone, {}, true},
        {"a null DACL", DaclKind::kNull, {}, true},
        {"an empty DACL grants nothing", DaclKind::kList, {}, false},
        {"allow entries only", DaclKind::kList,
         {everyoneMayDoAll, {kAllow, 0, FILE_GENERIC_READ, WinBuiltinUsersSid}}, true},
        {"deny all four to everyone", DaclKind::kList, {{kDeny, 0, kAllFour, WinWorldSid}, everyoneMayDoAll}, false},
        {"deny all four to another account", DaclKind::kList,
         {everyoneMayDoAll, {kDeny, 0, kAllFour, WinBuiltinGuestsSid}}, false},
        {"deny generic file write", DaclKind::kList, {{kDeny, 0, FILE_GENERIC_WRITE, WinWorldSid}}, false},
        {"inheritable deny of all four", DaclKind::kList,
         {everyoneMayDoAll, {kDeny, kInheritOnly, kAllFour, WinWorldSid}}, false},
        {"inheritable deny of generic write", DaclKind::kList,
         {everyoneMayDoAll, {kDeny, kInheritOnly, GENERIC_WRITE, WinWorldSid}}, false},
        {"deny of generic all", DaclKind::kList, {everyoneMayDoAll, {kDeny, 0, GENERIC_ALL, WinWorldSid}}, false},
        {"deny without write attributes", DaclKind::kList,
         {{kDeny, 0, kAllFour & ~FILE_WRITE_ATTRIBUTES, WinWorldSid}, everyoneMayDoAll}, true},
        {"deny without write data", DaclKind::kList,
         {{kDeny, 0, kAllFour & ~FILE_WRITE_DATA, WinWorldSid}, everyoneMayDoAll}, true},
        {"deny of write data alone", DaclKind::kList, {{kDeny, 0, FILE_WRITE_DATA, WinWorldSid}, everyoneMayDoAll},
         true},
        {"deny of generic read", DaclKind::kList,
         {{kDeny, 0, GENERIC_READ | GENERIC_EXECUTE, WinWorldSid}, everyoneMayDoAll}, true},
        {"allow generic write", DaclKind::kList, {{kAllow, 0, GENERIC_WRITE, WinWorldSid}}, true},
    };
    for (const Row& row : rows) {
        BuiltDescriptor descriptor(row.kind, row.entries);
        EXPECT_EQ(row.allows, DescriptorAllowsWrite(descriptor.absolute())) << row.what << " (absolute)";
        std::vector<BYTE> block = descriptor.selfRelative();
        EXPECT_EQ(row.allows, DescriptorAllowsWrite(block.data())) << row.what << " (self-relative)";
    }
}

TEST(HasWritePermission, JudgesTheNearestExistingFolder) {
    testing_support::TempDir dir;
    const std::wstring missingDrive = MissingDrive();
    ASSERT_FALSE(missingDrive.empty());
    struct Row { std::wstring path; bool writable; };
    const Row rows[] = {
        {dir.path(), true},
        {dir.path().substr(0, dir.path().size() - 1), true},
        {dir.path() + L"not\\there\\yet\\", true},
        {dir.path() + L"not/there/yet", true},
        {dir.path() + std::wstring(300, L'a'), true},  // cut to 260 characters first
        {L"C:\\", true},
        {missingDrive + L"\\Vyr\\VyrBrowserC\\", false},
        {missingDrive + L"\\", false},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rows[i].writable, HasWritePermission(rows[i].path.c_str()))
            << "row " << i << ": " << Narrow(rows[i].path.substr(0, 80));
}

TEST(HasWritePermission, NullOrEmptyIsAnInvalidParameter) {
    for (const wchar_t* path : {static_cast<const wchar_t*>(nullptr), L""}) {
        SetLastError(0xdeadbeef);
        EXPECT_FALSE(HasWritePermission(path));
        EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
    }
}
