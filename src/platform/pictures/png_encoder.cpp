#include "platform/pictures/png_encoder.h"

#include <png.h>

#include <vector>

namespace platform {

std::optional<std::string> EncodePng(const IndexedPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(picture.palette.size());

  std::vector<png_byte> colormap;
  for (const Rgb& color : picture.palette)
    colormap.insert(colormap.end(), {color.red, color.green, color.blue});

  // The first call measures, the second writes.
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), 0,
                                colormap.data()) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  std::string bytes(size, '\0');
  const int written = png_image_write_to_memory(&image, bytes.data(), &size, 0,
                                                picture.pixels.data(), 0, colormap.data());
  png_image_free(&image);
  if (written == 0) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

}  // namespace platform
