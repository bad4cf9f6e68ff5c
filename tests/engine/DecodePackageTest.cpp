// Decoding package files from disk: well-formed, short, corrupt and unreadable packages.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PackageBuilder.h"
#include "TempDir.h"
#include "engine/PackageDecoder.h"
#include "win/Handles.h"

namespace {

using package_test::Package;
using package_test::ReadTree;
using package_test::Record;
using Files = std::map<std::wstring, std::string>;

// Builds n short JSON-like lines whose keys and values vary with the index, giving profile-like
// text whose size grows with n.
std::string ProfileText(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "{\"key" + std::to_string(i) + "\":\"value " + std::to_string(i * 7) + "\"}\n";
    return text;
}

// kStream is the unpacked record stream fed to Package, and kFiles is the tree that decoding it
// must write: the same contents under wide names, including a zero-length file.
const std::string kStream = Record("App\\VyrBrowserC.exe", "MZ" + std::string(3000, '\x90')) +
                            Record("App\\empty.dll", "") + Record("User Data\\Default\\Preferences", ProfileText(200)) +
                            Record("User Data\\Local State", ProfileText(40));
const Files kFiles = {{L"App\\VyrBrowserC.exe", "MZ" + std::string(3000, '\x90')},
                      {L"App\\empty.dll", ""},
                      {L"User Data\\Default\\Preferences", ProfileText(200)},
                      {L"User Data\\Local State", ProfileText(40)}};

// Uses a fresh decoder for each call, so no state carries between attempts.
bool Decode(const std::wstring& package, const std::wstring& out) {
    PackageDecoder decoder;
    return DecodePackage(package.c_str(), decoder, out.c_str());
}

// After a successful decode, the decoder must hold the properties that Package wrote into the
// header and have cleared both its view and mapping. Deleting the package afterwards proves no
// handle to it stays open.
TEST(DecodePackage, UnpacksEveryRecordAndReleasesThePackage) {
    testing_support::TempDir temp;
    const std::wstring package = temp.path() + L"SetupPacket.7z";
    ASSERT_TRUE(testing_support::WriteWholeFile(package, Package(kStream)));
    const std::wstring out = temp.path() + L"out\\";

    PackageDecoder decoder;
    ASSERT_TRUE(DecodePackage(package.c_str(), decoder, out.c_str()));
    EXPECT_EQ(kFiles, ReadTree(out));
    const uint8_t expectedProperties[] = {0x5D, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(0, memcmp(expectedProperties, decoder.properties, sizeof expectedProperties));
    EXPECT_FALSE(decoder.mapping.view);
    EXPECT_FALSE(decoder.mapping.mapping);
    EXPECT_TRUE(DeleteFileW(package.c_str())) << "the package file stays open after decoding: " << GetLastError();
}

struct BrokenCase {
    const char* name;
    std::string package;
    DWORD error;  // the last error decoding leaves, for the install log
};

// Takes the package by value, so each broken case alters its own copy of the good one.
std::string WithByte(std::string package, size_t offset, char value) {
    package[offset] = value;
    return package;
}

// The rows for 8 bytes ("shorter than the header") and 9 bytes ("header without a stream") show
// the header spans the first 9 bytes, which is why streamStart is 9. The two-argument Package
// overrides the declared unpacked size. Every case expects ERROR_INVALID_DATA except the oversized
// dictionary, which reports ERROR_NOT_ENOUGH_MEMORY.
std::vector<BrokenCase> BrokenPackages() {
    const std::string good = Package(kStream);
    const size_t streamStart = 9;
    return {
        {"empty file", "", ERROR_INVALID_DATA},
        {"shorter than the header", good.substr(0, 8), ERROR_INVALID_DATA},
        {"header without a stream", good.substr(0, 9), ERROR_INVALID_DATA},
        {"stream cut in half", good.substr(0, streamStart + (good.size() - streamStart) / 2), ERROR_INVALID_DATA},
        {"stream missing its last 8 bytes", good.substr(0, good.size() - 8), ERROR_INVALID_DATA},
        {"first stream byte not zero", WithByte(good, streamStart, '\x01'), ERROR_INVALID_DATA},
        {"bytes changed in the middle",
         WithByte(WithByte(good, good.size() / 2, '\xA5'), good.size() / 2 + 1, '\x5A'), ERROR_INVALID_DATA},
        {"unpacked size larger than the stream", Package(kStream, static_cast<uint32_t>(kStream.size() + 100)),
         ERROR_INVALID_DATA},
        {"unpacked size cuts a record", Package(kStream, static_cast<uint32_t>(kStream.size() - 10)),
         ERROR_INVALID_DATA},
        {"unpacked size zero", Package(kStream, 0), ERROR_INVALID_DATA},
        {"unpacked size near 4 GiB, beyond the stream", Package(kStream, 0xFFFFFFF0u), ERROR_INVALID_DATA},
        {"dictionary too large to hold", WithByte(Package(kStream, 0xFFFFFFF0u), 8, '\xFF'), ERROR_NOT_ENOUGH_MEMORY},
        {"unsupported properties", WithByte(good, 4, '\xFF'), ERROR_INVALID_DATA},
    };
}

TEST(DecodePackage, FailsOnEveryBrokenPackage) {
    const std::vector<BrokenCase> cases = BrokenPackages();
    for (size_t row = 0; row < cases.size(); ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row << ": " << cases[row].name);
        testing_support::TempDir temp;
        const std::wstring package = temp.path() + L"SetupPacket.7z";
        ASSERT_TRUE(testing_support::WriteWholeFile(package, cases[row].package));
        PackageDecoder decoder;
        EXPECT_FALSE(DecodePackage(package.c_str(), decoder, (temp.path() + L"out\\").c_str()));
        EXPECT_EQ(cases[row].error, decoder.error) << "the failure the install log names";
        Files outside = ReadTree(temp.path());
        for (auto it = outside.begin(); it != outside.end();)
            it = it->first.rfind(L"out\\", 0) == 0 ? outside.erase(it) : std::next(it);
        EXPECT_EQ((Files{{L"SetupPacket.7z", cases[row].package}}), outside);
    }
}

// A missing package and a null package path both fail. The missing case must not create the output
// folder, so the folder is not made before the package opens.
TEST(DecodePackage, FailsForAMissingPackageOrNullArguments) {
    testing_support::TempDir temp;
    EXPECT_FALSE(Decode(temp.path() + L"missing.7z", temp.path() + L"out\\"));
    PackageDecoder decoder;
    EXPECT_FALSE(DecodePackage(nullptr, decoder, temp.path().c_str()));
    EXPECT_FALSE(testing_support::PathExists(temp.path() + L"out"));
}

// The mapping has a fixed name; a mapping of that name made elsewhere would show another
// file's bytes, so decoding refuses it rather than unpack a package it did not open.
TEST(DecodePackage, RefusesAMappingNameAlreadyInUse) {
    // The squatter is a 4096-byte page-file mapping holding the same name while decoding is tried,
    // and the decode must fail without writing output. Once the block closes it, the same package
    // decodes, showing the refusal comes from the name being taken.
    testing_support::TempDir temp;
    const std::wstring package = temp.path() + L"SetupPacket.7z";
    ASSERT_TRUE(testing_support::WriteWholeFile(package, Package(kStream)));
    {
        win::UniqueHandle squatter(
            CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, L"_MAP_NAME_"));
        ASSERT_TRUE(squatter);
        EXPECT_FALSE(Decode(package, temp.path() + L"out\\"));
        EXPECT_TRUE(ReadTree(temp.path() + L"out\\").empty());
    }
    EXPECT_TRUE(Decode(package, temp.path() + L"out\\"));
}

}  // namespace
