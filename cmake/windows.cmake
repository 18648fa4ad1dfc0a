# The game's libraries for a Windows build, from the prefix that
# scripts/windows-deps fills (cmake/mingw-w64-x86_64.cmake points the search
# there), as the same targets the Linux build takes from the system. All
# are static but OpenAL Soft, which may be a DLL (OpenAL32.dll) beside the
# game.
macro(quorrin_windows_lib var)
  find_library(${var} NAMES ${ARGN} REQUIRED)
endmacro()

quorrin_windows_lib(QUORRIN_GLFW_LIB libglfw3.a glfw3)
quorrin_windows_lib(QUORRIN_GLEW_LIB libglew32.a glew32 GLEW)
quorrin_windows_lib(QUORRIN_PNG_LIB libpng16.a png16 png)
quorrin_windows_lib(QUORRIN_ZLIB_LIB libz.a z zlib)
quorrin_windows_lib(QUORRIN_OPENAL_LIB libOpenAL32.dll.a OpenAL32 libOpenAL32.a openal)
quorrin_windows_lib(QUORRIN_VORBISFILE_LIB libvorbisfile.a vorbisfile)
quorrin_windows_lib(QUORRIN_VORBIS_LIB libvorbis.a vorbis)
quorrin_windows_lib(QUORRIN_OGG_LIB libogg.a ogg)
find_path(QUORRIN_WINDOWS_INCLUDE GLFW/glfw3.h REQUIRED)
find_path(QUORRIN_PNG_INCLUDE png.h PATH_SUFFIXES libpng16 REQUIRED)

add_library(OpenGL::GL INTERFACE IMPORTED)
target_link_libraries(OpenGL::GL INTERFACE opengl32)

add_library(PkgConfig::GLFW3 INTERFACE IMPORTED)
target_include_directories(PkgConfig::GLFW3 INTERFACE ${QUORRIN_WINDOWS_INCLUDE})
target_link_libraries(PkgConfig::GLFW3 INTERFACE ${QUORRIN_GLFW_LIB} gdi32 user32 shell32)

add_library(GLEW::GLEW INTERFACE IMPORTED)
target_include_directories(GLEW::GLEW INTERFACE ${QUORRIN_WINDOWS_INCLUDE})
target_compile_definitions(GLEW::GLEW INTERFACE GLEW_STATIC)
target_link_libraries(GLEW::GLEW INTERFACE ${QUORRIN_GLEW_LIB} opengl32)

add_library(PNG::PNG INTERFACE IMPORTED)
target_include_directories(PNG::PNG INTERFACE ${QUORRIN_PNG_INCLUDE})
target_link_libraries(PNG::PNG INTERFACE ${QUORRIN_PNG_LIB} ${QUORRIN_ZLIB_LIB})

add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_include_directories(PkgConfig::OPENAL INTERFACE ${QUORRIN_WINDOWS_INCLUDE})
target_link_libraries(PkgConfig::OPENAL INTERFACE ${QUORRIN_OPENAL_LIB})
if(NOT QUORRIN_OPENAL_LIB MATCHES "\\.dll\\.a$")
  # A static OpenAL Soft: its headers must not ask for DLL imports, and it
  # brings the system's sound and COM libraries along.
  target_compile_definitions(PkgConfig::OPENAL INTERFACE AL_LIBTYPE_STATIC)
  target_link_libraries(PkgConfig::OPENAL INTERFACE winmm ole32 uuid avrt)
endif()

add_library(PkgConfig::VORBISFILE INTERFACE IMPORTED)
target_include_directories(PkgConfig::VORBISFILE INTERFACE ${QUORRIN_WINDOWS_INCLUDE})
target_link_libraries(PkgConfig::VORBISFILE INTERFACE
  ${QUORRIN_VORBISFILE_LIB} ${QUORRIN_VORBIS_LIB} ${QUORRIN_OGG_LIB})

# The DLLs that go beside quorrin.exe: OpenAL Soft's when it is one.
set(QUORRIN_WINDOWS_DLLS "")
if(QUORRIN_OPENAL_LIB MATCHES "\\.dll\\.a$")
  get_filename_component(lib_dir ${QUORRIN_OPENAL_LIB} DIRECTORY)
  find_file(QUORRIN_OPENAL_DLL OpenAL32.dll HINTS ${lib_dir}/../bin ${QUORRIN_WINDOWS_PREFIX}/bin
    NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
  list(APPEND QUORRIN_WINDOWS_DLLS ${QUORRIN_OPENAL_DLL})
endif()
