#include "platform/program_entry.h"

// The arguments come as the shell gave them: bytes, which the program takes as they are.
int main(int argc, char* argv[]) {
  return keldrimMain(argc, argv);
}
