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

  // A buffer of the largest size the picture can take, so that it is compressed once: asked
  // first, libpng would compress it a second time only to give the size.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string bytes(size, '\0');
  const int written = png_image_write_to_memory(&image, bytes.data(), &size, 0,
                                                picture.pixels.data(), 0, colormap.data());
  png_image_free(&image);
  if (written == 0) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

}  // namespace platform
