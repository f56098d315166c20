# The desktop launcher: option and input-script parsing in a library (tested by app_tests),
# main.cpp around the game's start-up and shutdown.
set(MC_LAUNCHER_SOURCES ${APP_SOURCES})
list(FILTER MC_LAUNCHER_SOURCES EXCLUDE REGEX "/main\\.cpp$")

file(RELATIVE_PATH MC_INSTALLED_ASSETS_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/marble-cove/assets)

add_library(marble_launcher STATIC ${MC_LAUNCHER_SOURCES})
target_include_directories(marble_launcher PUBLIC ${MC_ROOT})
target_link_libraries(marble_launcher PUBLIC mc_common reef_sdl reef_headless reef_core)
target_compile_definitions(marble_launcher PRIVATE
  MC_BUILD_ASSETS_DIR="${MC_ASSETS_DIR}" MC_SOURCE_ASSETS_DIR="${MC_ROOT}/assets"
  MC_INSTALLED_ASSETS_FROM_BINDIR="${MC_INSTALLED_ASSETS_FROM_BINDIR}")

# The game's program: the launcher around the game's start-up and shutdown.
add_executable(marble-cove ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(marble-cove PRIVATE marble_launcher marble_game)
if(TARGET assets)
  add_dependencies(marble-cove assets)
endif()
install(TARGETS marble-cove RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Installed layout: <prefix>/share/marble-cove/assets holds the generated assets and the
# levels/ folder, so the installed program finds both beside itself without options. The icon
# theme tree goes to the desktop's icons instead, and the level bot's report stays in the tree.
install(DIRECTORY ${MC_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/marble-cove/assets
        OPTIONAL PATTERN ".*" EXCLUDE PATTERN "icons" EXCLUDE)
install(DIRECTORY ${MC_LEVELS_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/marble-cove/assets
        OPTIONAL PATTERN "report" EXCLUDE)
install(DIRECTORY ${MC_ASSETS_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons OPTIONAL)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/marble-cove.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The AppStream metadata (software centres) and the manual page carry the project's version;
# the metadata's screenshots are the README's pictures, served under the home page.
set(MC_APP_ID "org.marblecove.marble_cove")
set(MC_HOMEPAGE "https://marble-cove.example" CACHE STRING
    "the game's home page; the AppStream screenshots are <home page>/screenshots/*.png")
set(MC_METAINFO_FILE ${CMAKE_CURRENT_BINARY_DIR}/${MC_APP_ID}.metainfo.xml CACHE INTERNAL "")
set(MC_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/marble-cove.6 CACHE INTERNAL "")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/marble-cove.metainfo.xml.in ${MC_METAINFO_FILE} @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/marble-cove.6.in ${MC_MAN_PAGE} @ONLY)
install(FILES ${MC_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${MC_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The engine's demo scene behind the same launcher: shows the backends at work without the game.
mc_glob_sources(MC_DEMO_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/demo)
add_executable(reef-demo ${MC_DEMO_SOURCES})
target_link_libraries(reef-demo PRIVATE marble_launcher)
if(TARGET assets)
  add_dependencies(reef-demo assets)
endif()
