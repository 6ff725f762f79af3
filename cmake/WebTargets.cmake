# The browser page and the headless run for node, linked from the same libraries as the desktop
# game. Included from CMakeLists.txt when building with emcmake (scripts/build-web.sh).
file(GLOB GS_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
list(FILTER GS_WEB_SOURCES EXCLUDE REGEX "/StbImplementation\\.cpp$")
add_library(gs_web STATIC ${GS_WEB_SOURCES})
gs_target(gs_web)
target_link_libraries(gs_web PUBLIC gs_platform)

# Runtime pieces the page's script and the engine's JavaScript use.
set(GS_WEB_COMMON_LINK
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS']"
    "-sEXPORTED_FUNCTIONS=['_main']")

# The page: goblin-squash.html, .js, .wasm, and .data (the tuning file and the font, preloaded
# into the virtual file system at the paths the game reads them from).
set(GS_WEB_SHELL ${PROJECT_SOURCE_DIR}/web/shell.html)
set(GS_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(GS_WEB_LIBRARY_FUNCS ${CMAKE_BINARY_DIR}/library-funcs.json)
file(WRITE ${GS_WEB_LIBRARY_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set_target_properties(goblin-squash PROPERTIES SUFFIX ".html" LINK_DEPENDS "${GS_WEB_SHELL}")
target_link_libraries(goblin-squash PRIVATE gs_web)
target_link_options(goblin-squash PRIVATE
    ${GS_WEB_COMMON_LINK}
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2
    -lidbfs.js
    # SDL2's audio and main-loop JavaScript call these, and a static SDL2 does not pull them in.
    # (Read from a file: a '$' on the link line does not survive the generator's quoting.)
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${GS_WEB_LIBRARY_FUNCS}
    # The packaged HTML minifier crashes on the page.
    -sMINIFY_HTML=0
    "SHELL:--shell-file ${GS_WEB_SHELL}"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@${PROJECT_SOURCE_DIR}/assets"
    "SHELL:--preload-file ${GS_WEB_FONT}@${GS_WEB_FONT}")

# The headless run under node: the real file system (input scripts, data folders, dumps) and an
# exit code, nothing to draw.
add_executable(goblin-squash-node src/main.cpp)
gs_target(goblin-squash-node)
target_link_libraries(goblin-squash-node PRIVATE gs_game gs_web)
gs_command_line(goblin-squash-node)
# The wasm file is read and compiled at once: node 18 and later have a global fetch, which the
# runtime would otherwise take for a browser's and point at a file path.
target_link_options(goblin-squash-node PRIVATE ${GS_WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1
                    -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
