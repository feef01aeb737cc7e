#include "platform/ui/image_decoder.hpp"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace skycar::ui {
namespace {

void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

std::string jpeg(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 3), 128);
  std::string out;
  stbi_write_jpg_to_func(append, &out, w, h, 3, px.data(), 90);
  return out;
}

// A Huffman table segment whose 16 counts add up to codes.
std::string huffman_segment(int codes) {
  std::string body(1, '\x00');  // DC table 0
  for (int i = 0; i < 16; ++i) body += static_cast<char>(codes / 16 + (i < codes % 16));
  body += std::string(static_cast<std::size_t>(codes), '\x01');
  auto length = body.size() + 2;
  return std::string("\xff\xc4", 2) + static_cast<char>(length >> 8) +
         static_cast<char>(length & 0xff) + body;
}

// A table of more than 256 codes made the decoder write past its tables; such files are
// refused before it sees them, wherever the table sits.
TEST(ImageDecoder, JpegWithAnOversizedHuffmanTableIsRefused) {
  auto good = jpeg(8, 8);
  ASSERT_TRUE(decode_image(good, 1 << 20, 64).ok);
  auto first_table = good.find("\xff\xc4");
  auto end_of_image = good.rfind("\xff\xd9");
  ASSERT_NE(first_table, std::string::npos);

  auto before_tables = good;
  before_tables.insert(first_table, huffman_segment(272));
  auto after_scan = good;
  after_scan.insert(end_of_image, huffman_segment(4080));
  for (const auto& bad : {before_tables, after_scan}) {
    auto image = decode_image(bad, 1 << 20, 64);
    EXPECT_FALSE(image.ok);
    EXPECT_NE(image.error.find("bad JPEG Huffman table"), std::string::npos) << image.error;
  }
  auto full = good;
  full.insert(first_table, huffman_segment(256));
  EXPECT_EQ(decode_image(full, 1 << 20, 64).error.find("Huffman table"), std::string::npos);
}

std::string png(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 200);
  std::string out;
  stbi_write_png_to_func(append, &out, w, h, 4, px.data(), w * 4);
  return out;
}

// A small PNG whose data chunk claims a gigabyte made the decoder allocate it before reading;
// a chunk longer than the file is refused first.
TEST(ImageDecoder, PngWithAChunkLongerThanTheFileIsRefused) {
  auto good = png(4, 4);
  ASSERT_TRUE(decode_image(good, 1 << 20, 64).ok);
  auto idat = good.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  auto bad = good;
  bad.replace(idat - 4, 4, std::string("\x3f\xff\xff\xff", 4));
  auto image = decode_image(bad, 1 << 20, 64);
  EXPECT_FALSE(image.ok);
  EXPECT_NE(image.error.find("more than the file holds"), std::string::npos) << image.error;
}

std::string chunk(const std::string& type, const std::string& body) {
  std::string out;
  for (int shift : {24, 16, 8, 0}) out += static_cast<char>((body.size() >> shift) & 0xff);
  return out + type + body + std::string(4, '\0');  // the checksum is not what is tested
}

// A tiny picture whose data inflates to a megabyte (a "zip bomb") is refused before the
// decoder grows its buffer to hold it.
TEST(ImageDecoder, PngWhoseDataInflatesBeyondItsSizeIsRefused) {
  std::string raw(1 << 20, '\0');
  std::string packed(compressBound(raw.size()), '\0');
  uLongf packed_size = packed.size();
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
                     reinterpret_cast<const Bytef*>(raw.data()), raw.size()),
            Z_OK);
  packed.resize(packed_size);
  std::string header = std::string("\0\0\0\x03\0\0\0\x08\x08\x06\0\0\0", 13);
  std::string bomb = std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
                     chunk("IDAT", packed) + chunk("IEND", "");
  auto image = decode_image(bomb, 1 << 20, 64);
  EXPECT_FALSE(image.ok);
  EXPECT_NE(image.error.find("inflates to more than its size allows"), std::string::npos)
      << image.error;
  EXPECT_TRUE(decode_image(png(16, 16), 1 << 20, 64).ok);
}

}  // namespace
}  // namespace skycar::ui
