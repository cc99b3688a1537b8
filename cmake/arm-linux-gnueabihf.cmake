# Cross-compiles for 32-bit ARM Linux with hardware floating point (armhf) with Debian's
# g++-arm-linux-gnueabihf, run under qemu-arm: long double is a double there and there is no
# 128-bit integer type, as with MSVC.
set(KALORIX_CROSS_TRIPLE arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(KALORIX_CROSS_EMULATOR qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-linux-cross.cmake)
