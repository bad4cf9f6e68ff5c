#include "engine/UnpackEntries.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/DirectoryPath.h"
#include "engine/PackageRecords.h"
#include "engine/RecordName.h"
#include "win/Handles.h"

namespace {

bool WidenName(const PackageRecord& record, std::wstring* wide) {
    wchar_t buffer[kMaxRecordNameLength + 1] = {};
    const int length = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, record.name, static_cast<int>(record.nameLength),
                                           buffer, static_cast<int>(kMaxRecordNameLength));
    if (length <= 0) return false;
    wide->assign(buffer, static_cast<size_t>(length));
    return true;
}

// The names are 8-bit text in the system's ANSI code page.
LeadByteRanges AnsiLeadBytes() {
    LeadByteRanges ranges;
    CPINFO info = {};
    static_assert(sizeof info.LeadByte == sizeof ranges.bounds, "the system's list fits the ranges");
    if (GetCPInfo(CP_ACP, &info)) std::copy(std::begin(info.LeadByte), std::end(info.LeadByte), ranges.bounds);
    return ranges;
}

bool WriteWholeFile(const std::wstring& path, const uint8_t* data, size_t size) {
    win::UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return size == 0 ||
           (WriteFile(file.get(), data, static_cast<DWORD>(size), &written, nullptr) && written == size);
}

bool WriteRecord(const std::wstring& outputDir, const PackageRecord& record, InstallRecord* installRecord) {
    std::wstring name;
    if (!WidenName(record, &name) || !IsSafeRecordName(name.c_str(), name.size())) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    const std::wstring fullPath = outputDir + name;
    if (fullPath.size() > MAX_PATH - 1) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    if (installRecord && !installRecord->MayWrite(name)) return true;
    if (installRecord && !installRecord->Claim(name)) return false;
    const std::wstring directory = fullPath.substr(0, fullPath.find_last_of(L"\\/") + 1);
    if (!PathExists(directory)) CreateDirectoryPath(directory.c_str());
    return WriteWholeFile(fullPath, record.data, record.dataLength);
}

// Creates the folder when missing, then writes the records as the walk reaches them.
bool WriteRecords(const uint8_t* stream, const StreamReach& reach, const wchar_t* outputDir,
                  uint32_t* recordsWritten, std::string* failedRecord, InstallRecord* installRecord) {
    uint32_t written = 0;
    const std::wstring directory = outputDir;
    if (!PathExists(directory)) CreateDirectoryPath(outputDir);
    const auto write = [&](const PackageRecord& record) {
        if (!WriteRecord(directory, record, installRecord)) return false;
        ++written;
        return true;
    };
    const RecordWalkResult result = WalkPackageRecords(stream, reach, AnsiLeadBytes(), write, failedRecord);
    if (recordsWritten) *recordsWritten = written;
    if (result == RecordWalkResult::BadName) SetLastError(ERROR_INVALID_NAME);
    if (result == RecordWalkResult::Truncated) SetLastError(ERROR_INVALID_DATA);
    return result == RecordWalkResult::Complete;
}

}  // namespace

bool UnpackEntries(size_t size, const uint8_t* stream, const wchar_t* outputDir, uint32_t* recordsWritten,
                   std::string* failedRecord) {
    if (recordsWritten) *recordsWritten = 0;
    if (failedRecord) failedRecord->clear();
    if (!stream || size == 0 || !outputDir) return false;
    return WriteRecords(stream, [size](size_t) { return size; }, outputDir, recordsWritten, failedRecord, nullptr);
}

bool UnpackEntries(DecodedStream& decoded, const uint8_t* buffer, const wchar_t* outputDir, uint32_t* recordsWritten,
                   std::string* failedRecord, InstallRecord* record) {
    if (recordsWritten) *recordsWritten = 0;
    if (failedRecord) failedRecord->clear();
    const bool unpacked = buffer && outputDir && decoded.WaitFor(1) > 0 &&
                          WriteRecords(buffer, [&decoded](size_t wanted) { return decoded.WaitFor(wanted); },
                                       outputDir, recordsWritten, failedRecord, record);
    decoded.Stop();
    return unpacked;
}
