#pragma once

#include <string>

#include "engine/tasks/task.h"

namespace quellin::QRCodeManager {

// The text of the code in a picture that the player chooses; empty when there is none.
Task<std::string> QRCodeSelectFromGallery();

}  // namespace quellin::QRCodeManager
