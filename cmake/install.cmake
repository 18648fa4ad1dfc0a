# Installation in a relocatable layout: the game finds its data from its
# own path (/proc/self/exe), so the executable, img/ and snd/ stay together
# in lib/quorrin under the prefix, and bin/quorrin is a relative symbolic
# link to it. The whole tree can be moved or installed under any prefix,
# and DESTDIR stages it for a package. <id> is QUORRIN_APP_ID.
#
#   <prefix>/lib/quorrin/quorrin         the game
#   <prefix>/lib/quorrin/img, snd        its pictures, font and sounds
#   <prefix>/bin/quorrin                 -> ../lib/quorrin/quorrin
#   <prefix>/share/applications/<id>.desktop
#   <prefix>/share/metainfo/<id>.metainfo.xml   for software centres
#   <prefix>/share/icons/hicolor/NxN/apps/<id>.png   16 to 512 pixels
#   <prefix>/share/man/man6/quorrin.6    the manual page
#
# install_manifest.txt in the build folder lists every file installed, the
# link included, for uninstalling.

set(QUORRIN_INSTALL_DIR lib/quorrin)

install(TARGETS quorrin RUNTIME DESTINATION ${QUORRIN_INSTALL_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/img ${CMAKE_BINARY_DIR}/snd
        DESTINATION ${QUORRIN_INSTALL_DIR})

install(CODE [[
  set(bin "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
  file(MAKE_DIRECTORY "${bin}")
  file(REMOVE "${bin}/quorrin")
  file(CREATE_LINK ../lib/quorrin/quorrin "${bin}/quorrin" SYMBOLIC)
  # Listed without DESTDIR, as install() lists its own files.
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/bin/quorrin")
  message(STATUS "Installing: ${bin}/quorrin -> ../lib/quorrin/quorrin")
]])

# The desktop entry, the metadata and the manual page carry the id, the
# version and the date of CMakeLists.txt.
set(desk ${CMAKE_BINARY_DIR}/desktop)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quorrin.desktop.in ${desk}/${QUORRIN_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quorrin.metainfo.xml.in ${desk}/${QUORRIN_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quorrin.6.in ${desk}/quorrin.6 @ONLY)
install(FILES ${desk}/${QUORRIN_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${desk}/${QUORRIN_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${desk}/quorrin.6 DESTINATION share/man/man6)

# The icons, in every size the asset generator paints.
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION share/icons)
