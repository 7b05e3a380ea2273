# Build for the browser with Debian's emscripten: WebAssembly, its programs run under node.
# The wasm GMP and MPFR come from NEBOKAL_WEB_DEPS (scripts/web.sh makes and caches them).
# C++ exceptions are on: the core reports an overflow by one, and emscripten turns catching off by
# default.
# SPDX-License-Identifier: MIT
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(DEFINED ENV{NEBOKAL_WEB_DEPS})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{NEBOKAL_WEB_DEPS})
endif()
set(CMAKE_CXX_FLAGS_INIT -fexceptions)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
# Node 18 and later would load a program's .wasm with its fetch(), which takes no file path.
find_program(NEBOKAL_NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NEBOKAL_NODE} --no-experimental-fetch)
