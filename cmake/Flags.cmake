# Warnings and sanitizers for every target of the project.
add_compile_options(-Wall -Wextra)
if(MC_WERROR)
  add_compile_options(-Werror)
endif()
if(MC_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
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
