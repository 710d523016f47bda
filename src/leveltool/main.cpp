/*
 * Hands the arguments after the program name to LevelToolCommand::Main and returns its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "leveltool/LevelToolCommand.h"

int main(int argc, char** argv) {
  return jelly::LevelToolCommand::Main(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                       std::cerr);
}
