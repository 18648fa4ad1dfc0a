# quorrin.exe: a windowed program (no console opens with it; main.cpp joins
# the console of a shell it was started from), the game's icon, which the
# asset generator packs into windows/quorrin.ico, and the version information
# Explorer shows, from the project's version. The DLLs it needs are copied
# beside it.
target_link_options(quorrin PRIVATE -mwindows)

set(QUORRIN_ICO ${CMAKE_BINARY_DIR}/windows/quorrin.ico)
string(REPLACE "." "," QUORRIN_VERSION_COMMAS "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
configure_file(${CMAKE_SOURCE_DIR}/cmake/quorrin.rc.in ${CMAKE_BINARY_DIR}/quorrin.rc @ONLY)
target_sources(quorrin PRIVATE ${CMAKE_BINARY_DIR}/quorrin.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/quorrin.rc PROPERTIES
  OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/assets.stamp)

foreach(dll ${QUORRIN_WINDOWS_DLLS})
  add_custom_command(TARGET quorrin POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dll} ${CMAKE_BINARY_DIR}
    VERBATIM)
endforeach()
