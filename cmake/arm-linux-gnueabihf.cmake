# Cross-compiles for 32-bit ARM Linux with hardware floating point (armhf) with Debian's
# g++-arm-linux-gnueabihf: long double is a double there and there is no 128-bit integer type,
# as with MSVC. Programs are linked statically so that qemu-arm (qemu-user) runs them without a
# root of ARM libraries; CTest runs them through it. Libraries for the target, such as MPFR, come
# from Debian's armhf packages (multiarch, in /usr/lib/arm-linux-gnueabihf).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# Static programs want the static libraries.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)
endif()
