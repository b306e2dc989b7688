#include "datalib/blowfishcipher.h"

#include <nettle/blowfish.h>

#include <cstring>
#include <system_error>
#include <thread>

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
    const auto decipherPart = [this](std::uint8_t* part, std::size_t partLength) {
        cipherBlocks(part, partLength, [this](std::uint8_t* slice, std::size_t size) {
            blowfish_decrypt(&context_->nettle, size, slice, slice);
        });
    };
    // Each block is deciphered on its own, so a large file's two halves go to the two cores at once: a start
    // waits for the decipher before it reads a single record. Small files are not worth a thread.
    constexpr std::size_t kParallelFrom = std::size_t(256) << 10;
    if (length >= kParallelFrom && std::thread::hardware_concurrency() > 1) {
        const std::size_t half = length / 16 * 8;
        try {
            std::thread second(decipherPart, data + half, length - half);
            decipherPart(data, half);
            second.join();
            return;
        } catch (const std::system_error&) {
            // No thread to be had: the whole file on this one.
        }
    }
    decipherPart(data, length);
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
