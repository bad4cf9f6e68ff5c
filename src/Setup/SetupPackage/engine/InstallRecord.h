// This install's list of the files it writes (InstalledFilesList.h), kept in the install
// folder for the next installer and the uninstaller.
#pragma once

#include <windows.h>

#include <set>
#include <string>

#include "win/Handles.h"

class InstallRecord {
public:
    // `installDir` exists already.
    explicit InstallRecord(const std::wstring& installDir);
    InstallRecord(const InstallRecord&) = delete;
    InstallRecord& operator=(const InstallRecord&) = delete;

    // Clears the earlier install the folder's list names (OldFileRemoval.h) and starts this
    // install's list with the names that stayed, written whole to a new file that then
    // replaces the old list, so that a crash leaves one or the other. False, with the
    // thread's last error, when the list can't be written: the install fails before writing.
    bool Begin();

    // Whether the record of this name is written (MayWriteRecord): a profile file that the
    // person has already stays as it is.
    bool MayWrite(const std::wstring& name) const;

    // Lists the name before its file is created and frees it: a file that an earlier install
    // left there is deleted, or moved aside when in use (its ".tmp" name listed first).
    // False when the name can't be listed or freed.
    bool Claim(const std::wstring& name);

    // Removes a file this install wrote and no longer needs (the package file): deleted, or
    // moved aside with its ".tmp" name listed.
    void Remove(const std::wstring& name);

private:
    bool Append(const std::wstring& name);
    bool Free(const std::wstring& name);
    static std::wstring Key(const std::wstring& name);

    struct CaseBlindLess {
        bool operator()(const std::wstring& a, const std::wstring& b) const;
    };

    std::wstring folder_;  // the install folder in its "\\?\" form, ending with "\"
    win::UniqueFile list_;
    std::set<std::wstring, CaseBlindLess> written_;
};
