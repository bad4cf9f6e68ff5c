// The package record walker and the record-name check on arbitrary bytes: every record it
// hands out lies inside the stream, every accepted name stays below the output folder, and
// walking the bytes through a small ring hands out exactly what walking them in memory does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engine/LeadBytes.h"
#include "engine/PackageRecords.h"
#include "engine/RecordName.h"
#include "engine/RingWindow.h"

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Lead bytes of no code page, of GBK and of Shift-JIS.
const LeadByteRanges kCodePages[] = {{}, {{0x81, 0xFE}}, {{0x81, 0x9F, 0xE0, 0xFC}}};

// The characters of an 8-bit name: a lead byte and a second byte from 0x40 up are one
// character, which stands for no ASCII character.
std::u16string Characters(const char* name, size_t length, const LeadByteRanges& leadBytes) {
    std::u16string characters;
    for (size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<uint8_t>(name[i]);
        const bool pair = IsLeadByte(leadBytes, byte) && i + 1 < length && static_cast<uint8_t>(name[i + 1]) >= 0x40;
        characters.push_back(pair ? u'\xFFFD' : char16_t(byte));
        i += pair ? 1 : 0;
    }
    return characters;
}

// An independent statement of "stays below the folder": relative, no drive or stream, and
// no component that is empty, "." or "..".
template <class Char>
bool StaysBelow(const Char* name, size_t length) {
    if (length == 0 || IsSeparator(char16_t(name[0]))) return false;
    std::u16string component;
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && name[i] == Char(':')) return false;
        if (i == length || IsSeparator(char16_t(name[i]))) {
            if (component.empty() || component == u"." || component == u"..") return false;
            component.clear();
        } else {
            component.push_back(char16_t(name[i]));
        }
    }
    return true;
}

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// The same bytes passing through a small ring, filled as far as released bytes allow each
// time the walk asks for more, so a read of a released byte would see newer bytes.
class StreamThroughRing : public StreamBytes {
public:
    StreamThroughRing(const uint8_t* data, size_t size, size_t ringSize)
        : data_(data), size_(size), ring_(ringSize), window_{ring_.data(), ringSize} {}
    size_t declaredSize() const override { return size_; }
    size_t Reach(size_t wanted) override {
        Check(wanted <= released_ + window_.size);  // more than the ring holds would wait forever
        for (const size_t end = std::min(size_, released_ + window_.size); filled_ < end; ++filled_)
            *window_.At(filled_) = data_[filled_];
        return filled_;
    }
    const uint8_t* Run(size_t position, size_t end, size_t* length) const override {
        Check(position >= released_ && end <= filled_ && position < end);
        *length = window_.RunFrom(position, end);
        return window_.At(position);
    }
    void Release(size_t position) override {
        Check(position >= released_ && position <= filled_);
        released_ = position;
    }
    size_t reachAhead() const override { return window_.size; }

private:
    const uint8_t* data_;
    size_t size_;
    std::vector<uint8_t> ring_;
    RingWindow window_;
    size_t filled_ = 0;
    size_t released_ = 0;
};

// What a walk handed over: each record's name, data and how it ended.
struct HandedOver : RecordSink {
    bool Begin(const char* name, size_t nameLength, uint32_t dataLength) override {
        records.push_back({std::string(name, nameLength), {}, dataLength, false});
        return refuseAfter-- != 0;
    }
    bool Write(const uint8_t* piece, size_t length) override {
        Check(length > 0 && records.back().data.size() + length <= records.back().dataLength);
        records.back().data.append(reinterpret_cast<const char*>(piece), length);
        return true;
    }
    bool End(bool complete) override {
        Check(complete == (records.back().data.size() == records.back().dataLength));
        records.back().complete = complete;
        return complete;
    }
    struct Record {
        std::string name, data;
        size_t dataLength;
        bool complete;
        bool operator==(const Record& o) const {
            return name == o.name && data == o.data && dataLength == o.dataLength && complete == o.complete;
        }
    };
    std::vector<Record> records;
    size_t refuseAfter = SIZE_MAX;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LeadByteRanges& leadBytes = kCodePages[size ? data[size - 1] % std::size(kCodePages) : 0];
    HandedOver flat;
    flat.refuseAfter = size && data[0] == 0xFF ? 1 : SIZE_MAX;  // sometimes refuse, to cover the sink's failure
    StreamInMemory inMemory(data, size);
    const RecordWalkResult result = WalkPackageRecords(inMemory, leadBytes, flat);
    // Records lie back to back from the stream's start: header, name, data.
    size_t position = 0;
    for (const HandedOver::Record& record : flat.records) {
        const size_t nameAt = position + 8;
        Check(nameAt + record.name.size() + record.data.size() <= size);
        Check(std::memcmp(record.name.data(), data + nameAt, record.name.size()) == 0);
        Check(std::memcmp(record.data.data(), data + nameAt + record.name.size(), record.data.size()) == 0);
        const std::u16string characters = Characters(record.name.data(), record.name.size(), leadBytes);
        Check(StaysBelow(characters.data(), characters.size()));
        Check(record.name.size() <= kMaxRecordNameLength);
        position = nameAt + record.name.size() + record.dataLength;
    }

    HandedOver ringed;
    ringed.refuseAfter = flat.refuseAfter;
    StreamThroughRing throughRing(data, size, 272 + (size > 1 ? data[1] * 4 : 0));
    Check(WalkPackageRecords(throughRing, leadBytes, ringed) == result);
    Check(ringed.records == flat.records);

    std::vector<char16_t> wide(size / 2);
    for (size_t i = 0; i < wide.size(); ++i) wide[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    if (IsSafeRecordName(wide.data(), wide.size())) Check(StaysBelow(wide.data(), wide.size()));
    return 0;
}
