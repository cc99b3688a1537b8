# What the toolchain files for Debian's Linux cross compilers share. The including file sets
# KALORIX_CROSS_TRIPLE (Debian's name of the target, e.g. aarch64-linux-gnu),
# CMAKE_SYSTEM_PROCESSOR and KALORIX_CROSS_EMULATOR (the qemu-user program that runs the target's
# programs). Programs are linked statically so that qemu-user runs them without a root of the
# target's libraries; CTest runs them through it. Libraries for the target, such as MPFR, come
# from Debian's packages for that architecture (multiarch, in /usr/lib/<triple>).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_LIBRARY_ARCHITECTURE ${KALORIX_CROSS_TRIPLE})

set(CMAKE_C_COMPILER ${KALORIX_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${KALORIX_CROSS_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${KALORIX_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# Static programs want the static libraries.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
# pkg-config reads the target's files, not the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${KALORIX_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig)

if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KALORIX_CROSS_EMULATOR})
endif()
