#pragma once

#include <string>

namespace keldrim {

// Ten random letters and digits, for the name of a file or folder the run makes for itself:
// enough that a name already taken is met only by chance, and then another is drawn.
std::string randomNameSuffix();

}  // namespace keldrim
