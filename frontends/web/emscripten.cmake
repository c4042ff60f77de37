# Settings of the emscripten build (the `web` preset): exceptions caught as on the desktop, by
# wasm's own instructions (every phone browser in use has them, and emscripten's JavaScript-based
# handling sends each call inside a try through JavaScript), and Debian's header-only JSON
# library seen through a folder of its own, since adding all of /usr/include would mix the
# host's C library into the wasm's. Optimised for size: a phone on a slow line waits for every
# byte of the module before the first frame (a sixth fewer than at -O2 and -O3), while the game's
# steps take well under a millisecond either way.
add_compile_options(-fwasm-exceptions -Os)
add_link_options(-fwasm-exceptions)

find_path(KNOBLESS_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT KNOBLESS_JSON_HEADERS)
  message(FATAL_ERROR "nlohmann/json.hpp not found (Debian: nlohmann-json3-dev; run scripts/setup.sh)")
endif()
set(KNOBLESS_JSON_SHIM "${CMAKE_BINARY_DIR}/json-headers")
file(MAKE_DIRECTORY "${KNOBLESS_JSON_SHIM}")
file(CREATE_LINK "${KNOBLESS_JSON_HEADERS}/nlohmann" "${KNOBLESS_JSON_SHIM}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${KNOBLESS_JSON_SHIM}")
