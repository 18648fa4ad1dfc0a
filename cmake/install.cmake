# Installation in a relocatable layout: the game finds its data from its
# own path (/proc/self/exe), so the executable, img/ and snd/ stay together
# in lib/quorrin under the prefix, and bin/quorrin is a relative symbolic
# link to it. The whole tree can be moved or installed under any prefix.
#
#   <prefix>/lib/quorrin/quorrin         the game
#   <prefix>/lib/quorrin/img, snd        its pictures, font and sounds
#   <prefix>/bin/quorrin                 -> ../lib/quorrin/quorrin
#   <prefix>/share/applications/quorrin.desktop
#   <prefix>/share/man/man6/quorrin.6    the manual page
#   <prefix>/share/icons/hicolor/{256x256,48x48}/apps/quorrin.png

set(QUORRIN_INSTALL_DIR lib/quorrin)

install(TARGETS quorrin RUNTIME DESTINATION ${QUORRIN_INSTALL_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/img ${CMAKE_BINARY_DIR}/snd
        DESTINATION ${QUORRIN_INSTALL_DIR})

install(CODE [[
  set(bin "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
  file(MAKE_DIRECTORY "${bin}")
  file(REMOVE "${bin}/quorrin")
  file(CREATE_LINK ../lib/quorrin/quorrin "${bin}/quorrin" SYMBOLIC)
  message(STATUS "Installing: ${bin}/quorrin -> ../lib/quorrin/quorrin")
]])

install(FILES ${CMAKE_CURRENT_LIST_DIR}/quorrin.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/img/icon256.png DESTINATION share/icons/hicolor/256x256/apps
        RENAME quorrin.png OPTIONAL)
install(FILES ${CMAKE_BINARY_DIR}/img/icon48.png DESTINATION share/icons/hicolor/48x48/apps
        RENAME quorrin.png OPTIONAL)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/quorrin.6 DESTINATION share/man/man6)
