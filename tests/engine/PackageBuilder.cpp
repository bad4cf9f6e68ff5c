/*
 * Builds the engine tests' inputs and reads back what the engine writes. Record and Package
 * assemble byte layouts with little-endian fields: Record puts a fixed header before a name and
 * its data, and Package compresses a stream with the LZMA SDK encoder behind a size and the
 * encoder's properties. PlantTree writes a map of relative names to contents below a root and
 * creates the folders on the way. ReadTree and ReadFolders both walk a folder through Walk and
 * return the same map shape or the folder names, so a test can compare a whole tree in one
 * equality.
 */
#include "PackageBuilder.h"

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "LzmaEnc.h"
#include "TempDir.h"
#include "win/Handles.h"

namespace package_test {

namespace {

// Appends the low `bytes` bytes of `value`, least significant first; value 0x1234 with bytes 2
// appends 0x34 then 0x12.
void PutLe(std::string* out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Both of LzmaEncode's allocators use these, and they ignore the allocator pointer they are given.
void* Allocate(ISzAllocPtr, size_t size) { return std::malloc(size); }
void Release(ISzAllocPtr, void* address) { std::free(address); }
const ISzAlloc g_allocator = {Allocate, Release};

// Depth-first: each entry is visited before its contents, with its name relative to the first
// `dir`. `dir` must end with a backslash because names are appended to it directly. A folder is
// entered whenever its directory attribute is set, including one that is also a reparse point.
void Walk(const std::wstring& dir, const std::wstring& prefix,
          const std::function<void(const std::wstring& relative, bool isFolder)>& visit) {
    WIN32_FIND_DATAW entry;
    win::UniqueFind find(FindFirstFileW((dir + L"*").c_str(), &entry));
    if (!find) return;
    do {
        const std::wstring name = entry.cFileName;
        // Skipping these keeps the walk from re-entering the same folder or its parent without
        // end.
        if (name == L"." || name == L"..") continue;
        const bool folder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        visit(prefix + name, folder);
        if (folder) Walk(dir + name + L"\\", prefix + name + L"\\", visit);
    } while (FindNextFileW(find.get(), &entry));
}

}  // namespace

// An 8-byte header, then the name and the data. For name "a", data "xy" and the usual reserved 24:
// 01 00, 18 00, 02 00 00 00, 'a', 'x', 'y'.
std::string Record(const std::string& name, const std::string& data, uint16_t reserved) {
    std::string out;
    PutLe(&out, static_cast<uint32_t>(name.size()), 2);
    PutLe(&out, reserved, 2);
    PutLe(&out, static_cast<uint32_t>(data.size()), 4);
    return out + name + data;
}

std::string Package(const std::string& stream) { return Package(stream, static_cast<uint32_t>(stream.size())); }

// The size written can differ from the stream's real size, so tests can build packages whose
// header lies.
std::string Package(const std::string& stream, uint32_t unpackedSize, int level, uint32_t dictionarySize) {
    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.level = level;
    props.lc = 3;
    props.lp = 0;
    props.pb = 2;
    props.dictSize = dictionarySize;
    // The capacity is half again the input plus 1024; for a 10000-byte stream that is 16024.
    // compressedSize goes in as that capacity and comes back as the bytes actually written.
    std::string compressed(stream.size() + stream.size() / 2 + 1024, '\0');
    SizeT compressedSize = compressed.size();
    Byte encodedProps[5];
    SizeT propsSize = sizeof encodedProps;
    // writeEndMark is 0, so no end marker is written and a decoder must stop at the size in the
    // header.
    const SRes result = LzmaEncode(reinterpret_cast<Byte*>(&compressed[0]), &compressedSize,
                                   reinterpret_cast<const Byte*>(stream.data()), stream.size(), &props, encodedProps,
                                   &propsSize, 0, nullptr, &g_allocator, &g_allocator);
    if (result != SZ_OK) throw std::runtime_error("LzmaEncode failed");
    // Layout: 4-byte size, propsSize property bytes (5 for LZMA), then the compressed bytes; with
    // 5 property bytes the compressed data starts at offset 9.
    std::string out;
    PutLe(&out, unpackedSize, 4);
    out.append(reinterpret_cast<const char*>(encodedProps), propsSize);
    return out + compressed.substr(0, compressedSize);
}

// `root` must end with a backslash. The search for separators starts at root.size(), so only
// folders below the root are made; with root "C:\\t\\" and name "App\\a\\x.dll" it makes C:\t\App
// and then C:\t\App\a. A failed CreateDirectoryW, such as for a folder that already exists, is
// ignored.
bool PlantTree(const std::wstring& root, const std::map<std::wstring, std::string>& files) {
    for (const auto& [name, data] : files) {
        const std::wstring path = root + name;
        for (size_t i = path.find(L'\\', root.size()); i != std::wstring::npos; i = path.find(L'\\', i + 1))
            CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
        // Stops at the first file that can't be written; the files planted before it stay.
        if (!testing_support::WriteWholeFile(path, data)) return false;
    }
    return true;
}

std::map<std::wstring, std::string> ReadTree(const std::wstring& dir) {
    std::map<std::wstring, std::string> files;
    Walk(dir, L"", [&](const std::wstring& relative, bool folder) {
        // files[relative] creates the entry before the read, so every file gets an entry whatever
        // ReadWholeFile returns.
        if (!folder) testing_support::ReadWholeFile(dir + relative, &files[relative]);
    });
    return files;
}

std::set<std::wstring> ReadFolders(const std::wstring& dir) {
    std::set<std::wstring> folders;
    Walk(dir, L"", [&](const std::wstring& relative, bool folder) {
        if (folder) folders.insert(relative);
    });
    return folders;
}

}  // namespace package_test
