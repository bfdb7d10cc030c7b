/*
 * Decodes PNG bytes through libpng's simplified interface, reporting trouble as a non-fatal test
 * failure so that the caller still gets a Picture back.
 */
#include "png_picture.h"

#include <gtest/gtest.h>

#ifdef TIDEWELL_HAS_PNG
#include <png.h>
#endif

namespace testkit {

std::ostream& operator<<(std::ostream& out, const Rgb& color) {
  // The braces turn each channel into an int; a uint8_t would print as a character.
  return out << "rgb(" << int{color.red} << "," << int{color.green} << "," << int{color.blue}
             << ")";
}

Picture DecodePng(const std::string& bytes) {
  Picture picture;
#ifdef TIDEWELL_HAS_PNG
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    ADD_FAILURE() << "not a PNG: " << image.message;
    return picture;
  }
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  // The size depends on the format set above: 10 by 2 pixels take 60 bytes.
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
    ADD_FAILURE() << "damaged PNG: " << image.message;
  }
#else
  (void)bytes;
  ADD_FAILURE() << "this build reads no PNG";
#endif
  return picture;
}

}  // namespace testkit
