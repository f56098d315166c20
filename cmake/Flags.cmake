# Warnings and sanitizers for every target of the project.
add_compile_options(-Wall -Wextra)
if(MC_WERROR)
  add_compile_options(-Werror)
endif()
if(MC_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # -O1 runs the suites about a third faster than unoptimised code, as the sanitizers' own
  # guides advise, and stack traces keep their lines. At -O1 GCC 12 takes the instrumented
  # members of libstdc++'s regex states for uninitialised and warns, falsely;
  # the normal build still reports the real ones.
  add_compile_options(-O1 -Wno-maybe-uninitialized)
endif()

# mc_glob_sources(VAR DIR...): the .cpp files of the given folders, re-read on every build
# so that adding a file needs no CMake edit.
function(mc_glob_sources var)
  set(all)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${var} ${all} PARENT_SCOPE)
endfunction()

# Each library and tool compiles as a few batches of its files ("unity" build): the headers
# they all include are parsed once per batch instead of once per file, which is most of a
# clean build. Test and benchmark programs turn it off for themselves. -DCMAKE_UNITY_BUILD=OFF
# builds file by file, to check that no file leans on what another one of its batch declares.
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()
