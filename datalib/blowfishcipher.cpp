#include "datalib/blowfishcipher.h"

#include <nettle/blowfish.h>

#include <cstring>

namespace vez {

struct BlowfishCipher::Context {
    blowfish_ctx nettle;
};

namespace {

// nettle reads each half as a big-endian word, the data file stores little-endian words: reversing the four
// bytes of each half before and after the cipher turns one convention into the other. A block at a time:
// reversing all eight bytes and then swapping the two halves back reverses each half in place.
void swapHalves(std::uint8_t* data, std::size_t length)
{
    for (std::size_t at = 0; at < length; at += 8) {
        std::uint64_t block;
        std::memcpy(&block, data + at, 8);
        block = __builtin_bswap64(block);
        block = block << 32 | block >> 32;
        std::memcpy(data + at, &block, 8);
    }
}

// Converts and ciphers in slices that stay in the cache.
template <typename Cipher>
void cipherBlocks(std::uint8_t* data, std::size_t length, Cipher cipher)
{
    constexpr std::size_t kSlice = 16384;
    for (std::size_t at = 0; at < length; at += kSlice) {
        const std::size_t size = length - at < kSlice ? length - at : kSlice;
        swapHalves(data + at, size);
        cipher(data + at, size);
        swapHalves(data + at, size);
    }
}

// Deciphering is most of a load's time, so it runs its own rounds over nettle's key schedule (the P-array and
// the S-boxes of blowfish_ctx, as published): the halves are read little-endian straight from the file, with
// no conversion passes, and `Lanes` blocks go through the rounds side by side. One block's sixteen rounds are
// one chain of dependent table look-ups; the blocks of electronic code book are independent of each other, so
// the processor overlaps the look-ups of several.
std::uint32_t roundFunction(const blowfish_ctx& context, std::uint32_t x)
{
    return ((context.s[0][x >> 24] + context.s[1][(x >> 16) & 0xff]) ^ context.s[2][(x >> 8) & 0xff])
           + context.s[3][x & 0xff];
}

std::uint32_t loadLittleEndian(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

void storeLittleEndian(std::uint8_t* at, std::uint32_t word)
{
    at[0] = static_cast<std::uint8_t>(word);
    at[1] = static_cast<std::uint8_t>(word >> 8);
    at[2] = static_cast<std::uint8_t>(word >> 16);
    at[3] = static_cast<std::uint8_t>(word >> 24);
}

// Deciphers `Lanes` blocks at `data` in place: the published rounds with the P-array backwards, two rounds per
// step so that the halves need no swapping.
template <std::size_t Lanes>
void decipherLanes(const blowfish_ctx& context, std::uint8_t* data)
{
    std::uint32_t left[Lanes];
    std::uint32_t right[Lanes];
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
        left[lane] = loadLittleEndian(data + 8 * lane);
        right[lane] = loadLittleEndian(data + 8 * lane + 4);
    }
    for (int round = _BLOWFISH_ROUNDS + 1; round >= 2; round -= 2) {
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            left[lane] ^= context.p[round];
            right[lane] ^= roundFunction(context, left[lane]);
            right[lane] ^= context.p[round - 1];
            left[lane] ^= roundFunction(context, right[lane]);
        }
    }
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
        storeLittleEndian(data + 8 * lane, right[lane] ^ context.p[0]);
        storeLittleEndian(data + 8 * lane + 4, left[lane] ^ context.p[1]);
    }
}

}  // namespace

BlowfishCipher::BlowfishCipher(std::string_view key) : context_(new Context)
{
    // The key schedule is the published one for any key of 1 to 56 bytes; nettle's entry point accepts them
    // all and reports weak keys, which changes nothing about the schedule.
    blowfish_set_key(&context_->nettle, key.size(), reinterpret_cast<const std::uint8_t*>(key.data()));
}

BlowfishCipher::~BlowfishCipher()
{
    std::memset(context_, 0, sizeof *context_);
    delete context_;
}

void BlowfishCipher::encipherBlocks(std::uint8_t* data, std::size_t length) const
{
    cipherBlocks(data, length, [this](std::uint8_t* slice, std::size_t size) {
        blowfish_encrypt(&context_->nettle, size, slice, slice);
    });
}

void BlowfishCipher::decipherBlocks(std::uint8_t* data, std::size_t length) const
{
    constexpr std::size_t kLanes = 4;
    std::size_t at = 0;
    for (; at + 8 * kLanes <= length; at += 8 * kLanes)
        decipherLanes<kLanes>(context_->nettle, data + at);
    for (; at + 8 <= length; at += 8)
        decipherLanes<1>(context_->nettle, data + at);
}

std::string BlowfishCipher::encipher(std::string_view plain) const
{
    std::string bytes;
    bytes.reserve((plain.size() + 7) / 8 * 8);
    bytes.assign(plain);
    bytes.resize((plain.size() + 7) / 8 * 8, '\0');
    encipherBlocks(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
    return bytes;
}

std::string BlowfishCipher::decipher(std::string bytes) const
{
    bytes.resize((bytes.size() + 7) / 8 * 8, '\0');
    decipherBlocks(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
    return bytes;
}

}  // namespace vez
