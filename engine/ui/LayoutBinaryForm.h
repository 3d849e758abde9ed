#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/LayoutDocument.h"

namespace eng::ui {

// The binary (.csb) form of a layout file, the same tree as the JSON form; layout in
// assets/layouts/FORMAT.md. Little-endian throughout.
std::vector<uint8_t> layoutToBinary(const LayoutDocument& doc);
// False with a message in error for a file that is not one, is cut short or nests too deep;
// never reads past size.
bool layoutFromBinary(const uint8_t* data, size_t size, LayoutDocument& out, std::string& error);

}  // namespace eng::ui
