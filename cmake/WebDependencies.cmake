# The browser build's libraries, under the names the desktop build gets from pkg-config and
# CMake packages, so the rest of CMakeLists.txt reads the same for both.
#
# GS_WEB_PREFIX is what scripts/build-web.sh fills: SDL2, Bullet and Dear ImGui (with its SDL2
# and OpenGL ES 3 backends) built for WebAssembly from Debian's source packages, and copies of
# the header-only libraries from their Debian -dev packages.
set(GS_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built for the browser")
if(NOT EXISTS "${GS_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no WebAssembly libraries in ${GS_WEB_PREFIX}: run scripts/build-web.sh")
endif()
set(GS_WEB_INCLUDE "${GS_WEB_PREFIX}/include")
set(GS_WEB_LIB "${GS_WEB_PREFIX}/lib")

# The linker's JavaScript steps need Debian's node modules (acorn), which a node from outside
# Debian does not look for; so that a plain `cmake --build build/web` works too.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=/usr/share/nodejs:$ENV{NODE_PATH}")

# C++ exceptions are off by default in Emscripten; the engine catches at the frame boundary.
# WebAssembly's own exceptions (every current browser and node have them) cost far less code
# and time than the JavaScript emulation that -fexceptions gives.
set(GS_WEB_EXCEPTIONS "-fwasm-exceptions" CACHE STRING "How the browser build does C++ exceptions")
add_compile_options(${GS_WEB_EXCEPTIONS})
add_link_options(${GS_WEB_EXCEPTIONS})
# Its libc++ 13 has the coroutine types in std::experimental only (platform/time/Coroutine.h);
# clang 14 warns at every coroutine that this lookup goes away in LLVM 15.
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(gs_web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDES;LIBS;DEFINES")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${arg_LIBS}"
                                           INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

# spdlog and fmt as header-only libraries (the Debian headers expect an external fmt).
gs_web_library(PkgConfig::SPDLOG INCLUDES ${GS_WEB_INCLUDE} DEFINES FMT_HEADER_ONLY)
gs_web_library(PkgConfig::TOMLPP INCLUDES ${GS_WEB_INCLUDE})
gs_web_library(glm::glm INCLUDES ${GS_WEB_INCLUDE})
gs_web_library(nlohmann_json::nlohmann_json INCLUDES ${GS_WEB_INCLUDE})
gs_web_library(CLI11::CLI11 INCLUDES ${GS_WEB_INCLUDE})
gs_web_library(PkgConfig::BULLET INCLUDES ${GS_WEB_INCLUDE}/bullet
               LIBS ${GS_WEB_LIB}/libBulletDynamics.a ${GS_WEB_LIB}/libBulletCollision.a ${GS_WEB_LIB}/libLinearMath.a)
gs_web_library(PkgConfig::SDL2 INCLUDES ${GS_WEB_INCLUDE}/SDL2 LIBS ${GS_WEB_LIB}/libSDL2.a)
# No GL loader in the browser: WebGL 2 comes through Emscripten's GLES 3.0 headers.
gs_web_library(PkgConfig::EPOXY)
gs_web_library(PkgConfig::IMGUI INCLUDES ${GS_WEB_INCLUDE}/imgui LIBS ${GS_WEB_LIB}/libimgui.a)
gs_web_library(gs_imgui_backends INCLUDES ${GS_WEB_INCLUDE}/imgui/backends LIBS PkgConfig::IMGUI)

# stb has no library of its own here: its implementations are compiled from the headers.
add_library(gs_stb STATIC ${PROJECT_SOURCE_DIR}/src/platform/web/StbImplementation.cpp)
target_include_directories(gs_stb SYSTEM PUBLIC ${GS_WEB_INCLUDE}/stb)
gs_web_library(PkgConfig::STB LIBS gs_stb)
set_property(TARGET PkgConfig::STB APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${GS_WEB_INCLUDE}/stb)
