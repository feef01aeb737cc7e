#include "platform/ui/jpeg_reader.hpp"

// jpeglib.h uses FILE and size_t without including their headers.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <string>

#include "platform/ui/picture_size.hpp"

namespace skycar::ui {

namespace {

// A progressive picture has a dozen scans or so; thousands of tiny ones only cost decode time.
constexpr int kMostScans = 500;

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// into decode() with the reason kept here.
struct ErrorTrap {
  jpeg_error_mgr manager;
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
  std::string error;
};

ErrorTrap& trap_of(j_common_ptr info) {
  return *reinterpret_cast<ErrorTrap*>(info->err);
}

// Only libjpeg's C frames lie between here and decode(): the jump skips no destructor.
[[noreturn]] void give_up(j_common_ptr info, const char* why) {
  trap_of(info).error = std::string("undecodable image: ") + why;
  std::longjmp(trap_of(info).jump, 1);
}

[[noreturn]] void fail(j_common_ptr info) {
  char text[JMSG_LENGTH_MAX];
  info->err->format_message(info, text);
  give_up(info, text);
}

// A damaged picture decodes with warnings; they are not for the console.
void keep_quiet(j_common_ptr) {}

void count_scans(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMostScans)
    give_up(info, "too many scans");
}

// Everything that outlives a jump lives in the caller's frame.
bool decode(jpeg_decompress_struct& info, ErrorTrap& trap, std::string_view bytes,
            int max_dimension, DecodedImage& out) {
  if (setjmp(trap.jump)) return false;
  jpeg_create_decompress(&info);
  info.progress = &trap.progress;
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (auto problem = oversize_problem(info.image_width, info.image_height, max_dimension)) {
    trap.error = *problem;
    return false;
  }
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  const std::size_t stride = std::size_t(info.output_width) * 4;
  out.rgba.resize(stride * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.rgba.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  out.width = int(info.output_width);
  out.height = int(info.output_height);
  return true;
}

}  // namespace

DecodedImage read_jpeg(std::string_view bytes, int max_dimension) {
  ErrorTrap trap{};
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = fail;
  trap.manager.output_message = keep_quiet;
  trap.progress.progress_monitor = count_scans;

  DecodedImage d;
  d.ok = decode(info, trap, bytes, max_dimension, d);
  jpeg_destroy_decompress(&info);  // also after a failed create: it checks for itself
  if (!d.ok) {
    d = {};
    d.error = std::move(trap.error);
  }
  return d;
}

}  // namespace skycar::ui
