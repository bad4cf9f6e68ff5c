/*
 * Tests FileOffsetOfImageBytes, which turns a range of image addresses into an offset in the file
 * by way of a PE header block built in memory. TwoSectionHeaders lays out a 4096-byte buffer with
 * a DOS header, 32-bit NT headers at 0x80 and a two-entry section table right after them. The
 * first test checks that a range maps to the section's PointerToRawData plus its distance from
 * VirtualAddress only while it lies wholly inside that section's bytes on disk. The second test
 * shows that damaged signatures or a header length too short for the tables are refused.
 */
#include "engine/ImageFileOffset.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// e_lfanew points here.
constexpr LONG kNtHeadersAt = 0x80;

// The headers of an image with two sections: code at 0x1000 (0x800 bytes on disk from 0x400)
// and resources at 0x3000 (0x2000 bytes on disk from 0xC00, 0x3000 in memory).
std::vector<uint8_t> TwoSectionHeaders() {
    std::vector<uint8_t> image(4096);
    IMAGE_DOS_HEADER dos = {};
    dos.e_magic = IMAGE_DOS_SIGNATURE;
    dos.e_lfanew = kNtHeadersAt;
    std::memcpy(image.data(), &dos, sizeof dos);
    IMAGE_NT_HEADERS32 nt = {};
    nt.Signature = IMAGE_NT_SIGNATURE;
    nt.FileHeader.Machine = IMAGE_FILE_MACHINE_I386;
    nt.FileHeader.NumberOfSections = 2;
    // The section table starts at the optional header plus SizeOfOptionalHeader, so setting it to
    // the full optional header size puts the table directly after `nt`.
    nt.FileHeader.SizeOfOptionalHeader = sizeof nt.OptionalHeader;
    std::memcpy(image.data() + kNtHeadersAt, &nt, sizeof nt);
    IMAGE_SECTION_HEADER sections[2] = {};
    sections[0].VirtualAddress = 0x1000;
    sections[0].Misc.VirtualSize = 0x800;
    sections[0].SizeOfRawData = 0x800;
    sections[0].PointerToRawData = 0x400;
    sections[1].VirtualAddress = 0x3000;
    // VirtualSize exceeds SizeOfRawData by 0x1000: those last bytes exist only in memory, so no
    // file offset can be given for them.
    sections[1].Misc.VirtualSize = 0x3000;
    sections[1].SizeOfRawData = 0x2000;
    sections[1].PointerToRawData = 0xC00;
    std::memcpy(image.data() + kNtHeadersAt + sizeof nt, sections, sizeof sections);
    return image;
}

// One lookup and its expected answer; fileOffset is checked only when found is true.
struct OffsetCase {
    const char* what;
    uint32_t rva;
    uint32_t size;
    bool found;
    uint32_t fileOffset;
};

}  // namespace

TEST(FileOffsetOfImageBytes, MapsBytesWithinOneSectionsDataOnDisk) {
    const OffsetCase cases[] = {
        {"the start of the resources", 0x3000, 0x10, true, 0xC00},
        {"up to the end of the resources' data", 0x3100, 0x1F00, true, 0xD00},
        {"one byte past the data, where the loader adds zeros", 0x3100, 0x1F01, false, 0},
        {"within the code", 0x1010, 4, true, 0x410},
        {"between the sections", 0x2000, 4, false, 0},
        {"in the headers", 0x800, 4, false, 0},
        {"past every section", 0x7000, 4, false, 0},
        {"a size that wraps around", 0x3100, 0xFFFFFFFF, false, 0},
    };
    // Worked rows: 0x3100 maps to 0xC00 + (0x3100 - 0x3000) = 0xD00, and with size 0x1F00 the
    // range ends at 0x5000, exactly where the 0x2000 raw bytes end.
    const std::vector<uint8_t> image = TwoSectionHeaders();
    for (const OffsetCase& c : cases) {
        uint32_t offset = 0;
        EXPECT_EQ(c.found, FileOffsetOfImageBytes(image.data(), image.size(), c.rva, c.size, &offset)) << c.what;
        if (c.found) {
            EXPECT_EQ(c.fileOffset, offset) << c.what;
        }
    }
}

TEST(FileOffsetOfImageBytes, RefusesHeadersThatAreNotAnImagesOrRunPastTheirBytes) {
    struct Damage {
        const char* what;
        size_t at;
        uint8_t byte;
        size_t headerBytes;
    };
    // Writing 'M' at 0 leaves the signature intact, so those two rows fail only because
    // headerBytes ends inside the NT headers or inside the section table.
    const Damage damages[] = {
        {"no MZ signature", 0, 'X', 4096},
        {"no PE signature", kNtHeadersAt, 'X', 4096},
        {"the NT headers past the header bytes", 0, 'M', kNtHeadersAt + 8},
        {"the section table past the header bytes", 0, 'M', kNtHeadersAt + sizeof(IMAGE_NT_HEADERS32) + 10},
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> image = TwoSectionHeaders();
        image[d.at] = d.byte;
        uint32_t offset = 0;
        // 0x3000 with 0x10 bytes succeeds on intact headers, so every refusal here comes from the
        // damage alone.
        EXPECT_FALSE(FileOffsetOfImageBytes(image.data(), d.headerBytes, 0x3000, 0x10, &offset)) << d.what;
    }
}
