#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  jelly::Log argumentLog;
  std::string error;
  auto options =
      jelly::ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc), argumentLog, error);
  if (!options) {
    std::cerr << "jellyslide: " << error << "\n" << jelly::kUsage << "\n";
    return 2;
  }
  return jelly::GameApp(std::move(*options)).Run();
}
