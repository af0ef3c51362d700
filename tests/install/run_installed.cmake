# Installs the build into a staging prefix and plays the installed game headless from an unrelated folder,
# so the installed game must find its data through its own prefix, not through the build or source tree.
#   cmake -DBUILD=<build dir> -DSTAGE=<empty folder> -P run_installed.cmake
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${STAGE} OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

foreach(file bin/platformer share/platformer/scenes.json share/applications/io.github.orbkeeper.Orbkeeper.desktop
        share/metainfo/io.github.orbkeeper.Orbkeeper.metainfo.xml
        share/icons/hicolor/scalable/apps/io.github.orbkeeper.Orbkeeper.svg
        share/icons/hicolor/256x256/apps/io.github.orbkeeper.Orbkeeper.png)
  if(NOT EXISTS ${STAGE}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
# The title's art rasterised at build time goes with the data, so that a first start is as quick as later ones.
if(EXISTS ${BUILD}/art-cache/.made)
  file(GLOB baked ${STAGE}/share/platformer/art-cache/*.pixels)
  if(NOT baked OR EXISTS ${STAGE}/share/platformer/art-cache/.made)
    message(FATAL_ERROR "the install lacks the art baked at build time (or carries its stamp)")
  endif()
endif()
if(EXISTS ${STAGE}/share/platformer/levels/src)
  message(FATAL_ERROR "the install carries the level sources")
endif()

# Elsewhere, with no override: the game finds <prefix>/share/platformer from <prefix>/bin.
set(elsewhere ${STAGE}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=PLATFORMER_ASSETS
                  ${STAGE}/bin/platformer --headless --scene level1 --frames 30 --data-dir ${elsewhere}/data
                WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE status OUTPUT_VARIABLE summary ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT summary MATCHES "\"scene\":\"level1\"" OR NOT summary MATCHES "\"errors\":0")
  message(FATAL_ERROR "the installed game did not play level 1 (status ${status}):\n${summary}\n${errors}")
endif()

execute_process(COMMAND ${STAGE}/bin/platformer --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version MATCHES "^Orbkeeper [0-9]+\\.[0-9]+\\.[0-9]+")
  message(FATAL_ERROR "--version printed \"${version}\" (status ${status})")
endif()

# The desktop metadata passes the freedesktop validators where they are installed (CI installs them).
find_program(DESKTOP_VALIDATE desktop-file-validate)
if(DESKTOP_VALIDATE)
  execute_process(COMMAND ${DESKTOP_VALIDATE} ${STAGE}/share/applications/io.github.orbkeeper.Orbkeeper.desktop
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0 OR out MATCHES "error")
    message(FATAL_ERROR "desktop-file-validate: ${out}")
  endif()
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${STAGE}/share/metainfo/io.github.orbkeeper.Orbkeeper.metainfo.xml
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate: ${out}")
  endif()
endif()
