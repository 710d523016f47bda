/*
 * Passes the arguments after the program name to SolveCommand, whose result becomes the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "solver/SolveCommand.h"

int main(int argc, char** argv) {
  return jelly::SolveCommand::Main(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                   std::cerr);
}
