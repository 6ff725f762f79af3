# The browser page and the headless run for node, linked from the same libraries as the desktop
# game. Included from CMakeLists.txt when building with emcmake (scripts/build-web.sh).
file(GLOB GS_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
list(FILTER GS_WEB_SOURCES EXCLUDE REGEX "/StbImplementation\\.cpp$")
add_library(gs_web STATIC ${GS_WEB_SOURCES})
gs_target(gs_web)
target_link_libraries(gs_web PUBLIC gs_platform)

# The app folder's IndexedDB copy, in JavaScript (IdbfsFolder drives it).
set(GS_WEB_IDB_JS ${PROJECT_SOURCE_DIR}/src/platform/web/IdbFolder.js)

# Runtime pieces the page's script and the engine's JavaScript use.
set(GS_WEB_COMMON_LINK
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','stringToUTF8','FS','addRunDependency']"
    "-sEXPORTED_FUNCTIONS=['_main']"
    "SHELL:--pre-js ${GS_WEB_IDB_JS}")

# The font the page draws with: DejaVu Sans cut to the characters the game bakes (platform/ui/Font:
# printable ASCII and Latin-1, … • ← ↑ → ↓ €), without hinting, which stb_truetype does not use.
# The advances and outlines stay as they are, so text is laid out and drawn as on the desktop.
# The page preloads it at the path the game reads the whole font from.
set(GS_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(GS_WEB_FONT_SUBSET ${CMAKE_BINARY_DIR}/DejaVuSans-game.ttf)
find_program(GS_PYFTSUBSET pyftsubset REQUIRED)
add_custom_command(
    OUTPUT ${GS_WEB_FONT_SUBSET}
    COMMAND ${GS_PYFTSUBSET} ${GS_WEB_FONT} "--unicodes=U+0020-007E,U+00A0-00FF,U+2022,U+2026,U+20AC,U+2190-2193"
            --no-hinting --desubroutinize --layout-features= --drop-tables+=FFTM --output-file=${GS_WEB_FONT_SUBSET}
    DEPENDS ${GS_WEB_FONT}
    COMMENT "Cutting DejaVu Sans to the game's characters"
    VERBATIM)
add_custom_target(gs_web_font DEPENDS ${GS_WEB_FONT_SUBSET})

# Size: the page's download. Code that runs once (loading, building the scenes and their meshes,
# pictures, sounds and animation graphs, parsing the tuning file), rarely (logging, saving,
# analytics) or only when asked for (scripted input, screenshots, the autopilot) is compiled for
# size; the frame's code stays at -O3. The link optimises at -O2:
# as fast as -O3 here, and 25 kB smaller gzipped.
set(GS_WEB_COLD_SOURCES
    src/main.cpp src/platform/base/Log.cpp src/content/Tuning.cpp src/content/StateDump.cpp
    src/content/Scenes.cpp src/content/Templates.cpp src/content/Screens.cpp src/content/Menus.cpp
    src/platform/ui/ProceduralSprites.cpp src/platform/input/InputScript.cpp
    src/platform/sdl/ScreenshotSidecar.cpp src/platform/sdl/GlScreenshot.cpp src/platform/sdl/ImGuiOverlay.cpp
    src/formations/ArmyLoader.cpp src/formations/Generator.cpp src/world/LevelLoader.cpp
    src/content/Area.cpp src/content/Forge.cpp src/content/Hud.cpp src/content/Icons.cpp
    src/content/Look.cpp src/content/LevelEndShot.cpp src/content/StartShot.cpp src/content/Stations.cpp
    src/content/StorePanel.cpp src/content/SkinLooks.cpp src/content/SkinPictures.cpp
    src/content/SkinTuning.cpp src/content/SkinsPage.cpp src/content/SubsystemJoins.cpp
    src/content/Tutorial.cpp src/content/UiKit.cpp src/content/PageOptions.cpp
    src/content/EffectBindings.cpp src/content/SoundBindings.cpp src/content/sounds/GameSounds.cpp
    src/content/animation/DoorAnimation.cpp src/content/animation/GoblinAnimation.cpp
    src/content/animation/PlayerAnimation.cpp src/platform/render/MeshBuilder.cpp
    src/platform/audio/Synth.cpp src/platform/ui/Font.cpp src/platform/ui/SpriteAtlas.cpp
    src/platform/base/JsonText.cpp src/platform/base/Utf8.cpp src/platform/base/ParseNumber.cpp
    src/platform/base/ReadFile.cpp src/platform/base/FrameList.cpp src/platform/storage/Prefs.cpp
    src/store/SkinShop.cpp)
file(GLOB GS_WEB_COLD_GLOBBED CONFIGURE_DEPENDS src/platform/analytics/*.cpp src/analytics/*.cpp
     src/platform/storage/AppFolder.cpp src/platform/storage/AtomicFile.cpp src/platform/storage/RecordFile.cpp
     src/platform/storage/Snapshot*.cpp src/platform/storage/SaveWriter.cpp src/platform/storage/SaveStore.cpp
     src/formations/*.cpp src/bot/*.cpp)
set_source_files_properties(${GS_WEB_COLD_SOURCES} ${GS_WEB_COLD_GLOBBED} PROPERTIES COMPILE_OPTIONS -Oz
                            SKIP_PRECOMPILE_HEADERS ON)
set(GS_WEB_LINK_OPT -O2)

# The page's game: goblin-squash.js, .wasm, and .data (the tuning file and the font, preloaded
# into the virtual file system at the paths the game reads them from). The page itself is ours
# (web/index.html, web/page.js), so no HTML is made here.
set(GS_WEB_LIBRARY_FUNCS ${CMAKE_BINARY_DIR}/library-funcs.json)
file(WRITE ${GS_WEB_LIBRARY_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
file(GLOB_RECURSE GS_WEB_ASSETS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_target_properties(goblin-squash PROPERTIES SUFFIX ".js"
                      LINK_DEPENDS "${GS_WEB_IDB_JS};${GS_WEB_FONT_SUBSET};${GS_WEB_ASSETS}")
add_dependencies(goblin-squash gs_web_font)
target_link_libraries(goblin-squash PRIVATE gs_web)
# main.cpp takes only the page's safe options from the address (content/PageOptions).
target_compile_definitions(goblin-squash PRIVATE GS_WEB_PAGE=1)
target_link_options(goblin-squash PRIVATE
    ${GS_WEB_COMMON_LINK}
    ${GS_WEB_LINK_OPT}
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2
    # SDL2's audio and main-loop JavaScript call these, and a static SDL2 does not pull them in.
    # (Read from a file: a '$' on the link line does not survive the generator's quoting.)
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${GS_WEB_LIBRARY_FUNCS}
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@${PROJECT_SOURCE_DIR}/assets"
    "SHELL:--preload-file ${GS_WEB_FONT_SUBSET}@${GS_WEB_FONT}")

# The release: the folder a web server serves (build/web/release/) and its zip, with only the
# files the page needs, the larger ones also gzipped (scripts/web-release.py).
set(GS_WEB_RELEASE ${CMAKE_BINARY_DIR}/release)
set(GS_WEB_RELEASE_ZIP ${CMAKE_BINARY_DIR}/goblin-squash-web.zip)
file(GLOB GS_WEB_PAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/* ${PROJECT_SOURCE_DIR}/web/icons/*)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
    OUTPUT ${GS_WEB_RELEASE_ZIP}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/web-release.py --build ${CMAKE_BINARY_DIR}
            --out ${GS_WEB_RELEASE} --zip ${GS_WEB_RELEASE_ZIP}
    DEPENDS goblin-squash $<TARGET_FILE:goblin-squash> ${GS_WEB_PAGE_FILES}
            ${PROJECT_SOURCE_DIR}/scripts/web-release.py
    COMMENT "Making the release folder and zip"
    VERBATIM)
add_custom_target(gs_web_release ALL DEPENDS ${GS_WEB_RELEASE_ZIP})

# The headless run under node: the real file system (input scripts, data folders, dumps) and an
# exit code, nothing to draw.
add_executable(goblin-squash-node src/main.cpp)
gs_target(goblin-squash-node)
target_link_libraries(goblin-squash-node PRIVATE gs_game gs_web)
gs_command_line(goblin-squash-node)
set_target_properties(goblin-squash-node PROPERTIES LINK_DEPENDS "${GS_WEB_IDB_JS}")
# The wasm file is read and compiled at once: node 18 and later have a global fetch, which the
# runtime would otherwise take for a browser's and point at a file path.
target_link_options(goblin-squash-node PRIVATE ${GS_WEB_COMMON_LINK} ${GS_WEB_LINK_OPT} -sENVIRONMENT=node -sNODERAWFS=1
                    -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
