# The title's art rasterised once at build time, at the default window size, into art-cache/ beside the
# executable (installed with the data): a first start reads it as a later start reads its own cache, instead of
# drawing every vector before the first frame. The game run for it reads no earlier bake (--baked-art none).
option(PLATFORMER_BAKE_ART "Rasterise the title's art at build time" ON)
if(PLATFORMER_BAKE_ART)
  file(GLOB_RECURSE PLATFORMER_ART_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*.svg)
  set(PLATFORMER_BAKED_ART ${CMAKE_BINARY_DIR}/art-cache)
  set(bake ${CMAKE_BINARY_DIR}/art-bake)
  add_custom_command(
    OUTPUT ${PLATFORMER_BAKED_ART}/.made
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${bake} ${PLATFORMER_BAKED_ART}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
            ASAN_OPTIONS=detect_leaks=0 PLATFORMER_ASSETS=${PROJECT_SOURCE_DIR}/assets
            $<TARGET_FILE:platformer> --baked-art none --headless --scene mainmenu --frames 3
            --screenshot ${bake}/title.png --data-dir ${bake}/data
    COMMAND ${CMAKE_COMMAND} -E rename ${bake}/data/art-cache ${PLATFORMER_BAKED_ART}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${bake}
    COMMAND ${CMAKE_COMMAND} -E touch ${PLATFORMER_BAKED_ART}/.made
    DEPENDS platformer ${PLATFORMER_ART_SOURCES}
    COMMENT "Rasterising the title's art for a fast first start"
    VERBATIM)
  add_custom_target(baked_art ALL DEPENDS ${PLATFORMER_BAKED_ART}/.made)
  install(DIRECTORY ${PLATFORMER_BAKED_ART}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/platformer/art-cache OPTIONAL
          PATTERN ".made" EXCLUDE)
endif()
