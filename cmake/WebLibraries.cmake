# The libraries as scripts/web-libs.sh builds them for the web, before the project looks for
# them. SDL2_image decodes PNG with its bundled stb_image, yet its package file still asks for
# libpng's target: an empty one stands in. SDL2_image and SDL2_mixer are static, and their
# package files name only their -static targets: the names the engine links lead to those.
add_library(PNG::PNG INTERFACE IMPORTED)
foreach(lib SDL2_image SDL2_mixer)
  add_library(${lib}::${lib} INTERFACE IMPORTED)
  target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
endforeach()
