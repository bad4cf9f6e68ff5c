// Hand-made package streams and package files for the engine's tests.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace package_test {

constexpr uint16_t kUsualReserved = 24;

// One record: name length, reserved, data length, name, data.
std::string Record(const std::string& name, const std::string& data, uint16_t reserved = kUsualReserved);

// A package file: the stream's size, the LZMA properties and the stream compressed with the
// LZMA SDK encoder (lc 3, lp 0, pb 2, 16 MiB dictionary unless given). `unpackedSize`
// overrides the size written in the header; `level` is the encoder's, from 0 (fastest) to 9.
constexpr uint32_t kUsualDictionary = 1u << 24;
std::string Package(const std::string& stream);
std::string Package(const std::string& stream, uint32_t unpackedSize, int level = 5,
                    uint32_t dictionarySize = kUsualDictionary);

// Writes each file below `root` (which ends with "\\"), making its folders; false at the
// first that can't be written.
bool PlantTree(const std::wstring& root, const std::map<std::wstring, std::string>& files);

// Every file below `dir`, by relative name ("App\\x.dll") with its contents.
std::map<std::wstring, std::string> ReadTree(const std::wstring& dir);

// Relative names of every folder below `dir`.
std::set<std::wstring> ReadFolders(const std::wstring& dir);

}  // namespace package_test
