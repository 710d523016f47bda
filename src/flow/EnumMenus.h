#pragma once

#include <array>
#include <string_view>

namespace jelly {

// The panels of the main menu, by index into MenusManager::menus.
enum class EnumMenus {
  CHECKOUT = 0,  // the exit confirmation
  MAINMENU = 1,
  FORESTLEVELS = 2,
  COMUNITY = 3,
  STORE = 4,
  LEVELEDITOR = 5,
  CHALLENGES = 6,
  ONLINE = 7,
  PROFILE = 8,
  MAX = 9
};

// The enumeration's names, which are also the panels' object names.
inline constexpr std::array<std::string_view, 9> kMenuNames{
    "CHECKOUT",    "MAINMENU",   "FORESTLEVELS", "COMUNITY", "STORE",
    "LEVELEDITOR", "CHALLENGES", "ONLINE",       "PROFILE"};

}  // namespace jelly
