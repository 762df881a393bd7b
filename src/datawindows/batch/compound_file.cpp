/*
 * Lays out a compound document of 512-byte sectors that holds one stream. After the header sector
 * come the stream's data sectors, one directory sector, the FAT sectors and, when needed, DIFAT
 * sectors. The FAT chains the data sectors in order and marks the directory, FAT and DIFAT
 * sectors. The header lists the first 109 FAT sectors; each DIFAT sector lists 127 more plus a
 * link to the next.
 */
#include "datawindows/batch/compound_file.h"

#include <cstdint>
#include <vector>

namespace pelvanto {

namespace {

constexpr uint32_t kSector = 512;
// 128 four-byte FAT or DIFAT entries fit in one sector.
constexpr uint32_t kPerSector = kSector / 4;
constexpr uint32_t kHeaderDifat = 109;
constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr uint32_t kNoStream = 0xFFFFFFFF;

void put16(std::string& out, std::size_t at, uint16_t v) {
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>(v >> 8);
}

void put32(std::string& out, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Rounds up: 4096 bytes need 8 sectors and 4097 need 9.
uint32_t sectorsFor(std::size_t bytes) { return static_cast<uint32_t>((bytes + kSector - 1) / kSector); }

// Directory entries are 128 bytes, four per sector; the name length field is in bytes and counts a
// terminating zero, so "Root Entry" (10 characters) gives 22.
void writeEntry(std::string& dir, uint32_t index, const std::u16string& name, uint8_t type, uint32_t child,
                uint32_t start, uint32_t size) {
    const std::size_t at = index * 128;
    for (std::size_t i = 0; i < name.size() && i < 31; ++i) put16(dir, at + 2 * i, name[i]);
    put16(dir, at + 64, static_cast<uint16_t>((name.size() + 1) * 2));
    dir[at + 66] = static_cast<char>(type);
    dir[at + 67] = 1;  // black
    put32(dir, at + 68, kNoStream);
    put32(dir, at + 72, kNoStream);
    put32(dir, at + 76, child);
    put32(dir, at + 116, start);
    put32(dir, at + 120, size);
}

}  // namespace

std::string compoundFileWithStream(const std::u16string& name, std::string content) {
    // The 4096 padding equals the size written into the header at offset 56.
    if (content.size() < 4096) content.resize(4096, '\0');
    const uint32_t dataSectors = sectorsFor(content.size());
    const uint32_t dirSectors = 1;
    // FAT and DIFAT sectors cover themselves as well: grow until stable.
    uint32_t fat = 1, difat = 0;
    // Content of 4096 bytes gives 8 data sectors, 1 directory and 1 FAT, 10 in all, which one FAT
    // sector covers, so the loop stops at once. When more than 109 FAT sectors are needed, say
    // 110, one DIFAT sector is added: (110 - 109 + 126) / 127 = 1.
    for (;;) {
        const uint32_t total = dataSectors + dirSectors + fat + difat;
        const uint32_t needFat = (total + kPerSector - 1) / kPerSector;
        const uint32_t needDifat =
            needFat > kHeaderDifat ? (needFat - kHeaderDifat + kPerSector - 2) / (kPerSector - 1) : 0;
        if (needFat == fat && needDifat == difat) break;
        fat = needFat;
        difat = needDifat;
    }
    // Layout: data, directory, FAT sectors, DIFAT sectors.
    const uint32_t dirStart = dataSectors;
    const uint32_t fatStart = dirStart + dirSectors;
    const uint32_t difatStart = fatStart + fat;
    const uint32_t total = difatStart + difat;

    // The FAT covers fat * 128 sectors; entries past the last used sector stay free.
    std::vector<uint32_t> table(static_cast<std::size_t>(fat) * kPerSector, kFree);
    // Data sectors chain in order from sector 0, and the last ends the chain.
    for (uint32_t s = 0; s < dataSectors; ++s) table[s] = s + 1 == dataSectors ? kEndOfChain : s + 1;
    table[dirStart] = kEndOfChain;
    for (uint32_t s = 0; s < fat; ++s) table[fatStart + s] = kFatSector;
    for (uint32_t s = 0; s < difat; ++s) table[difatStart + s] = kDifatSector;

    // One sector more than `total` because the header takes the first 512 bytes; sector s starts
    // at (s + 1) * 512.
    std::string out((1 + static_cast<std::size_t>(total)) * kSector, '\0');
    const std::string magic = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    out.replace(0, 8, magic);
    put16(out, 24, 0x003E);
    put16(out, 26, 0x0003);
    put16(out, 28, 0xFFFE);
    put16(out, 30, 9);
    put16(out, 32, 6);
    put32(out, 44, fat);
    put32(out, 48, dirStart);
    put32(out, 56, 4096);
    put32(out, 60, kEndOfChain);
    put32(out, 64, 0);
    put32(out, 68, difat ? difatStart : kEndOfChain);
    put32(out, 72, difat);
    for (uint32_t i = 0; i < kHeaderDifat; ++i) put32(out, 76 + 4 * i, i < fat ? fatStart + i : kFree);

    auto sectorAt = [](uint32_t s) { return static_cast<std::size_t>(s + 1) * kSector; };
    // Content longer than 4096 need not fill its last sector; the rest of that sector stays zero.
    out.replace(sectorAt(0), content.size(), content);

    std::string dir(kSector, '\0');
    // Entries 2 and 3 are unused; their sibling and child links are set to none.
    for (uint32_t i = 2; i < 4; ++i) {
        put32(dir, i * 128 + 68, kNoStream);
        put32(dir, i * 128 + 72, kNoStream);
        put32(dir, i * 128 + 76, kNoStream);
    }
    // The root has the stream entry as its child and no sectors of its own; the stream starts at
    // sector 0 with its padded size.
    writeEntry(dir, 0, u"Root Entry", 5, 1, kEndOfChain, 0);
    writeEntry(dir, 1, name, 2, kNoStream, 0, static_cast<uint32_t>(content.size()));
    out.replace(sectorAt(dirStart), kSector, dir);

    for (std::size_t i = 0; i < table.size(); ++i) put32(out, sectorAt(fatStart) + 4 * i, table[i]);
    // DIFAT sectors: 127 FAT sector numbers each, then the next DIFAT sector.
    for (uint32_t d = 0; d < difat; ++d) {
        const std::size_t at = sectorAt(difatStart + d);
        for (uint32_t i = 0; i < kPerSector - 1; ++i) {
            // DIFAT sector d lists FAT sectors from 109 + 127 * d onward.
            const uint32_t fatIndex = kHeaderDifat + d * (kPerSector - 1) + i;
            put32(out, at + 4 * i, fatIndex < fat ? fatStart + fatIndex : kFree);
        }
        put32(out, at + 4 * (kPerSector - 1), d + 1 < difat ? difatStart + d + 1 : kEndOfChain);
    }
    return out;
}

}  // namespace pelvanto
