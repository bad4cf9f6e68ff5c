#include "engine/PackageFile.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/DUduzoLogic.h"
#include "engine/ImageFileOffset.h"
#include "engine/InstallLayout.h"
#include "engine/PackageFileMapping.h"
#include "engine/PackageFormat.h"
#include "win/Handles.h"

namespace {

struct ResourceBytes {
    const uint8_t* bytes = nullptr;
    DWORD size = 0;
};

// A resource of this program, in memory for as long as the program runs.
bool LoadOwnResource(const wchar_t* type, WORD id, ResourceBytes* resource) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!found) return false;
    const HGLOBAL loaded = LoadResource(module, found);
    resource->bytes = static_cast<const uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    resource->size = SizeofResource(module, found);
    return resource->bytes != nullptr;
}

// This program's file name, however long.
std::wstring OwnProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    while (path.size() <= 32768) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
    return {};
}

// The package resource read from this program's file through bounded views rather than
// from the loaded image, whose pages would stay in memory once touched: checking and
// writing out a package of any size takes a few MiB.
class CarriedPackage {
public:
    // False, with the thread's last error set, when the package can't be found in the file.
    bool Open() {
        ResourceBytes resource;
        if (!LoadOwnResource(kPackageResourceType, kPackageResourceId, &resource)) return false;
        const auto* image = reinterpret_cast<const uint8_t*>(GetModuleHandleW(nullptr));
        const auto rva = static_cast<uint32_t>(resource.bytes - image);
        size_ = resource.size;
        DWORD error = ERROR_BAD_EXE_FORMAT;
        if (FileOffsetOfImageBytes(image, kImageHeaderBytes, rva, size_, &start_)) {
            error = MapFileForReading(OwnProgramPath().c_str(), file_);
            if (error == ERROR_SUCCESS && (start_ > file_.size || size_ > file_.size - start_))
                error = ERROR_BAD_EXE_FORMAT;
        }
        SetLastError(error);
        return error == ERROR_SUCCESS;
    }
    uint32_t size() const { return size_; }
    // The `length` bytes from `offset` on (at most kAnyOffsetViewBytes), valid until the next
    // read; null when they can't be read.
    const uint8_t* Read(uint32_t offset, uint32_t length) { return ViewBytes(file_, start_ + offset, length); }

private:
    // The loader maps the headers in the image's first page.
    static constexpr size_t kImageHeaderBytes = 4096;
    FileMapping file_;
    uint32_t start_ = 0;
    uint32_t size_ = 0;
};

}  // namespace

bool CheckCarriedPackage(CheckRecord* record, PackageCheckResult* result) {
    CarriedPackage package;
    if (!package.Open()) return false;
    const auto read = [&package](uint32_t offset, uint32_t length) { return package.Read(offset, length); };
    ResourceBytes check;
    if (!LoadOwnResource(kPackageCheckResourceType, kPackageResourceId, &check) ||
        !ReadCheckRecord(check.bytes, check.size, record)) {
        uint64_t found = 0;
        PackageCheckValue(package.size(), kAnyOffsetViewBytes, read, &found);
        *result = {CheckState::Damaged, 0, found};
    } else {
        *result = CheckPackage(package.size(), kAnyOffsetViewBytes, read, record);
    }
    if (result->state == CheckState::Intact) return true;
    SetLastError(ERROR_CRC);
    return false;
}

// Asked on every change of the folder box, so it reads only the header, from the loaded image:
// one page in memory, and no file opened each time.
uint64_t CarriedPackageNeeds() {
    ResourceBytes package;
    if (!LoadOwnResource(kPackageResourceType, kPackageResourceId, &package) || package.size < kPackageHeaderSize)
        return 0;
    return uint64_t{package.size} + ReadLe32(package.bytes);
}

bool WritePackageFile(const DUduzoLogic& job) {
    CarriedPackage package;
    if (!package.Open()) return false;
    win::UniqueFile file(CreateFileW((job.installDir + kPackageFileName).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                     nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    for (uint32_t at = 0; at < package.size();) {
        const uint32_t length = std::min(kAnyOffsetViewBytes, package.size() - at);
        const uint8_t* bytes = package.Read(at, length);
        DWORD written = 0;
        if (!bytes || !WriteFile(file.get(), bytes, length, &written, nullptr) || written != length) return false;
        at += length;
    }
    return true;
}
