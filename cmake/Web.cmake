# The web page: the engine and the game built with emscripten for the browser
# (scripts/web.sh configures it; docs/WEB.md). The C libraries come from the folders that
# scripts/web-libs.sh builds, found through CMAKE_FIND_ROOT_PATH. The game's files are not
# linked in: scripts/web.sh packs them beside the program (web/pack-data.mjs) and the page puts
# them in place (web/game-data.js).
set(MC_WEB_DIR ${MC_ROOT}/web)

mc_glob_sources(REEF_WEB_SOURCES ${MC_ROOT}/engine/backend/web)
add_library(reef_web STATIC ${REEF_WEB_SOURCES})
# The page backend reads a sheet's size from its WEBP header (libwebp, which SDL2_image also links).
target_link_libraries(reef_web PUBLIC reef_sdl WebP::webp)

# SDL comes as our own libSDL2.a, not as emscripten's port (-sUSE_SDL=0); its JavaScript
# needs two library functions that nothing else pulls in, named in a file because CMake's link
# line would double their '$'; the page wakes the sound itself (web/sound-wake.js).
set(MC_WEB_LINK_OPTIONS
  -sUSE_SDL=0
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${MC_WEB_DIR}/sdl-library-funcs.json
  --js-library ${MC_WEB_DIR}/sound-wake.js
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sENVIRONMENT=web
  -sEXIT_RUNTIME=0)

add_executable(marble-cove ${MC_WEB_DIR}/WebMain.cpp)
target_link_libraries(marble-cove PRIVATE reef_web marble_game)
# The page fills the file system from JavaScript before main() runs.
target_link_options(marble-cove PRIVATE ${MC_WEB_LINK_OPTIONS} -lidbfs.js -sFORCE_FILESYSTEM=1)
set_target_properties(marble-cove PROPERTIES SUFFIX ".js")

# Only the frame clock of the page's backend: the floor links SDL alone.
add_executable(bare-page ${MC_WEB_DIR}/bare/BarePage.cpp
  ${MC_ROOT}/engine/backend/web/FrameTimes.cpp)
target_include_directories(bare-page PRIVATE ${MC_ROOT})
target_link_libraries(bare-page PRIVATE SDL2::SDL2)
target_link_options(bare-page PRIVATE ${MC_WEB_LINK_OPTIONS})
set_target_properties(bare-page PROPERTIES SUFFIX ".js")
