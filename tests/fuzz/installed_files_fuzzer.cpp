// The list of an install's files on arbitrary bytes: every name it reads back stays below
// the install folder, and a list written from those names reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/InstalledFilesList.h"
#include "engine/RecordName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::wstring> names = ParseInstalledFiles(std::string(reinterpret_cast<const char*>(data), size));
    std::string rewritten = InstalledFilesHeader();
    for (const std::wstring& name : names) {
        if (!IsSafeRecordName(name.c_str(), name.size())) std::abort();
        for (const std::wstring& folder : FoldersOfName(name))
            if (folder.empty() || folder.size() >= name.size() || name.compare(0, folder.size(), folder) != 0)
                std::abort();
        rewritten += InstalledFilesLine(name);
    }
    if (ParseInstalledFiles(rewritten) != names) std::abort();
    return 0;
}
