#include "resources/picturepainter/gifwriter.h"

#include <algorithm>
#include <unordered_map>

namespace vez {

namespace {

void putByte(std::string& out, int value)
{
    out.push_back(static_cast<char>(value & 0xff));
}

void putWord(std::string& out, int value)
{
    putByte(out, value);
    putByte(out, value >> 8);
}

// Bits of the colour table's size: the table holds 2^(bits) entries, 1 <= bits <= 8.
int paletteBits(std::size_t entries)
{
    int bits = 1;
    while ((std::size_t{1} << bits) < entries && bits < 8)
        ++bits;
    return bits;
}

// Packs variable-width codes least significant bit first and cuts them into sub-blocks of at most 255 bytes.
class CodeStream {
public:
    void put(int code, int width)
    {
        bits_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_.push_back(static_cast<char>(bits_ & 0xff));
            bits_ >>= 8;
            count_ -= 8;
        }
    }

    void finish(std::string& out)
    {
        if (count_ > 0)
            bytes_.push_back(static_cast<char>(bits_ & 0xff));
        for (std::size_t at = 0; at < bytes_.size(); at += 255) {
            const std::size_t length = std::min<std::size_t>(255, bytes_.size() - at);
            putByte(out, static_cast<int>(length));
            out.append(bytes_, at, length);
        }
        putByte(out, 0);
    }

private:
    std::string bytes_;
    std::uint32_t bits_ = 0;
    int count_ = 0;
};

// The variable-length LZW of GIF: codes start one bit wider than the minimum code size, grow up to 12 bits,
// and the table starts over with a clear code when it is full.
void putImageData(std::string& out, const std::vector<std::uint8_t>& indices, int minCodeSize)
{
    putByte(out, minCodeSize);
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    CodeStream stream;
    std::unordered_map<std::uint32_t, int> table;  // (prefix code << 8 | next index) -> code
    int nextCode = endCode + 1;
    int width = minCodeSize + 1;
    stream.put(clearCode, width);
    if (indices.empty()) {
        stream.put(endCode, width);
        stream.finish(out);
        return;
    }
    int prefix = indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const std::uint8_t next = indices[i];
        const std::uint32_t key = static_cast<std::uint32_t>(prefix) << 8 | next;
        if (const auto found = table.find(key); found != table.end()) {
            prefix = found->second;
            continue;
        }
        stream.put(prefix, width);
        if (nextCode < 4096) {
            table.emplace(key, nextCode);
            // The decoder adds its entry one code later than the encoder: widen when the code just made
            // no longer fits.
            if (nextCode == (1 << width) && width < 12)
                ++width;
            ++nextCode;
        } else {
            stream.put(clearCode, width);
            table.clear();
            nextCode = endCode + 1;
            width = minCodeSize + 1;
        }
        prefix = next;
    }
    stream.put(prefix, width);
    stream.put(endCode, width);
    stream.finish(out);
}

}  // namespace

std::string encodeGif(const GifPicture& picture)
{
    std::string out = "GIF89a";
    putWord(out, picture.width);
    putWord(out, picture.height);
    const int bits = paletteBits(picture.palette.size());
    putByte(out, 0x80 | (7 << 4) | (bits - 1));  // global table, 8 bits of colour resolution, its size
    putByte(out, 0);                             // background colour index
    putByte(out, 0);                             // no aspect ratio
    for (std::size_t i = 0; i < (std::size_t{1} << bits); ++i) {
        const std::uint32_t rgb = i < picture.palette.size() ? picture.palette[i] : 0;
        putByte(out, static_cast<int>(rgb >> 16));
        putByte(out, static_cast<int>(rgb >> 8));
        putByte(out, static_cast<int>(rgb));
    }
    if (picture.loop) {
        out += "\x21\xff\x0b";
        out += "NETSCAPE2.0";
        out += std::string("\x03\x01\x00\x00\x00", 5);  // sub-block: loop forever, then the terminator
    }
    for (const GifFrame& frame : picture.frames) {
        putByte(out, 0x21);
        putByte(out, 0xf9);
        putByte(out, 4);
        putByte(out, (frame.disposal & 7) << 2 | (frame.transparentIndex >= 0 ? 1 : 0));
        putWord(out, frame.delayCentiseconds);
        putByte(out, frame.transparentIndex >= 0 ? frame.transparentIndex : 0);
        putByte(out, 0);

        putByte(out, 0x2c);
        putWord(out, frame.left);
        putWord(out, frame.top);
        putWord(out, frame.width);
        putWord(out, frame.height);
        putByte(out, 0);  // no local colour table, not interlaced
        putImageData(out, frame.indices, std::max(2, bits));
    }
    putByte(out, 0x3b);
    return out;
}

}  // namespace vez
