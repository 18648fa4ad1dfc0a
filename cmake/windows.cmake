# The game's libraries for a Windows build, from the prefix that
# scripts/windows-deps fills (cmake/mingw-w64-x86_64.cmake points the search
# there), as the same targets the Linux build takes from the system. All
# are static but OpenAL, which the game loads when it opens the sound
# device (src/platform/openal_win.cpp): OpenAL32.dll goes beside the game
# when the prefix has one, and without it the game runs silent.
macro(quorrin_windows_lib var)
  find_library(${var} NAMES ${ARGN} REQUIRED)
endmacro()

quorrin_windows_lib(QUORRIN_GLFW_LIB libglfw3.a glfw3)
quorrin_windows_lib(QUORRIN_GLEW_LIB libglew32.a glew32 GLEW)
quorrin_windows_lib(QUORRIN_PNG_LIB libpng16.a png16 png)
quorrin_windows_lib(QUORRIN_ZLIB_LIB libz.a z zlib)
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

# OpenAL's headers: the prefix's, else Debian's own (libopenal-dev; they
# are the same on every system), copied apart so that no other header of
# the build machine is seen.
find_path(QUORRIN_AL_INCLUDE AL/al.h)
if(NOT QUORRIN_AL_INCLUDE)
  file(COPY /usr/include/AL DESTINATION ${CMAKE_BINARY_DIR}/openal-headers)
  set(QUORRIN_AL_INCLUDE ${CMAKE_BINARY_DIR}/openal-headers)
endif()
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_include_directories(PkgConfig::OPENAL INTERFACE ${QUORRIN_AL_INCLUDE})
# The calls are the game's own forwarders, not a DLL's imports.
target_compile_definitions(PkgConfig::OPENAL INTERFACE AL_LIBTYPE_STATIC)

add_library(PkgConfig::VORBISFILE INTERFACE IMPORTED)
target_include_directories(PkgConfig::VORBISFILE INTERFACE ${QUORRIN_WINDOWS_INCLUDE})
target_link_libraries(PkgConfig::VORBISFILE INTERFACE
  ${QUORRIN_VORBISFILE_LIB} ${QUORRIN_VORBIS_LIB} ${QUORRIN_OGG_LIB})

# The DLLs that go beside quorrin.exe.
set(QUORRIN_WINDOWS_DLLS "")
if(EXISTS ${QUORRIN_WINDOWS_PREFIX}/bin/OpenAL32.dll)
  list(APPEND QUORRIN_WINDOWS_DLLS ${QUORRIN_WINDOWS_PREFIX}/bin/OpenAL32.dll)
endif()

# The game uses M_PI, which MinGW's math.h hides in strict C++ unless asked;
# no Windows header may define min and max as macros; and time.h gives
# localtime_r (on localtime_s) when asked for the thread-safe calls.
add_compile_definitions(_USE_MATH_DEFINES NOMINMAX _POSIX_THREAD_SAFE_FUNCTIONS)
