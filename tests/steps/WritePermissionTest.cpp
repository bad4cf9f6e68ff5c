// HasWritePermission on what Wine reports for real folders, and its decision on security
// descriptors written in SDDL, checked with this process's token and with the same token
// with Administrators turned into a deny-only group, as Windows gives a person who is not
// elevated. Wine answers a DACL request on a real file with entries made from the Unix mode
// and does not keep entries a test sets, so those descriptors are handed to the decision.
#include <gtest/gtest.h>

#include <windows.h>

#include <sddl.h>

#include <string>
#include <vector>

#include "StepsTestSupport.h"
#include "TempDir.h"
#include "steps/WritePermission.h"
#include "win/Handles.h"

using steps_test::Narrow;

namespace {

// A drive letter that names no drive here, as "X:".
std::wstring MissingDrive() {
    const DWORD drives = GetLogicalDrives();
    for (int letter = 'Y'; letter > 'D'; --letter)
        if ((drives & (1u << (letter - 'A'))) == 0) return std::wstring(1, wchar_t(letter)) + L":";
    return L"";
}

// A security descriptor made from SDDL, freed with LocalFree.
class SddlDescriptor {
  public:
    explicit SddlDescriptor(const wchar_t* sddl) {
        EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor_, nullptr))
            << Narrow(sddl) << ": error " << GetLastError();
    }
    ~SddlDescriptor() { LocalFree(descriptor_); }
    SddlDescriptor(const SddlDescriptor&) = delete;
    SddlDescriptor& operator=(const SddlDescriptor&) = delete;

    PSECURITY_DESCRIPTOR get() const { return descriptor_; }

  private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
};

win::UniqueHandle ImpersonationCopy(HANDLE token) {
    HANDLE copy = nullptr;
    EXPECT_TRUE(DuplicateToken(token, SecurityImpersonation, &copy)) << "error " << GetLastError();
    return win::UniqueHandle(copy);
}

win::UniqueHandle OwnProcessToken() {
    HANDLE token = nullptr;
    EXPECT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &token));
    return win::UniqueHandle(token);
}

// `token` with the Administrators group made deny-only, as an impersonation token: what a
// person without administrator rights (or an administrator not elevated) holds.
win::UniqueHandle WithoutAdministrators(HANDLE token) {
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof(sid);
    EXPECT_TRUE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &sidSize));
    SID_AND_ATTRIBUTES disabled = {sid, 0};
    HANDLE restricted = nullptr;
    EXPECT_TRUE(CreateRestrictedToken(token, 0, 1, &disabled, 0, nullptr, 0, nullptr, &restricted))
        << "error " << GetLastError();
    const win::UniqueHandle primary(restricted);
    return ImpersonationCopy(restricted);
}

bool IsAdministrator(HANDLE token) {
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof(sid);
    BOOL member = FALSE;
    EXPECT_TRUE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &sidSize));
    EXPECT_TRUE(CheckTokenMembership(token, sid, &member));
    return member != FALSE;
}

}  // namespace

TEST(RightsToInstallInto, AddsFilesOnlyWhereTheInstallFolderAlreadyIs) {
    EXPECT_EQ(static_cast<DWORD>(FILE_ADD_SUBDIRECTORY | FILE_ADD_FILE), RightsToInstallInto(true));
    EXPECT_EQ(static_cast<DWORD>(FILE_ADD_SUBDIRECTORY), RightsToInstallInto(false));
}

TEST(DescriptorAllowsWrite, ChecksTheTokenAndKeepsTheDenyFloor) {
    const DWORD kInto = RightsToInstallInto(true), kUnder = RightsToInstallInto(false);
    struct Row {
        const char* what;
        const wchar_t* sddl;
        DWORD rights;
        bool administrator;  // the answer for a token with Administrators enabled
        bool person;         // and for one where Administrators is deny-only
    };
    const Row rows[] = {
        {"no DACL", L"O:BAG:BA", kInto, true, true},
        {"an empty DACL grants nothing", L"O:BAG:BAD:", kInto, false, false},
        {"allow only Administrators", L"O:BAG:BAD:(A;;FA;;;BA)", kInto, true, false},
        {"like Program Files: Users may read", L"O:SYG:SYD:(A;;FA;;;SY)(A;;FA;;;BA)(A;;0x1200a9;;;BU)", kInto,
         true, false},
        {"allow the person's group", L"O:BAG:BAD:(A;;FA;;;BU)", kInto, true, true},
        {"allow everyone to modify", L"O:BAG:BAD:(A;;0x1301bf;;;WD)", kInto, true, true},
        {"allow adding files and folders only", L"O:BAG:BAD:(A;;0x6;;;WD)", kInto, true, true},
        {"allow adding files alone", L"O:BAG:BAD:(A;;0x2;;;WD)", kInto, false, false},
        {"allow reading alone", L"O:BAG:BAD:(A;;FR;;;WD)", kUnder, false, false},
        {"deny write data alone", L"O:BAG:BAD:(D;;0x2;;;WD)(A;;FA;;;WD)", kInto, false, false},
        {"deny add subfolder alone, folder to be made", L"O:BAG:BAD:(D;;0x4;;;WD)(A;;FA;;;WD)", kUnder, false,
         false},
        {"deny write data alone, folder to be made", L"O:BAG:BAD:(D;;0x2;;;WD)(A;;FA;;;WD)", kUnder, true, true},
        {"deny all four write rights to another account", L"O:BAG:BAD:(A;;FA;;;WD)(D;;0x116;;;BG)", kInto, false,
         false},
        {"deny generic write to everyone", L"O:BAG:BAD:(D;;GW;;;WD)(A;;FA;;;WD)", kInto, false, false},
        {"like a drive root: folders, not files", L"O:SYG:SYD:(A;;FA;;;BA)(A;;0x4;;;AU)(A;OICIIO;SDGWGRGX;;;AU)",
         kUnder, true, true},
        {"like a drive root, as the install folder", L"O:SYG:SYD:(A;;FA;;;SY)(A;;0x4;;;AU)(A;OICIIO;SDGWGRGX;;;AU)",
         kInto, false, false},
        {"inherited allow", L"O:BAG:BAD:AI(A;OICIID;FA;;;BU)", kInto, true, true},
        {"inherit-only allow does not apply here", L"O:BAG:BAD:(A;OICIIO;FA;;;BU)(A;;FR;;;BU)", kInto, false,
         false},
        {"inherited deny of write data", L"O:BAG:BAD:AI(D;OICIID;0x2;;;WD)(A;OICIID;FA;;;WD)", kInto, false, false},
        {"inherit-only deny of all four (floor)", L"O:BAG:BAD:(A;;FA;;;WD)(D;OICIIO;0x116;;;WD)", kInto, false,
         false},
    };
    const win::UniqueHandle ownToken = OwnProcessToken();
    const win::UniqueHandle processToken = ImpersonationCopy(ownToken.get());
    const win::UniqueHandle personToken = WithoutAdministrators(ownToken.get());
    const bool elevated = IsAdministrator(processToken.get());
    ASSERT_FALSE(IsAdministrator(personToken.get()));
    for (const Row& row : rows) {
        const SddlDescriptor descriptor(row.sddl);
        EXPECT_EQ(elevated ? row.administrator : row.person,
                  DescriptorAllowsWrite(descriptor.get(), processToken.get(), row.rights))
            << row.what << ", this process's token";
        EXPECT_EQ(row.person, DescriptorAllowsWrite(descriptor.get(), personToken.get(), row.rights))
            << row.what << ", Administrators deny-only";
    }
}

// Wine reads "D:NO_ACCESS_CONTROL" as an empty list, so the null DACL is set by hand.
TEST(DescriptorAllowsWrite, ANullDaclLetsEveryoneWrite) {
    BYTE owner[SECURITY_MAX_SID_SIZE];
    DWORD ownerSize = sizeof(owner);
    ASSERT_TRUE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, owner, &ownerSize));
    SECURITY_DESCRIPTOR descriptor = {};
    ASSERT_TRUE(InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorOwner(&descriptor, owner, FALSE));
    ASSERT_TRUE(SetSecurityDescriptorGroup(&descriptor, owner, FALSE));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&descriptor, TRUE, nullptr, FALSE));
    const win::UniqueHandle ownToken = OwnProcessToken();
    const win::UniqueHandle personToken = WithoutAdministrators(ownToken.get());
    EXPECT_TRUE(DescriptorAllowsWrite(&descriptor, personToken.get(), RightsToInstallInto(true)));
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
        // Linux's /proc (mode 0555): Wine's list for it grants nobody the right to add files.
        {L"Z:\\proc\\", false},
        {L"Z:\\proc\\vyr\\not\\there\\", false},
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
