/*
 * Turns each record of a package walk into a file below the output folder. Begin widens the stored
 * ANSI name, judges it again, builds the path, and then either marks the record to be passed over
 * or claims the name and creates the file. Write appends each piece, and End closes the file and
 * counts it, or deletes it. Each failure keeps its system code in error_ for error().
 */
#include "engine/RecordFileWriter.h"

#include <utility>

#include "engine/DirectoryPath.h"
#include "engine/RecordName.h"
#include "path/PathText.h"

namespace {

bool WidenName(const char* name, size_t nameLength, std::wstring* wide) {
    // The conversion is capped at 259 units, so a name whose wide form is longer makes
    // MultiByteToWideChar fail and is refused.
    wchar_t buffer[kMaxRecordNameLength + 1] = {};
    const int length = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, name, static_cast<int>(nameLength), buffer,
                                           static_cast<int>(kMaxRecordNameLength));
    if (length <= 0) return false;
    wide->assign(buffer, static_cast<size_t>(length));
    return true;
}

}  // namespace

RecordFileWriter::RecordFileWriter(std::wstring outputDir, InstallRecord* installRecord)
    : outputDir_(std::move(outputDir)), installRecord_(installRecord) {}

bool RecordFileWriter::Fail(DWORD error) {
    error_ = error;
    return false;
}

bool RecordFileWriter::Begin(const char* name, size_t nameLength, uint32_t) {
    std::wstring wide;
    if (!WidenName(name, nameLength, &wide) || !IsSafeRecordName(wide.c_str(), wide.size()))
        return Fail(ERROR_INVALID_NAME);
    path_ = outputDir_ + wide;
    // The full path must fit a 260-unit buffer with its NUL: 259 units pass, 260 fail.
    if (path_.size() > MAX_PATH - 1) return Fail(ERROR_FILENAME_EXCED_RANGE);
    passingOver_ = installRecord_ && !installRecord_->MayWrite(wide);
    if (passingOver_) return true;
    // A failed claim that sets no last error still reports a code.
    if (installRecord_ && !installRecord_->Claim(wide)) return Fail(GetLastError() ? GetLastError() : ERROR_WRITE_FAULT);
    const std::wstring directory = FolderPartOf(path_);
    if (!PathExists(directory)) CreateDirectoryPath(directory.c_str());
    file_.reset(CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    return file_ ? true : Fail(GetLastError());
}

bool RecordFileWriter::Write(const uint8_t* piece, size_t length) {
    if (passingOver_) return true;
    DWORD written = 0;
    if (!WriteFile(file_.get(), piece, static_cast<DWORD>(length), &written, nullptr)) return Fail(GetLastError());
    return written == length || Fail(ERROR_WRITE_FAULT);
}

// A file that was not written whole goes, under its own name.
bool RecordFileWriter::End(bool complete) {
    // A passed-over record that ends complete counts as written, and there is no file to close or
    // delete.
    if (passingOver_) {
        filesWritten_ += complete ? 1 : 0;
        return complete;
    }
    // The handle is closed before any DeleteFileW, since the file was opened without delete
    // sharing.
    const bool closed = CloseHandle(file_.release());
    if (complete && !closed) Fail(GetLastError());
    if (complete && closed) {
        ++filesWritten_;
        return true;
    }
    DeleteFileW(path_.c_str());
    return false;
}
