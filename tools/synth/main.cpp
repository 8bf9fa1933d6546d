// Reads the description of one sound from the standard input and writes a WAV file to the standard output.
// An argument names the sound in error messages.
#include <iostream>
#include <iterator>

#include "engine/base/errors.h"
#include "tools/synth/description.h"

int main(int argc, char** argv) try {
  using namespace quellin::synth;
  std::cout << RenderWav(ReadDescription({std::istreambuf_iterator<char>(std::cin), {}}));
  return std::cout.flush() ? 0 : 1;
} catch (const quellin::DataError& error) {
  if (argc > 1 && *argv[1]) std::cerr << argv[1] << ": ";
  std::cerr << error.what() << '\n';
  return 1;
}
