// What the options page says about a chosen install directory: usable or not, and the
// one line shown under the directory box (a refusal reason or the free space).
#pragma once

#include <cstdint>
#include <string>

struct DirectoryVerdict {
    bool usable = true;
    std::wstring message;
};

// The results of the path syntax check, the write-permission check and the free-space
// query, in the order they are made; later results are ignored once an earlier one refuses.
// `neededBytes` is what the carried package takes on disk (the package file and what it
// decodes to); never less than 16 MiB is asked for.
struct DirectoryFacts {
    bool validPath = false;
    bool writable = false;
    bool freeSpaceKnown = false;
    uint64_t freeBytes = 0;
    uint64_t neededBytes = 0;
};

DirectoryVerdict JudgeInstallDirectory(const DirectoryFacts& facts);
