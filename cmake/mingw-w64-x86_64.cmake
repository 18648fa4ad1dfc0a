# Cross-building the game for 64-bit Windows with Debian's MinGW-w64, the
# posix-thread flavour of its compilers (std::thread needs it). The Windows
# libraries are looked for only in the prefix scripts/windows-deps builds:
# QUORRIN_WINDOWS_PREFIX, else the cache folder that script uses.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORRIN_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUORRIN_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORRIN_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORRIN_TRIPLET}-windres)
set(CMAKE_AR ${QUORRIN_TRIPLET}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${QUORRIN_TRIPLET}-ranlib CACHE FILEPATH "")

if(NOT QUORRIN_WINDOWS_PREFIX)
  if(DEFINED ENV{QUORRIN_WINDOWS_PREFIX})
    set(QUORRIN_WINDOWS_PREFIX $ENV{QUORRIN_WINDOWS_PREFIX})
  elseif(DEFINED ENV{QUORRIN_WINDOWS_CACHE})
    set(QUORRIN_WINDOWS_PREFIX $ENV{QUORRIN_WINDOWS_CACHE}/prefix)
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(QUORRIN_WINDOWS_PREFIX $ENV{XDG_CACHE_HOME}/quorrin-windows/prefix)
  else()
    set(QUORRIN_WINDOWS_PREFIX $ENV{HOME}/.cache/quorrin-windows/prefix)
  endif()
endif()
set(QUORRIN_WINDOWS_PREFIX ${QUORRIN_WINDOWS_PREFIX} CACHE PATH "The Windows libraries' prefix")
# try_compile projects read the toolchain file again; hand them the prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUORRIN_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${QUORRIN_TRIPLET} ${QUORRIN_WINDOWS_PREFIX})
set(CMAKE_PREFIX_PATH ${QUORRIN_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the prefix's own .pc files, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} ${QUORRIN_WINDOWS_PREFIX}/lib/pkgconfig:${QUORRIN_WINDOWS_PREFIX}/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The compiler's own runtimes go into the executable, so the zip carries
# no libgcc, libstdc++ or winpthread DLL. winpthread is taken whole (it is
# named before the objects that need it), but from a copy without its
# version.o: that member is winpthread's own version resource, which would
# take the place of the game's in quorrin.exe.
set(QUORRIN_WINPTHREAD ${CMAKE_BINARY_DIR}/winpthread/libwinpthread.a)
if(NOT EXISTS ${QUORRIN_WINPTHREAD})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/winpthread)
  file(COPY_FILE /usr/${QUORRIN_TRIPLET}/lib/libwinpthread.a ${QUORRIN_WINPTHREAD})
  execute_process(COMMAND ${QUORRIN_TRIPLET}-ar d ${QUORRIN_WINPTHREAD} version.o
                  RESULT_VARIABLE ar_failed)
  if(ar_failed)
    message(FATAL_ERROR "cannot take version.o out of ${QUORRIN_WINPTHREAD}")
  endif()
endif()
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -Wl,--whole-archive ${QUORRIN_WINPTHREAD} -Wl,--no-whole-archive")
