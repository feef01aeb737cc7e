/*
 * Feeds the image decoder damaged and oversized pictures and checks that it refuses them or stays
 * within their stated size. The helpers write small valid JPEG and PNG files in memory, and the
 * tests then splice in bad segments or lengths. Intact pictures are decoded too, which shows that
 * a refusal comes from the damage and not from the helpers.
 */
#include "platform/ui/image_decoder.hpp"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace skycar::ui {
namespace {

// The image writer may call this several times for one picture, so each piece is added to the
// string behind context.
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
  // Spreads the codes evenly over the 16 lengths: 272 gives 17 each, and 4080 gives 255 each, the
  // most one byte can hold.
  for (int i = 0; i < 16; ++i) body += static_cast<char>(codes / 16 + (i < codes % 16));
  body += std::string(static_cast<std::size_t>(codes), '\x01');
  // The length field counts its own two bytes but not the marker. For 272 codes that is 1 + 16 +
  // 272 + 2 = 291, stored as 01 23.
  auto length = body.size() + 2;
  return std::string("\xff\xc4", 2) + static_cast<char>(length >> 8) +
         static_cast<char>(length & 0xff) + body;
}

std::string png(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 200);
  std::string out;
  stbi_write_png_to_func(append, &out, w, h, 4, px.data(), w * 4);
  return out;
}

// Builds a PNG chunk: length, type, body and checksum, with both numbers highest byte first. The
// length counts the body alone.
std::string chunk(const std::string& type, const std::string& body) {
  std::string out;
  for (int shift : {24, 16, 8, 0}) out += static_cast<char>((body.size() >> shift) & 0xff);
  // The checksum covers the type and the body, but not the length.
  std::string typed = type + body;
  auto crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()));
  out += typed;
  for (int shift : {24, 16, 8, 0}) out += static_cast<char>((crc >> shift) & 0xff);
  return out;
}

// A 3x8 picture whose image data inflates to a megabyte (a "zip bomb").
std::string png_bomb() {
  std::string raw(1 << 20, '\0');
  // compressBound gives the worst case. compress then stores the real size in packed_size, and the
  // rest is cut off below.
  std::string packed(compressBound(raw.size()), '\0');
  uLongf packed_size = packed.size();
  compress(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
           reinterpret_cast<const Bytef*>(raw.data()), raw.size());
  packed.resize(packed_size);
  // The length is given because the text contains zero bytes. At 8 bits and four channels the
  // picture needs only 8 rows of 1 + 3 * 4 bytes, 104 in all.
  std::string header = std::string("\0\0\0\x03\0\0\0\x08\x08\x06\0\0\0", 13);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) +
         chunk("IEND", "");
}

// Downloads built to break a decoder: each is refused with a reason, or at most decodes to the
// size its header gives, and nothing reads or writes out of place (the sanitizer builds).
TEST(ImageDecoder, HostilePicturesAreRefusedOrStayWithinTheirSize) {
  auto good_jpeg = jpeg(8, 8);
  auto first_table = good_jpeg.find("\xff\xc4");
  auto end_of_image = good_jpeg.rfind("\xff\xd9");
  ASSERT_NE(first_table, std::string::npos);
  auto oversized_table = good_jpeg;
  // Goes ahead of the picture's own tables, so a decoder meets it first.
  oversized_table.insert(first_table, huffman_segment(272));
  auto table_after_scan = good_jpeg;
  // Just before the end marker, so the pixel data has already been passed.
  table_after_scan.insert(end_of_image, huffman_segment(4080));
  auto truncated_jpeg = good_jpeg.substr(0, good_jpeg.size() / 2);

  auto long_chunk = png(4, 4);
  auto idat = long_chunk.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  // The four bytes before the type are the chunk's length, now 0x3fffffff, or 1073741823 bytes.
  long_chunk.replace(idat - 4, 4, std::string("\x3f\xff\xff\xff", 4));

  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"a Huffman table of more than 256 codes", oversized_table},
      {"a Huffman table of 4080 codes after the scan", table_after_scan},
      {"a JPEG cut in half", truncated_jpeg},
      {"a PNG chunk claiming a gigabyte", long_chunk},
      {"a PNG whose data inflates to a megabyte", png_bomb()},
  };
  for (const Case& c : cases) {
    auto image = decode_image(c.bytes, 1 << 20, 64);
    // Either outcome is accepted, but a decoded picture can be no wider than the widest input, 8
    // pixels, and must hold exactly four bytes a pixel.
    if (image.ok) {
      EXPECT_LE(image.width, 8) << c.what;
      EXPECT_EQ(image.rgba.size(), std::size_t(image.width) * image.height * 4) << c.what;
    } else {
      EXPECT_NE(image.error.find("undecodable image"), std::string::npos)
          << c.what << ": " << image.error;
    }
  }
  EXPECT_TRUE(decode_image(good_jpeg, 1 << 20, 64).ok);
  EXPECT_TRUE(decode_image(png(16, 16), 1 << 20, 64).ok);
}

// The size limit is read from the header, before any pixel memory.
TEST(ImageDecoder, JpegsLargerThanTheLimitAreRefusedFromTheirHeader) {
  // Each picture exceeds the limit on one side only, so width and height must both be checked.
  for (const std::string& big : {jpeg(65, 4), jpeg(4, 65)}) {
    auto image = decode_image(big, 1 << 20, 64);
    EXPECT_FALSE(image.ok);
    EXPECT_NE(image.error.find("larger than 64 pixels a side"), std::string::npos) << image.error;
  }
  // Exactly 64 is still allowed.
  EXPECT_TRUE(decode_image(jpeg(64, 64), 1 << 20, 64).ok);
}

}  // namespace
}  // namespace skycar::ui
