# Precompiled headers: the standard library, glm and GoogleTest headers nearly every source file
# reads, compiled once instead of once per file. A precompiled header is large (some 100 MB), so
# there are two for the whole build, shared by every target that can use them: one of the game's
# code (jelly_engine's) and one of the tests (jelly_test_support's, with GoogleTest). The code
# must build without them too (JELLY_PRECOMPILED_HEADERS=OFF, as the CI's clang and fuzz builds
# do), so each file still includes what it uses.
set(JELLY_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map>
  <memory> <optional> <random> <sstream> <string> <string_view> <unordered_map> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
# GCC 12 at -O3 finds out-of-bounds copies inside std::string's own code (known false
# positives); read from a precompiled header, that code loses the system header's exemption from
# warnings. The sanitizer build checks the bounds at run time, and clang (built without
# precompiled headers) still warns on them.
set(JELLY_PCH_GCC_QUIET -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread
  -Wno-restrict)

# Whether `target` links `wanted`, directly or through the libraries it links.
function(jelly_links target wanted out)
  set(seen "")
  set(todo ${target})
  set(found OFF)
  while(todo)
    list(POP_FRONT todo next)
    if(next STREQUAL wanted)
      set(found ON)
      break()
    endif()
    if(next IN_LIST seen OR NOT TARGET ${next})
      continue()
    endif()
    list(APPEND seen ${next})
    get_target_property(links ${next} LINK_LIBRARIES)
    get_target_property(interface ${next} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface)
      if(link AND NOT link MATCHES "^\\$<")
        list(APPEND todo ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The two owners compile the headers; every other library and program defined under `folder`
# that links jelly_engine (so has glm's settings) reuses the one of its kind.
function(jelly_precompile_headers folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    jelly_links(${target} jelly_engine engine)
    if(NOT engine)
      continue()
    endif()
    jelly_links(${target} GTest::gtest gtest)
    set(owner jelly_engine)
    if(gtest)
      set(owner jelly_test_support)
    endif()
    if(NOT target STREQUAL owner)
      target_precompile_headers(${target} REUSE_FROM ${owner})
    endif()
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:${JELLY_PCH_GCC_QUIET}>)
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    jelly_precompile_headers(${subfolder})
  endforeach()
endfunction()
