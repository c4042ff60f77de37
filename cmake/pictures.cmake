# knobless_pictures: assets/pictures/*.svg rasterised to <build>/assets/pictures/*.png (the
# scene's points) and *@2x.png (high-density windows) with rsvg-convert, a placeholder card for every picture the scene names without an SVG, and the
# program's icon. Without rsvg-convert the game draws its own cards for missing pictures.
find_program(KNOBLESS_RSVG_CONVERT rsvg-convert)
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(KNOBLESS_PICTURE_SCALES 1 2 CACHE STRING
    "Zooms of the rasterised pictures over their SVG size; the window loads the one that fits")

set(KNOBLESS_BUILT_ASSETS "${CMAKE_BINARY_DIR}/assets")
file(GLOB KNOBLESS_PICTURE_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/pictures/*.svg")
set(_pictures_stamp "${KNOBLESS_BUILT_ASSETS}/pictures/.stamp")
set(_icon "${KNOBLESS_BUILT_ASSETS}/icon.png")

if(KNOBLESS_RSVG_CONVERT)
  add_custom_command(
    OUTPUT "${_pictures_stamp}"
    COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/rasterise_pictures.py"
            --scene "${CMAKE_SOURCE_DIR}/assets/scene.json"
            --svg-dir "${CMAKE_SOURCE_DIR}/assets/pictures"
            --out "${KNOBLESS_BUILT_ASSETS}/pictures"
            --scales ${KNOBLESS_PICTURE_SCALES}
            --rsvg "${KNOBLESS_RSVG_CONVERT}"
            --stamp "${_pictures_stamp}"
    DEPENDS ${KNOBLESS_PICTURE_SOURCES} "${CMAKE_SOURCE_DIR}/assets/scene.json"
            "${CMAKE_SOURCE_DIR}/tools/rasterise_pictures.py"
    COMMENT "Rasterising pictures"
    VERBATIM)
  add_custom_command(
    OUTPUT "${_icon}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${KNOBLESS_BUILT_ASSETS}"
    COMMAND "${KNOBLESS_RSVG_CONVERT}" --format png --output "${_icon}"
            "${CMAKE_SOURCE_DIR}/apps/desktop/knobless-icon.svg"
    DEPENDS "${CMAKE_SOURCE_DIR}/apps/desktop/knobless-icon.svg"
    COMMENT "Rasterising the icon"
    VERBATIM)
  add_custom_target(knobless_pictures DEPENDS "${_pictures_stamp}" "${_icon}")
else()
  message(WARNING "rsvg-convert (Debian: librsvg2-bin) not found: pictures are not rasterised")
  add_custom_target(knobless_pictures)
endif()
