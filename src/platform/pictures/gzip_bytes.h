#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The bytes of a gzip-compressed file's content. Nothing when they are not gzip data or are
// damaged or cut short.
std::optional<std::string> GunzipBytes(std::string_view compressed);

}  // namespace platform
